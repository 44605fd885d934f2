#pragma once
// What the score board's scene objects share: a fresh description of one of
// its bank 2 models and the animation pairs named in its image data.

#include "game/scene/scene_object.h"
#include "game/score/image_constants_score.h"
#include "generated/default/guest_thread.h"

#include <array>
#include <cstdint>

namespace korvend::score {

// Fills `scratch` (a SceneObjectDesc) with the defaults, `model`, the score
// objects' layer and `extra_flags` added to the flags word.
GuestPtr<scene::SceneObjectDesc> FreshScoreObjectDesc(const GuestStackScratch& scratch, uint32_t model,
                                                      uint32_t extra_flags);
// SetSceneObjectAnimation with the pair's start and end names.
void SetAnimationPair(scene::SceneHandlePtr object, const ImageConstant<std::array<ScoreName, 2>>& pair);

}  // namespace korvend::score
