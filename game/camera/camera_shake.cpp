/*
 * Starts camera shakes by kind and fades them with each decay call. Kicks write the three shake
 * values, while the pulse kind drives angle_offset through its own target, start and phase. The
 * two groups are independent, so starting one does not disturb the other.
 */
#include "game/camera/camera_shake.h"

#include "game/camera/image_constants_camera.h"
#include "game/camera/main_camera_task.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"

#include <cmath>

namespace korvend::camera {
namespace {

constexpr int32_t kPulseKind = 5;

float Sign() { return static_cast<float>(math::RandomSign()); }

// Replaces a shake still fading instead of adding to it.
void Kick(MainCameraWork& work, float pitch, float yaw) {
  work.shake_pitch = pitch;
  work.shake_yaw = yaw;
  work.shake_third = *math::kZero;
}

void SnapSmall(be_f32& value, float limit) {
  if (std::fabs(value.get()) < limit) value = *math::kZero;
}

}  // namespace

uint32_t MainCameraStartShake(int32_t kind) {
  MainCameraWork* work = FindMainCameraWork();
  if (work == nullptr) return 0;
  const float side = *ShakeSideAmplitude;
  switch (kind) {
    case 1: Kick(*work, *ShakeKickA, Sign() * side); break;
    case 2: Kick(*work, *ShakeKickB, Sign() * side); break;
    case 3: Kick(*work, Sign() * side, *ShakeKickA); break;
    case 4: Kick(*work, Sign() * side, *ShakeKickB); break;
    case kPulseKind:
      work->pulse_target = *PulseAmplitude;
      work->pulse_start = *PulseStartValue;
      work->pulse_phase = *math::kZero;
      break;
    default: {
      // The yaw's sign is drawn first.
      const float yaw = Sign() * (*RollTransitionBase * side);
      // Separate statements fix the order of the two random draws; as arguments of one call their
      // order would be unspecified.
      const float pitch = Sign() * side;
      Kick(*work, pitch, yaw);
      break;
    }
  }
  return 1;
}

void MainCameraDecayShake(MainCameraWork& work) {
  const float snap = *ShakeSnapLimit;
  const float epsilon = *math::kEpsilon;
  SnapSmall(work.shake_pitch, snap);
  SnapSmall(work.shake_yaw, snap);
  SnapSmall(work.shake_third, snap);
  be_f32* shake[] = {&work.shake_pitch, &work.shake_yaw, &work.shake_third};
  bool all_small = true;
  for (be_f32* c : shake) all_small = all_small && std::fabs(c->get()) < epsilon;
  // The three values are zeroed together once all are tiny; until then each is scaled by the
  // decay.
  for (be_f32* c : shake) *c = all_small ? float{*math::kZero} : *c * *ShakeDecay;

  SnapSmall(work.pulse_target, *PulseSnapLimit);
  const float target = work.pulse_target;
  if (std::fabs(target) < epsilon) {
    work.angle_offset = *math::kZero;
    return;
  }
  const float phase = work.pulse_phase + *PulsePhaseStep;
  work.pulse_phase = phase;
  // Linear from start to target: start 0, target 2 and phase 0.5 give 1.
  work.angle_offset = work.pulse_start + (target - work.pulse_start) * phase;
  // A finished leg starts the next one at the old target, heading for the decayed one, until
  // PulseSnapLimit zeroes the target and ends the pulse.
  if (phase >= *math::kOne) {
    work.pulse_start = target;
    work.pulse_phase = *math::kZero;
    work.pulse_target = target * *PulseDecay;
  }
}

}  // namespace korvend::camera
