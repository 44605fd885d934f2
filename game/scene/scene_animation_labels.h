#pragma once
// Animation labels that resolve by name for every model, until models are
// bound to scene objects: callers' tests (and nothing else yet) define them.

#include "game/data/scene_package_records.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::scene {

inline constexpr uint32_t kSceneAnimationLabelCapacity = 32;

struct SceneAnimationLabels {
  be_u32 count;
  data::AnimationLabel labels[kSceneAnimationLabelCapacity];
};
KORVEND_RECORD_SIZE(SceneAnimationLabels, 4 + 8 * kSceneAnimationLabelCapacity);

extern GuestGlobal<SceneAnimationLabels> gSceneAnimationLabels;

// The label named like the guest string at `name`, 0 when none.
uint32_t FindSceneAnimationLabel(uint32_t name);
void ClearSceneAnimationLabels();

}  // namespace korvend::scene
