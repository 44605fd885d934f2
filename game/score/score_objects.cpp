/*
 * Prepares scene object descriptions and sets animation name pairs for the score displays.
 */
#include "game/score/score_objects.h"

namespace korvend::score {

// The result points into the caller's scratch, which must hold a whole SceneObjectDesc and outlive
// its use.
GuestPtr<scene::SceneObjectDesc> FreshScoreObjectDesc(const GuestStackScratch& scratch, uint32_t model,
                                                      uint32_t extra_flags) {
  scene::InitSceneObjectDescFull(scratch.address());
  scene::InitSceneObjectDesc(scratch.address());
  scene::SceneObjectDesc& desc = *scratch.as<scene::SceneObjectDesc>();
  // Added with OR after both init calls, so the flags they set are kept.
  desc.flags = desc.flags | extra_flags;
  desc.model_id = model;
  desc.layer = *kScoreObjectLayer;
  return GuestPtr<scene::SceneObjectDesc>(scratch.address());
}

void SetAnimationPair(scene::SceneHandlePtr object, const ImageConstant<std::array<ScoreName, 2>>& pair) {
  scene::SetSceneObjectAnimation(object, NameAt(pair, 0), NameAt(pair, 1));
}

}  // namespace korvend::score
