/*
 * Moves data between an instance and the code around it: the frame's matrix into the type-27 area,
 * node records into the override table, and kind-2 points out to a caller's array. The three
 * functions are independent of each other and do nothing on null arguments.
 */
#include "game/scene/model_instance_slots.h"

#include "game/math/image_constants_math.h"
#include "game/scene/image_constants_model_types.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::scene {

void CaptureModelMatrix(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params) {
  if (!instance || !params) return;
  ModelType27Area& area = TypeArea<ModelType27Area>(*instance);
  const ModelUpdateParams& p = *params;
  // Both bits are rebuilt from the parameters on each call while the other bits of the word are
  // kept. With capture off, the function returns below and the earlier matrix and vector stay as
  // they were.
  uint32_t capture = area.capture_flags & ~(kCaptureEnabled | kCaptureSecond);
  if ((p.flags & kParamsCapture) != 0) capture |= kCaptureEnabled;
  if ((p.flags & kParamsCaptureSecond) != 0) capture |= kCaptureSecond;
  area.capture_flags = capture;
  if ((capture & kCaptureEnabled) == 0) return;
  std::copy(p.matrix, p.matrix + 16, area.matrix);
  std::copy(p.offset, p.offset + 3, area.vector);
  const be_f32 one{static_cast<float>(*math::kOne)};
  area.beam[0] = one;
  area.beam[1] = one;
  area.beam[2] = one;
  area.beam[3] = *kWideStripWidth;
}

// The whole record is copied, so when two records name the same node the later one wins. Unless
// the instance has kModelOwnerOverrides, its next visible draw zeroes the table again.
void SetModelSlotRecords(GuestPtr<ModelInstance> instance, GuestPtr<NodeOverride> records, int32_t count) {
  if (!instance || !records || count <= 0) return;
  for (int32_t i = 0; i < count; ++i) {
    const NodeOverride& record = records.get()[i];
    int32_t node = record.node_id;
    // Past 64 the record would land on the transform slot id and beyond.
    if (node < 0 || node >= kSpriteModelNodeIdCount) {
      VELA_LOG("scene", spdlog::level::warn, "SetModelSlotRecords: record {} names node {} outside 0..64; skipped", i,
               node);
      continue;
    }
    instance->overrides[node] = record;
  }
}

int32_t GetModelPoints(GuestPtr<ModelInstance> instance, GuestPtr<ModelPoint> out, int32_t capacity) {
  if (!instance || !out || capacity <= 0 || instance->kind2_point_count <= 0) return 0;
  // The count comes from the instance's own feature, which keeps it to 12.
  int32_t count = std::min<int32_t>(instance->kind2_point_count, kModelPointCapacity);
  int32_t copied = 0;
  for (int32_t j = 0; j < count; ++j) {
    // With 12 points and a capacity of 5, the first 5 are copied and 5 is returned.
    if (copied < capacity) out.get()[copied++] = instance->kind2_points[j];
  }
  return copied;
}

}  // namespace korvend::scene
