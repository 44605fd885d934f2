/*
 * Runs the camera as a tagged task whose lasting state is one MainCameraWork block. An update
 * fetches the player's values, follows or places, blends the used offsets, turns them into eye and
 * target points, shakes the eye, smooths the roll and sends the result to the view. The stages
 * share an UpdateScratch in guest memory, because the player and math calls take guest addresses,
 * and each relies on what earlier ones wrote there. Two flag bits steer the path: one picks
 * following over placing, the other turns on the roll handling.
 */
#include "game/camera/main_camera_task.h"

#include "game/camera/camera_follow.h"
#include "game/camera/camera_settings.h"
#include "game/camera/camera_shake.h"
#include "game/camera/image_constants_camera.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_builders.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_vector_queries.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_angle.h"
#include "game/views/view_pose.h"
#include "game/views/view_table.h"
#include "game/views/view_values.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cmath>
#include <cstring>

namespace korvend::camera {
namespace {

constexpr int32_t kMainCameraGroup = 6;
constexpr int32_t kCurrentPlayer = -1;

// The update's guest-side locals.
struct UpdateScratch {
  be_f32 position[3];
  be_f32 angle, scalar, side;
  math::Matrix44Constant matrix;
  be_f32 point[4];
  be_f32 eye[3];
  be_f32 target[3];
  be_f32 direction[3];
  be_f32 angles[3];
};

// The guest address is the scratch's own plus the field's byte distance from its start, so the
// field must lie inside that scratch. The angle, after three 4-byte floats, is at offset 12.
uint32_t Field(const GuestStackScratch& scratch, const be_f32& field) {
  return scratch.address() + static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(&field) -
                                                   scratch.as<uint8_t>());
}

player::FloatOut Ptr(const GuestStackScratch& scratch, const be_f32& field) {
  return player::FloatOut(Field(scratch, field));
}

MainCameraWork& Work(uint32_t work) { return *GuestRecord<MainCameraWork>(work); }

float TransitionLength() { return static_cast<float>(tasks::ScaleByFrameFactorToInt(*RollTransitionBase)); }

// A fraction of 0 changes nothing and 1 lands on the goal: 10 toward 20 by 0.25 gives 12.5.
void Ease(be_f32& value, float goal, float fraction) { value = value + (goal - value) * fraction; }

// Step 6: the used offsets move toward the fixed roll offsets or, with the
// transition's growing gain, toward the desired ones.
void BlendOffsets(MainCameraWork& w, const UpdateScratch& s, float rate) {
  // This branch returns early, so the transition countdown stands still while the fixed offsets
  // are in use.
  if ((w.flags & kCameraRollFollow) != 0 && s.scalar < *RollFixedOffsetThreshold) {
    const be_f32* fixed = CameraPresets->roll_fixed_offsets;
    // Only x is mirrored by the side: a fixed eye x of 12 becomes -12 for a side of 0 or more. The
    // z offsets are left as they are.
    const float side = s.side >= 0.0f ? -1.0f : 1.0f;
    Ease(w.current_eye_offset[0], side * fixed[0], rate * *RollEyeEaseRate);
    Ease(w.current_eye_offset[1], fixed[1], rate * *RollEyeEaseRate);
    Ease(w.current_target_offset[0], side * fixed[2], rate * *RollTargetEaseRate);
    Ease(w.current_target_offset[1], fixed[3], rate * *RollTargetEaseRate);
    return;
  }
  float countdown = w.transition_countdown - rate;
  if (countdown < 0.0f) countdown = *math::kZero;
  w.transition_countdown = countdown;
  const float length = TransitionLength();
  // With length 30 and a countdown now at 15, half remains and the gain is 0.2 * 0.5 = 0.1. A
  // length of 0 skips the division and gives the full gain at once.
  const float remaining = length > 0.0f ? countdown / length : 0.0f;
  const float gain = *CameraFixedRate * (*math::kOne - remaining);
  if (!(gain > *math::kZero)) return;
  float u = rate * gain;
  // Held to 0..1 so that a large rate can't carry the offsets past their goals: rate 6 at gain 0.2
  // would be 1.2.
  if (u < *math::kZero) u = *math::kZero;
  if (u > *math::kOne) u = *math::kOne;
  for (int i = 0; i < 3; ++i) Ease(w.current_eye_offset[i], w.eye_offset[i], u);
  for (int i = 0; i < 3; ++i) Ease(w.current_target_offset[i], w.target_offset[i], u);
}

// Step 7: eye and target from the used offsets, turned by the player's
// angle while rolling.
void PlacePoints(const MainCameraWork& w, const GuestStackScratch& scratch) {
  UpdateScratch& s = *scratch.as<UpdateScratch>();
  const bool roll = (w.flags & kCameraRollFollow) != 0;
  if (roll) {
    s.matrix = *math::IdentityMatrix;
    math::ApplyRotationZ(Ptr(scratch, s.matrix[0]), s.angle);
  }
  const be_f32* offsets[] = {w.current_eye_offset, w.current_target_offset};
  be_f32* points[] = {s.eye, s.target};
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < 3; ++i) s.point[i] = offsets[k][i];
    s.point[3] = *math::kZero;
    // Turned in place before the player's position is added, so the offsets swing around the
    // player and not around the world's origin.
    if (roll) math::TransformVectorByMatrix(Ptr(scratch, s.matrix[0]), Ptr(scratch, s.point[0]),
                                            Ptr(scratch, s.point[0]));
    for (int i = 0; i < 3; ++i) points[k][i] = s.position[i] + s.point[i];
  }
}

