/*
 * Blends two presets into the camera's settings and copies the result to the shared current block.
 * The work area is changed first and then published, so both hold the same settings afterwards.
 */
#include "game/camera/camera_settings.h"

#include "game/camera/image_constants_camera.h"
#include "game/camera/main_camera_task.h"

namespace korvend::camera {

GuestGlobal<CameraSettings> gCurrentCameraSettings{"CurrentCameraSettings"};

namespace {

constexpr int kSettingsFloats = sizeof(CameraSettings) / sizeof(be_f32);

const CameraSettings& PresetAt(int32_t index) { return CameraPresets->presets[index <= 0 ? 0 : 1]; }

}  // namespace

void PublishCameraSettings(MainCameraWork& work) {
  work.view_pair_a = work.settings.clamped_pair_first;
  work.view_pair_b = work.settings.clamped_pair_second;
  *gCurrentCameraSettings = work.settings;
}

void BlendCameraPresets(int32_t first, int32_t second, float factor) {
  MainCameraWork* work = FindMainCameraWork();
  if (work == nullptr) return;
  const be_f32* a = &PresetAt(first).distance;
  const be_f32* b = &PresetAt(second).distance;
  be_f32* out = &work->settings.distance;
  // Factors outside 0 to 1 extrapolate: from 4 to 8 at 1.5 gives 10.
  for (int i = 0; i < kSettingsFloats; ++i) out[i] = a[i] + (b[i] - a[i]) * factor;
  // Without this the view pair and the current block would keep the values from before the blend.
  PublishCameraSettings(*work);
}

}  // namespace korvend::camera
