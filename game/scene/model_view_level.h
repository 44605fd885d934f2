#pragma once
// How large a model type looks through the current view, as a detail level
// 0 (full) .. 3 (tiny) from the thresholds of the type's sprite model, and
// the scale that brings it up to the global minimum on-screen size.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::scene {

inline constexpr int32_t kModelViewLevelFull = 0;
inline constexpr int32_t kModelViewLevelReduced = 1;
inline constexpr int32_t kModelViewLevelSmall = 2;
inline constexpr int32_t kModelViewLevelTiny = 3;

// The projected size of a model of `type` at `position` (three floats) times
// `factor`; stores the level at `level` when it is not null (0 unless the
// type's model has levels). A type outside 1..42 or without a sprite
// rectangle answers the fallback constant. The third argument is not read.
float ComputeModelViewLevel(int32_t type, GuestPtr<be_f32> position, uint32_t unused, GuestPtr<be_i32> level,
                            float factor);
// The level; stores at `scale` (when not null and the size is not negative)
// the factor that brings the size up to the global minimum, or `factor`
// itself when no enlargement is needed.
int32_t ComputeModelViewScale(int32_t type, GuestPtr<be_f32> position, uint32_t unused, GuestPtr<be_f32> scale,
                              float factor);

}  // namespace korvend::scene
