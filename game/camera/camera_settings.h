#pragma once
// The current camera settings block and the blend of the two presets into it.

#include "game/camera/camera_records.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::camera {

extern GuestGlobal<CameraSettings> gCurrentCameraSettings;

// The camera's settings become first + (second - first) x factor, preset by
// preset index (0 or below: preset 0, 1 or above: preset 1), the factor
// unclamped; the view pair follows and the block takes the result. Nothing
// without the camera task.
void BlendCameraPresets(int32_t first, int32_t second, float factor);

// The settings copied into the work area's view pair and then into the
// current block (init and the blend).
void PublishCameraSettings(MainCameraWork& work);

}  // namespace korvend::camera
