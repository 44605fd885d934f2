#pragma once
// The main camera task 'GMCM': each frame it turns the current player's
// position and values into the current view's look-at, view angle and
// clamped pair; the operations other modules call find the task by tag.

#include "game/camera/camera_records.h"

#include <cstdint>

namespace korvend::camera {

// 0x8219E8C0: 192 bytes of work in group 6 with `options`; 1 when made,
// 0 (logged) when the pool refused it.
uint32_t CreateMainCameraTask(uint32_t options);
void MainCameraInit(uint32_t work);
void MainCameraUpdate(uint32_t work);
void MainCameraExit(uint32_t work);

// The live camera task's work area, or null.
MainCameraWork* FindMainCameraWork();

uint32_t MainCameraIsRollFollowing();
// The next update places the camera again (no easing).
void MainCameraResetPlacement();

}  // namespace korvend::camera
