/*
 * Runs the roll as two linked state machines. DetectPlayerRoll reads the steering through
 * roll_input_state and, once the gesture is complete, sets mode_b to kRollOn; UpdatePlayerSpinMode
 * then turns the player, holds at the full turn until the camera stops following, and sets mode_b
 * back to kNoRoll. The detector waits for that value before it cools down and accepts another
 * gesture. roll_counter carries both the direction of the first push, as its sign, and its length.
 */
#include "game/player/player_roll.h"

#include "game/audio/sound_calls.h"
#include "game/camera/main_camera_task.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player.h"
#include "game/player/image_constants_player_motion.h"
#include "game/settings/play_stats.h"
#include "game/settings/user_settings_io.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/front_end_mode.h"

#include <cmath>
#include <bit>

namespace korvend::player {
namespace {

enum RollInput : int32_t {
  kWaitIdle = 0,
  kWaitPush = 1,
  kHolding = 2,
  kWaitOpposite = 10,
  kStartRoll = 11,
  kRolling = 12,
  kCoolDown = 13,
};
enum RollMode : int32_t { kNoRoll = 0, kRollHold = 1, kRollOn = 2 };
constexpr uint32_t kSpecialBefore = 0x02000000;
constexpr uint32_t kRollCue = 0x100AD;
constexpr uint32_t kRollAward = 0;

// Words of the stage block the roll reads.
enum RollParam : int {
  kRollEnable = 19,        // +1268: its first byte
  kHoldMinimum = 20,       // +1272
  kReleaseWindow = 21,     // +1276
  kCoolDownLength = 22,    // +1280
  kSpecialHoldMinimum = 23,
  kSpecialReleaseWindow = 24,
  kInputThreshold = 25,    // +1292
  kRollDuration = 26,      // +1296, seconds
  kDisplacementScale = 27, // +1300
  kLateralScale = 28,      // +1304
  kDownwardFactor = 29,    // +1308
};

float Param(const PlayerRecord& r, int word) { return r.motion_params.words[word]; }
// Counters step as the console's 32-bit words do, wrapping.
int32_t Stepped(int32_t v, int32_t by) { return static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(by)); }
// These words are stored as floats but hold integers, so the bits are reinterpreted, not
// converted: a word with bits 0x0000000A reads as 10.
int32_t IntParam(const PlayerRecord& r, int word) { return std::bit_cast<int32_t>(float{r.motion_params.words[word]}); }
uint8_t FirstByte(const PlayerRecord& r, int word) {
  // The top byte of the value is the first in big-endian memory: stored bytes 01 00 00 00 give 1.
  return static_cast<uint8_t>(std::bit_cast<uint32_t>(float{r.motion_params.words[word]}) >> 24);
}

void ClearRollAngles(PlayerRecord& r) {
  r.roll_values[0] = *math::kZero;
  r.roll_values[1] = *math::kZero;
  r.roll_angle = *math::kZero;
}

// Starts a gesture when the steering reaches the threshold on either side. The count starts at 1
// or -1, so a push seen in five calls running ends at 5 or -5.
void WaitPush(PlayerRecord& r, float v, float t) {
  if (r.mode_b != kNoRoll) return;
  if (r.roll_counter == 0 && std::fabs(v) >= t) {
    r.roll_release_frames = 0;
    r.roll_input_state = kHolding;
    r.roll_counter = v >= t ? 1 : -1;
    return;
  }
  r.roll_counter = 0;
}

void Hold(PlayerRecord& r, float v, float t) {
  if (r.roll_counter >= 1) {
    if (v >= t) {
      r.roll_counter = Stepped(r.roll_counter, 1);
      return;
    }
  } else if (r.roll_counter <= -1) {
    if (v <= -t) {
      r.roll_counter = Stepped(r.roll_counter, -1);
      return;
    }
  } else {
    return;
  }
  // The steering fell below the threshold on the held side; this call already counts as the first
  // release frame.
  r.roll_release_frames = Stepped(r.roll_release_frames, 1);
  r.roll_input_state = kWaitOpposite;
}

void WaitOpposite(PlayerRecord& r, float v, float t, int32_t hold, int32_t window) {
  const int32_t d = r.roll_counter;
  // Widened to 64 bits so that negating the lowest 32-bit value cannot overflow.
  const int64_t length = d < 0 ? -int64_t{d} : int64_t{d};
  if (length < hold || r.roll_release_frames > window) {
    r.roll_input_state = kCoolDown;
    return;
  }
  if (d >= 1) {
    // Counted before the steering is tested, and StartRoll checks the window again. With a window
    // of 10, an opposite push that brings the count to 10 rolls; one that brings it to 11 does
    // not.
    r.roll_release_frames = Stepped(r.roll_release_frames, 1);
    if (v <= -t) r.roll_input_state = kStartRoll;
  } else if (d <= -1) {
    r.roll_release_frames = Stepped(r.roll_release_frames, 1);
    if (v >= t) r.roll_input_state = kStartRoll;
  }
}

void StartRoll(PlayerRecord& r, int32_t window) {
  if (r.roll_release_frames > window) {
    r.roll_input_state = kCoolDown;
    return;
  }
  const int32_t d = r.roll_counter;
  const int32_t n = tasks::ScaleByFrameFactorToInt(Param(r, kRollDuration));
  r.scalar_f = *math::kZero;
  r.roll_amount = *math::kZero;
  r.mode_b = kRollOn;
  for (be_f32& c : r.vector_f) c = *math::kZero;
  ClearRollAngles(r);
  r.roll_point[1] = *math::kZero;
  // Matches angle 0 on the circle, (sign, 0), so the first displacement in AdvanceRoll has no
  // jump.
  r.roll_point[0] = d >= 0 ? float{*math::kOne} : float{*kMinusOne};
  r.roll_sign = r.roll_point[0];
  if (n <= 0) {
    r.roll_input_state = kCoolDown;
    return;
  }
  // The target speed is a fixed amount shared over the frames of the duration; its sign follows
  // the first push.
  float rate = *kRollRate / static_cast<float>(n);
  if (d < 0) rate = rate * *kMinusOne;
  r.roll_target = rate;
  r.roll_input_state = kRolling;
  settings::CountPlayerRollStat();
  audio::PlaySound(kRollCue);
}

// Waits until the manoeuvre has ended, then clears the gesture and cools down. A roll refused by
// StartRoll also comes through here, but its state is already kCoolDown, so it earns no award.
void Rolling(PlayerRecord& r) {
  if (r.mode_b != kNoRoll) return;
  if (r.roll_input_state == kRolling && ui::FrontEndIsInactive() != 0) settings::AwardUserBit(kRollAward, -1);
  ClearRollAngles(r);
  r.roll_counter = 0;
  r.roll_release_frames = 0;
  r.roll_input_state = kCoolDown;
}

void CoolDown(PlayerRecord& r) {
  r.roll_counter = Stepped(r.roll_counter, 1);
  // After a roll the count starts at 0, so a length of 30 frees the state on the 31st call.
  if (r.roll_counter > IntParam(r, kCoolDownLength)) r.roll_input_state = kWaitIdle;
}

// Advances the angle along the circle and stores the movement since the last call in vector_f.
// Speed eases toward roll_target at first; past the slow-down angle it is scaled by the angle
// left.
void AdvanceRoll(PlayerRecord& r) {
  const float k = (r.flags & kPlayerStatus) != 0 ? Param(r, kSpecialSpeedFactor) : float{*math::kOne};
  const float a = std::fabs(float{r.roll_angle});
  float step;
  if (a > *kRollSlowDownStart) {
    const float slow = (*kRollFullTurn - a) * *kRollSlowDownFactor;
    // The minimum keeps the step from shrinking to nothing just before the full turn.
    step = r.scalar_f * (slow > *kRollSlowDownMinimum ? slow : float{*kRollSlowDownMinimum});
  } else {
    r.scalar_f = std::fmaf(k * (r.roll_target - r.scalar_f), *kRollAcceleration, r.scalar_f);
    step = r.scalar_f;
  }
  r.roll_angle = std::fmaf(step, k, r.roll_angle);
  r.roll_amount = std::fabs(float{r.roll_angle}) * *kRollAngleToAmount;
  // Written as a negated less-than, so a NaN angle also ends the roll.
  if (!(std::fabs(float{r.roll_angle}) < *kRollFullTurn)) {
    // Overshoot is cut back to exactly one turn, positive here and negative for a roll the other
    // way.
    r.roll_angle = *kRollFullTurn;
    r.roll_amount = *math::kOne;
    r.mode_b = kRollHold;
    if (r.roll_target < *math::kZero) r.roll_angle = *kRollNegativeFullTurn;
  }
  const double angle = static_cast<double>(float{r.roll_angle});
  const float x = static_cast<float>(std::cos(angle)) * r.roll_sign;
  float y = static_cast<float>(std::sin(angle)) * r.roll_sign;
  if (y < *math::kZero) y = y * Param(r, kDownwardFactor);
  // Differences of successive points add up to end minus start, so with unchanged scales the path
  // depends on the circle alone and not on the number of frames.
  const float dx = x - r.roll_point[0];
  const float dy = y - r.roll_point[1];
  r.roll_point[0] = x;
  r.roll_point[1] = y;
  r.vector_f[0] = dx * Param(r, kDisplacementScale) * Param(r, kLateralScale);
  r.vector_f[1] = dy * Param(r, kDisplacementScale);
}

}  // namespace

