/*
 * Forwards the handle to the scene's destroy call and keeps no state.
 */
#include "game/player/player_release_handle.h"

#include "game/scene/scene_object.h"

namespace korvend::player {

void PlayerReleaseHandle(scene::SceneHandlePtr handle) { scene::DestroySceneObject(handle); }

}  // namespace korvend::player
