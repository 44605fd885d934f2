/*
 * Projects the height of a type's sprite rectangle at the model's depth to find how large the
 * model looks. ViewSizeAndLevel does the work for both public functions, which differ only in what
 * they return and store. The current view must be set up beforehand, since its transform and scale
 * are read here.
 */
#include "game/scene/model_view_level.h"

#include "game/math/image_constants_math.h"
#include "game/math/view_projection.h"
#include "game/views/view_values.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/scene/model_instance_access.h"
#include "game/scene/model_instance_types.h"
#include "generated/default/guest_thread.h"

namespace korvend::scene {
namespace {

struct ViewSizeScratch {
  be_f32 rect[4];
  be_f32 point[3];
  be_f32 view_point[3];
};

// Strict thresholds, tested from the smallest size up.
int32_t LevelOfSize(const SpriteModel& model, float size) {
  // A size equal to a threshold takes the finer level: with size_a 20 and size_b 50, a size of 20
  // is reduced, not small. A size that is not a number fails each test and counts as full.
  if (*kViewLevelTinyFactor * model.size_a > size) return kModelViewLevelTiny;
  if (model.size_a > size) return kModelViewLevelSmall;
  if (model.size_b > size) return kModelViewLevelReduced;
  return kModelViewLevelFull;
}

float ViewSizeAndLevel(int32_t type, GuestPtr<be_f32> position, int32_t* level, float factor) {
  *level = kModelViewLevelFull;
  if (type < 1 || type >= kModelInstanceTypeCount) return *kMirrorFactor;
  const GuestPtr<ModelInstanceTypeEntry> entry(kModelInstanceTypeTableAddress +
                                               static_cast<uint32_t>(type) * sizeof(ModelInstanceTypeEntry));
  GuestStackScratch scratch(sizeof(ViewSizeScratch));
  ViewSizeScratch& s = *scratch.as<ViewSizeScratch>();
  if (FindTypeEntrySpriteRect(entry, GuestPtrTo(&s.rect[0])) == 0) return *kMirrorFactor;

  // The rectangle's fourth value is both the height taken off z and the size
  // that is projected.
  const float size = s.rect[3];
  s.point[0] = position[0];
  s.point[1] = position[1];
  s.point[2] = position[2] - size;
  math::ViewTransformPoint(GuestPtrTo(&s.point[0]), GuestPtrTo(&s.view_point[0]));
  // View-space z is negative ahead of the camera, hence the sign. With scale 500, size 2, z -10
  // and factor 1 the result is 500 / 10 * 2 = 100.
  const float per_depth = views::GetViewScale() / -float{s.view_point[2]};
  const float projected = factor * (size * per_depth);

  const uint32_t model = entry->default_model;
  if (model != 0) {
    const SpriteModel& record = *GuestRecord<SpriteModel>(model);
    if (uint32_t{record.flags} & kSpriteModelLevels) *level = LevelOfSize(record, projected);
  }
  return projected;
}

}  // namespace

float ComputeModelViewLevel(int32_t type, GuestPtr<be_f32> position, uint32_t /*unused*/, GuestPtr<be_i32> level,
                            float factor) {
  if (level) *level = kModelViewLevelFull;
  int32_t computed = kModelViewLevelFull;
  const float size = ViewSizeAndLevel(type, position, &computed, factor);
  if (level) *level = computed;
  return size;
}

int32_t ComputeModelViewScale(int32_t type, GuestPtr<be_f32> position, uint32_t /*unused*/, GuestPtr<be_f32> scale,
                              float factor) {
  int32_t level = kModelViewLevelFull;
  const float size = ViewSizeAndLevel(type, position, &level, factor);
  if (!(size < *math::kZero) && scale) {
    // With a minimum of 8 and a size of 2 the stored scale is 4. A size of zero takes `factor`,
    // which avoids dividing by zero, and so does one that is not a number.
    const float minimum = *kModelMinimumViewSize;
    *scale = (minimum > size && size > *math::kZero) ? minimum / size : factor;
  }
  return level;
}

}  // namespace korvend::scene