void DetectPlayerRoll(RecordPtr record) {
  PlayerRecord& r = *record;
  // With the roll disabled the steering reads as zero, but the states still run, so a roll or
  // cool-down in progress can finish.
  const float v = FirstByte(r, kRollEnable) != 0 ? float{r.axis_a} : float{*math::kZero};
  int32_t hold = IntParam(r, kHoldMinimum);
  int32_t window = IntParam(r, kReleaseWindow);
  if ((r.flags & kPlayerStatus) != 0) {
    hold = IntParam(r, kSpecialHoldMinimum);
    window = IntParam(r, kSpecialReleaseWindow);
  } else if ((r.flags & kSpecialBefore) != 0) {
    // Drops any gesture in progress; kWaitIdle still waits for a running manoeuvre to end.
    r.roll_input_state = kWaitIdle;
  }
  const float t = Param(r, kInputThreshold);
  switch (r.roll_input_state) {
    case kWaitIdle:
      if (r.mode_b == kNoRoll) {
        r.roll_counter = 0;
        r.roll_release_frames = 0;
        ClearRollAngles(r);
        r.roll_input_state = kWaitPush;
      }
      break;
    case kWaitPush:
      WaitPush(r, v, t);
      break;
    case kHolding:
      Hold(r, v, t);
      break;
    case kWaitOpposite:
      WaitOpposite(r, v, t, hold, window);
      break;
    case kStartRoll:
      StartRoll(r, window);
      // Does nothing after a successful start, as mode_b is then kRollOn; it clears up after a
      // refused one.
      Rolling(r);
      break;
    case kRolling:
      Rolling(r);
      break;
    default:
      CoolDown(r);
      break;
  }
}

void UpdatePlayerSpinMode(RecordPtr record) {
  PlayerRecord& r = *record;
  if (r.mode_b == kRollHold) {
    if (camera::MainCameraIsRollFollowing() == 0) {
      r.roll_amount = *math::kZero;
      r.mode_b = kNoRoll;
    }
    // The last displacement of the turn would otherwise remain in vector_f while the angle is
    // held.
    for (be_f32& c : r.vector_f) c = *math::kZero;
  } else if (r.mode_b == kRollOn) {
    AdvanceRoll(r);
  }
}

}  // namespace korvend::player
