/*
 * Moves the layer's camera on by one update, with the work record carrying all state between the
 * steps. The current camera is chosen first and the last pose is saved; then the secondary camera
 * is evaluated for its roll and the current camera for the pose that is shown. That pose goes into
 * the layer's view, and at the end it is compared with the saved one to find a cut. The evaluation
 * leaves its result in one shared camera_state, so the order of these steps matters.
 */
#include "game/stage/scene_layer/layer_camera.h"

#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/scene/layer_skip_keys.h"
#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"
#include "game/stage/scene_layer/layer_file_records.h"
#include "game/stage/scene_layer/scene_build.h"
#include "game/views/view_angle.h"
#include "game/views/view_manager.h"
#include "game/views/view_pose.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace korvend::stage {
namespace {

constexpr uint32_t kViewDisabledFlag = 0x4000;
constexpr uint16_t kModeOptionMainViewFollows = 0x40;

template <typename T>
GuestPtr<T> FieldPtr(LayerWorkPtr work, size_t offset) {
  return GuestPtr<T>(work.address() + static_cast<uint32_t>(offset));
}

void PickPreferredCamera(LayerWorkPtr work) {
  // A preference of 0 means none. An id that is not in the table falls back to camera 1, and
  // without that one the current camera stays.
  if (work->preferred_camera == 0) return;
  uint32_t camera = FindLayerCamera(work, work->preferred_camera);
  if (camera == 0u) camera = FindLayerCamera(work, 1);
  if (camera != 0u) work->current_camera = camera;
}

// The secondary camera's state, zero without one.
LayerCameraState EvaluateSecondary(LayerWorkPtr work) {
  LayerCameraState state{};
  std::memset(static_cast<void*>(&state), 0, sizeof(state));
  if (work->secondary_camera == -1) return state;
  const uint32_t secondary = FindLayerCamera(work, work->secondary_camera);
  const uint32_t current = work->current_camera;
  // A secondary camera that is also the current one counts as none, so its roll is not added to
  // itself.
  if (secondary == 0u || secondary == current) return state;
  // The key evaluation works on current_camera, so the secondary camera takes that place for one
  // call. Only current_camera is put back afterwards; camera_state still holds the secondary pose
  // until the caller evaluates again.
  work->current_camera = secondary;
  scene::EvaluateLayerCameraKeys(work);
  state = work->camera_state;
  work->current_camera = current;
  return state;
}

void SetClipRange(LayerWorkPtr work) {
  const LayerCameraState& s = work->camera_state;
  // The request byte chooses between the two near and far pairs of the camera state.
  if (work->request_byte == 0u) {
    views::SetViewClipRange(s.near_a, s.far_a);
  } else {
    views::SetViewClipRange(s.near_b, s.far_b);
  }
}

void LoadLayerView(LayerWorkPtr work, float secondary_roll) {
  const auto eye =
      FieldPtr<const be_f32>(work, offsetof(SceneLayerWork, camera_state) + offsetof(LayerCameraState, eye));
  const auto target =
      FieldPtr<const be_f32>(work, offsetof(SceneLayerWork, camera_state) + offsetof(LayerCameraState, target));
  const LayerCameraState& s = work->camera_state;
  // The layer's view is the current one only up to the matching PopView, so each view call in
  // between acts on it.
  views::PushView(work->view_id);
  views::SetViewEnabled(1);
  if ((work->flags & kViewDisabledFlag) != 0u) views::SetViewEnabled(0);
  views::SetViewLookAt(eye, target, s.roll);
  views::SetViewAngle(s.fov);
  SetClipRange(work);
  views::UpdateCurrentView();
  views::CopyViewMatrix(FieldPtr<be_f32>(work, offsetof(SceneLayerWork, view_matrix_a)));
  views::CopyViewMatrix(FieldPtr<be_f32>(work, offsetof(SceneLayerWork, view_matrix_b)));
  views::CopyInverseViewMatrix(FieldPtr<be_f32>(work, offsetof(SceneLayerWork, projection_copy)));
  if (work->use_clamped_pair != 0u) {
    views::SetViewClampedPair(FieldPtr<const be_f32>(work, offsetof(SceneLayerWork, clamped_pair)));
  } else {
    // The clamped pair is passed by guest pointer, so the two zeros need guest memory too.
    GuestStackScratch pair(8);
    pair.as<be_f32>()[0] = *math::kZero;
    pair.as<be_f32>()[1] = *math::kZero;
    views::SetViewClampedPair(GuestPtr<const be_f32>(pair.address()));
  }
  // With a secondary camera the view is built a second time with both rolls added. view_matrix_a
  // keeps the matrix without the extra roll, while view_matrix_b and projection_copy are
  // overwritten with the rolled one.
  if (work->secondary_camera != -1) {
    views::SetViewLookAt(eye, target, s.roll + secondary_roll);
    views::SetViewAngle(s.fov);
    SetClipRange(work);
    views::UpdateCurrentView();
    views::CopyViewMatrix(FieldPtr<be_f32>(work, offsetof(SceneLayerWork, view_matrix_b)));
    views::CopyInverseViewMatrix(FieldPtr<be_f32>(work, offsetof(SceneLayerWork, projection_copy)));
  }
  views::PopView();
  const SceneModeEntry* entry = work->mode_entry != 0u ? GuestRecord<SceneModeEntry>(work->mode_entry) : nullptr;
  if (entry != nullptr && (entry->options & kModeOptionMainViewFollows) != 0u) {
    // View 0 gets the same eye, target, angle and combined roll, but not the layer's clip range.
    views::PushView(0);
    views::SetViewLookAt(eye, target, s.roll + secondary_roll);
    views::SetViewAngle(s.fov);
    views::PopView();
  }
}

void DetectCut(LayerWorkPtr work) {
  const LayerCameraState& s = work->camera_state;
  GuestStackScratch vectors(24);
  be_f32* v = vectors.as<be_f32>();
  for (int k = 0; k < 3; ++k) {
    // The first three floats are the present look direction and the next three the previous one,
    // which is why the second vector starts at byte 12.
    v[k] = float{s.target[k]} - float{s.eye[k]};
    v[3 + k] = float{work->previous_target[k]} - float{work->previous_eye[k]};
  }
  const float a =
      math::AngleBetweenVectors(GuestPtr<be_f32>(vectors.address()), GuestPtr<be_f32>(vectors.address() + 12));
  const uint32_t flags = work->camera_flags;
  // A turn wider than the field of view counts as a cut, and so does a roll step above the limit:
  // from 0.1 to 0.7 is 0.6, above 0.5. The cut bit is worked out afresh here, and the forced bit
  // is cleared so that it acts once.
  const bool cut = (flags & kCameraForcedCut) != 0u || std::fabs(a) > float{s.fov} ||
                   std::fabs(float{work->previous_roll} - float{s.roll}) > float{*kCameraCutRoll};
  work->camera_flags = ((cut ? flags | kCameraCut : flags & ~kCameraCut)) & ~kCameraForcedCut;
}

}  // namespace

