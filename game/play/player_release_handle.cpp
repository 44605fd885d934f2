/*
 * Releases a player's scene handle by passing it straight to DestroySceneObject.
 */
#include "game/play/player_release_handle.h"

#include "game/scene/scene_object.h"

namespace korvend::play {

void PlayerReleaseHandle(scene::SceneHandlePtr handle) { scene::DestroySceneObject(handle); }

}  // namespace korvend::play