// Steps 8 and 9: the eye re-derived at the same distance from the target
// along the look direction turned by the shake.
void ShakeEye(const MainCameraWork& w, const GuestStackScratch& scratch) {
  UpdateScratch& s = *scratch.as<UpdateScratch>();
  float dot = 0.0f;
  for (int i = 0; i < 3; ++i) {
    s.direction[i] = s.target[i] - s.eye[i];
    s.angles[i] = *math::kZero;
    dot += s.direction[i] * s.direction[i];
  }
  math::VectorToAnglesChecked(Ptr(scratch, s.direction[0]), Ptr(scratch, s.angles[0]));
  s.matrix = *math::IdentityMatrix;
  const player::FloatOut matrix = Ptr(scratch, s.matrix[0]);
  // Translation comes first so that the yaw and pitch turn about the target; the target itself
  // stays put.
  math::ApplyTranslation(matrix, Ptr(scratch, s.target[0]));
  math::ApplyRotationY(matrix, s.angles[1] + w.shake_yaw);
  math::ApplyRotationX(matrix, s.angles[0] + w.shake_pitch);
  s.point[0] = *math::kZero;
  s.point[1] = *math::kZero;
  // The eye is rebuilt from a point on the local z axis at the old distance: a direction of (3, 0,
  // 4) gives 5. The fourth component of 1 lets the translation take effect.
  s.point[2] = std::sqrt(dot);
  s.point[3] = *math::kOne;
  math::TransformVectorByMatrix(matrix, Ptr(scratch, s.point[0]), Ptr(scratch, s.point[0]));
  for (int i = 0; i < 3; ++i) s.eye[i] = s.point[i];
}

// Step 10: the smoothed roll follows the player's angle; a roll request of
// 1 with the roll settled ends roll-follow mode.
void SmoothRoll(MainCameraWork& w, const UpdateScratch& s, int32_t request) {
  if ((w.flags & kCameraRollFollow) == 0) return;
  const float roll_rate = w.settings.roll_rate;
  // The rate grows with the square of the scalar: at a roll rate of 0.1, a scalar of 0.5 gives 0.1
  // + 0.25 * 0.9 = 0.325, and 1 follows the angle at once.
  float rate = roll_rate + s.scalar * s.scalar * (*math::kOne - roll_rate);
  if (rate > *math::kOne) rate = *math::kOne;
  Ease(w.smoothed_roll, s.angle, rate);
  if (request == 1 && std::fabs(w.smoothed_roll - s.angle) < *RollSettleTolerance) {
    w.smoothed_roll = *math::kZero;
    w.flags = w.flags & ~kCameraRollFollow;
  }
}

}  // namespace