uint32_t FindLayerCamera(LayerWorkPtr work, int32_t id) {
  const int32_t count = std::min<int32_t>(work->camera_count, kLayerCameraSlots);
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t camera = work->cameras[i];
    if (camera != 0u && GuestRecord<CameraEntry>(camera)->camera_id == id) return camera;
  }
  return 0;
}

void UpdateLayerCamera(LayerWorkPtr work) {
  if (work->camera_count < 1) return;
  if (work->camera_switch != 0u) SelectCameraFromSwitch(work);
  PickPreferredCamera(work);
  // The request is taken over once and reset to -1; the secondary camera then stays until another
  // request replaces it.
  if (work->secondary_request != -1) {
    work->secondary_camera = work->secondary_request;
    work->secondary_request = -1;
  }
  // Saved before EvaluateSecondary, which overwrites camera_state; later the previous pose would
  // be the secondary camera's.
  for (int k = 0; k < 3; ++k) {
    work->previous_eye[k] = work->camera_state.eye[k];
    work->previous_target[k] = work->camera_state.target[k];
  }
  work->previous_roll = work->camera_state.roll;
  const LayerCameraState secondary = EvaluateSecondary(work);
  // Has to follow EvaluateSecondary, so that camera_state ends up with the current camera's pose.
  scene::EvaluateLayerCameraKeys(work);
  // View id 255 loads no view, but the cut is still detected.
  if (work->view_id != 255) LoadLayerView(work, secondary.roll);
  DetectCut(work);
}

}  // namespace korvend::stage
