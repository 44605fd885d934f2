#pragma once
// The camera's desired eye and target: the one-step placement behind and
// above the player, and the frame-by-frame follow.

#include "game/camera/camera_records.h"

namespace korvend::camera {

// Eye and target at rest relative to `position`, current offsets snapped to
// them; sets kCameraPlaced.
void MainCameraPlace(MainCameraWork& work, const float position[3]);
// One frame of following `position` at rate factor `rate`.
void MainCameraFollow(MainCameraWork& work, const float position[3], float rate);

}  // namespace korvend::camera
