#pragma once
// The player code's release of a scene-object handle it was given.

#include "game/scene/scene_object_records.h"

namespace korvend::player {

// Destroys the handle's object; an empty handle is left as it is.
void PlayerReleaseHandle(scene::SceneHandlePtr handle);

}  // namespace korvend::player
