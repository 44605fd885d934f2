/*
 * Finds one reference point of the loaded scene, reads its coordinates directly or evaluates its
 * key curves, then carries the position through the matrix-stack top. The caller's stack therefore
 * decides the space of the result.
 */
#include "game/stage/scene_layer/reference_points.h"

#include "game/math/matrix_queries.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/tasks/key_curve.h"

namespace korvend::stage {
namespace {

constexpr int16_t kPointFixed = 0;
constexpr int16_t kPointAnglesChannels = 6;

float Channel(uint32_t channels, int32_t c, float t) {
  return tasks::EvaluateKeyCurve(GuestPtr<tasks::KeyCurve>(channels + kChannelSize * static_cast<uint32_t>(c)), t);
}

}  // namespace

uint32_t GetSceneReferencePoint(LayerWorkPtr work, int32_t index, GuestPtr<be_f32> position, GuestPtr<be_f32> angles) {
  if (work->data_file == 0u) return 0;
  const LayerFileHeader* header = GuestRecord<LayerFileHeader>(work->data_file);
  if (header->tables == 0u) return 0;
  const TableBlock* tables = GuestRecord<TableBlock>(header->tables);
  const int32_t count = tables->point_count;
  // These refusals, like the one for an unknown kind, come before the first write, so a result of
  // 0 leaves position untouched.
  if (count == 0 || index < 0 || index >= count || !position || tables->points == 0u) return 0;
  const ReferencePointEntry* point =
      GuestRecord<ReferencePointEntry>(tables->points + sizeof(ReferencePointEntry) * static_cast<uint32_t>(index));
  be_f32* out = position.get();
  if (point->kind == kPointFixed) {
    const be_f32* xyz = GuestRecord<be_f32>(point->data);
    for (int c = 0; c < 3; ++c) out[c] = xyz[c];
  } else if (point->kind == kPointAnimated) {
    const float t = work->channel_time;
    for (int c = 0; c < 3; ++c) out[c] = Channel(point->data, c, t);
    // Curves 3 to 5 give the angles; with another channel count the caller's angles keep their old
    // values.
    if (angles && point->channel_count == kPointAnglesChannels) {
      for (int c = 0; c < 3; ++c) angles.get()[c] = Channel(point->data, 3 + c, t);
    }
  } else {
    return 0;
  }
  // Transformed in place; the angles stay as the curves gave them.
  math::MatrixTransformPointAlt(position, position);
  return 1;
}

}  // namespace korvend::stage
