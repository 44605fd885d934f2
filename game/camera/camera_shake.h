#pragma once
// The main camera's two short effects: an angular shake of the look
// direction and a pulse of the view angle.

#include "game/camera/camera_records.h"

#include <cstdint>

namespace korvend::camera {

// Kinds 1-4 kick the pitch or the yaw with a random side swing, 5 starts
// the pulse, any other kind swings both at random. 1, or 0 without the
// camera task.
uint32_t MainCameraStartShake(int32_t kind);
// The shake's components snap to zero or decay; the pulse advances its
// swing, each swing aiming at the last target scaled by the decay.
void MainCameraDecayShake(MainCameraWork& work);

}  // namespace korvend::camera