uint32_t CreateMainCameraTask(uint32_t options) {
  const tasks::TaskPtr task = tasks::CreateTaggedTask(kMainCameraTag, sizeof(MainCameraWork), kMainCameraGroup);
  if (!task) {
    VELA_LOG("camera", spdlog::level::err, "CreateMainCameraTask: no task record for 0x{:X}", kMainCameraTag);
    return 0;
  }
  tasks::SetTaskHandlers(task, GuestAddressOf<&MainCameraInit>(), GuestAddressOf<&MainCameraUpdate>(),
                         GuestAddressOf<&MainCameraExit>(), GuestAddressOf<&tasks::NullTaskHandler>());
  tasks::SetTaskOptions(task, options);
  return 1;
}

void MainCameraInit(uint32_t work) {
  MainCameraWork& w = Work(work);
  // Cleared flags make the first update place the camera instead of following. The preset has to
  // be copied in after this.
  std::memset(static_cast<void*>(&w), 0, sizeof(w));
  w.settings = CameraPresets->presets[0];
  PublishCameraSettings(w);
}

void MainCameraUpdate(uint32_t work) {
  MainCameraWork& w = Work(work);
  GuestStackScratch scratch(sizeof(UpdateScratch));
  UpdateScratch& s = *scratch.as<UpdateScratch>();
  for (int i = 0; i < 3; ++i) s.eye[i] = s.target[i] = s.position[i] = *math::kZero;

  w.settings = *gCurrentCameraSettings;
  PublishCameraSettings(w);

  player::PlayerGetPosition(Ptr(scratch, s.position[0]));
  const float rate = player::PlayerGetSpecialSpeedFactor();
  const int32_t request = player::PlayerGetTripleB(Ptr(scratch, s.angle), Ptr(scratch, s.scalar), Ptr(scratch, s.side));

  if (request != 0 && player::PlayerIsInStateFour(kCurrentPlayer) == 0) {
    // Restarted only on entering roll-follow; doing so on each frame of a lasting request would
    // hold the gain near 0.
    if ((w.flags & kCameraRollFollow) == 0) w.transition_countdown = TransitionLength();
    w.flags = w.flags | kCameraRollFollow;
  }

  const float position[3] = {s.position[0], s.position[1], s.position[2]};
  if ((w.flags & kCameraPlaced) != 0) {
    MainCameraFollow(w, position, rate);
  } else {
    MainCameraPlace(w, position);
  }
  BlendOffsets(w, s, rate);
  PlacePoints(w, scratch);
  ShakeEye(w, scratch);
  SmoothRoll(w, s, request);

  views::SetViewLookAt(GuestPtr<const be_f32>(Field(scratch, s.eye[0])), GuestPtr<const be_f32>(Field(scratch, s.target[0])), w.smoothed_roll + w.roll_offset);
  // Runs after ShakeEye has used the yaw and pitch, so a new shake shows once before it is
  // reduced.
  MainCameraDecayShake(w);
  views::SetViewAngle(w.settings.base_view_angle + w.angle_offset);
  views::SetViewClampedPair(GuestPtr<const be_f32>(GuestPtrTo(&w.view_pair_a).address()));
}

void MainCameraExit(uint32_t) { views::ResetCurrentView(); }

// Null when the task isn't found, isn't alive or has no work area. The two functions below then
// answer 0 or do nothing.
MainCameraWork* FindMainCameraWork() {
  const tasks::TaskPtr task = tasks::FindTaskByTag(kMainCameraTag);
  if (!task || tasks::IsTaggedTaskAlive(kMainCameraTag) == 0) return nullptr;
  const uint32_t work = tasks::GetTaskWorkArea(task);
  return work != 0 ? GuestRecord<MainCameraWork>(work) : nullptr;
}

uint32_t MainCameraIsRollFollowing() {
  const MainCameraWork* w = FindMainCameraWork();
  return w != nullptr && (w->flags & kCameraRollFollow) != 0 ? 1u : 0u;
}

void MainCameraResetPlacement() {
  MainCameraWork* w = FindMainCameraWork();
  if (w != nullptr) w->flags = w->flags & ~kCameraPlaced;
}

}  // namespace korvend::camera
