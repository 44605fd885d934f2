#pragma once
// The two frames of type 24's extra sprites: the owner's matrix carried
// through node 49 (A, +440) and the same frame turned about its own Z axis
// towards the camera (B, +504), with the level of the sprite at B (+568) and
// a level for the sprite at A (+572) that fades as the camera moves round to
// the frame's +Z side. Only computes; the renderer draws with them.

#include "game/scene/model_instance.h"
#include "game/scene/model_update_params.h"
#include "generated/default/guest_pointer.h"

namespace korvend::scene {

void UpdateFacingPoseMatrices(GuestPtr<ModelInstance> instance, GuestPtr<ModelUpdateParams> params);

}  // namespace korvend::scene
