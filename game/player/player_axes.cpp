/*
 * Turns the raw axis readings into the speed lever, r.speed_factor. The third axis becomes the
 * wanted value, the boost step may replace or cap it, and the lever then moves toward the result
 * by a limited step. The boost step runs before the lever moves, so it judges the lever as the
 * previous update left it. Between frames the boost lives in the kPlayerBoost flag and in
 * boost_frames, which is negative while a spent boost is locked out.
 */
#include "game/player/player_axes.h"

#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player_motion.h"
#include "game/roster/roster.h"
#include "game/settings/option_predicates.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"

#include <algorithm>
#include <cmath>

namespace korvend::player {
namespace {

constexpr int32_t kPad = 0;
constexpr int32_t kAxisA = 6;
constexpr int32_t kAxisB = 7;
constexpr int32_t kAxisC = 8;
constexpr int32_t kKnockedDown = 4;

float ReadAxis(const PlayerRecord& r, int32_t code) {
  if ((r.flags & kPlayerLocal) != 0) return tasks::GetPadAxis(kPad, code);
  return roster::RosterEntryFloatByKind(0, code);
}

void ReadAxes(PlayerRecord& r) {
  if ((r.flags & kPlayerTopFlag) == 0) {
    r.axis_a = *math::kZero;
    r.axis_b = *math::kZero;
    r.speed_factor_target = *math::kZero;
  } else {
    r.axis_a = ReadAxis(r, kAxisA);
    r.axis_b = ReadAxis(r, kAxisB);
    r.speed_factor_target = ReadAxis(r, kAxisC) * *kAxisCScale;
  }
  // Both options also act on the zero that is stored when kPlayerTopFlag is clear.
  if (settings::OptionByteElevenIsOne() != 0 && r.speed_factor_target >= *kTriggerSnap) {
    r.speed_factor_target = *math::kOne;
  }
  if (settings::OptionByteElevenIsTwo() != 0 && r.speed_factor_target <= *kTriggerFloor) {
    r.speed_factor_target = *kAxisCScale;
  }
}

// Both the axis and the lever near zero.
bool NearRest(float v, float lever) { return std::fabs(v) < *kTriggerFloor && std::fabs(lever) < *kTriggerFloor; }

// Steps the boost and gives the lever's target; `low_range` is false for a
// boost's full target.
float StepBoost(PlayerRecord& r, float v, bool& low_range) {
  low_range = true;
  // The lockout ends when the axis drops to kBoostRelease or when axis and lever are both near
  // zero; until then the target is capped at kBoostStart.
  if (r.boost_frames < 0) {
    if (v <= *kBoostRelease || NearRest(v, r.speed_factor)) r.boost_frames = 0;
    r.flags = r.flags & ~kPlayerBoost;
    return std::min(v, float{*kBoostStart});
  }
  if ((r.flags & kPlayerBoost) == 0 && v >= *kBoostStart) r.flags = r.flags | kPlayerBoost;
  if ((r.flags & kPlayerBoost) == 0) return v;
  low_range = false;
  // Frames count only with the lever at full, so the climb to full does not use up boost time.
  if (r.speed_factor >= *math::kOne) r.boost_frames = r.boost_frames + 1;
  if (settings::OptionByteElevenIsOne() != 0) r.boost_frames = 0;
  if (r.boost_frames >= tasks::ScaleByFrameFactorToInt(*kBoostTime)) {
    r.flags = r.flags & ~kPlayerBoost;
    // Minus one starts the lockout, so an axis that is still held cannot start the next boost at
    // once.
    r.boost_frames = -1;
  } else if (v <= *kBoostRelease || NearRest(v, r.speed_factor)) {
    r.flags = r.flags & ~kPlayerBoost;
    r.boost_frames = 0;
  }
  // The frame that ends a boost still gives the full target; the change shows from the next
  // update.
  return *math::kOne;
}

void SlewLever(PlayerRecord& r, float target) {
  float lever = r.speed_factor;
  if (r.state != kKnockedDown) {
    const float step = float{r.motion_params.words[kSlewRate]} * float{r.clip_rate};
    // min and max stop the lever at the target: from 0.2 toward 0.5, a step of 0.1 gives 0.3 and a
    // step of 0.4 gives 0.5, not 0.6.
    lever = lever <= target ? std::min(lever + step, target) : std::max(lever - step, target);
  }
  if (lever >= *math::kOne) {
    lever = *math::kOne;
  } else if (lever < *kAxisCScale) {
    lever = *kAxisCScale;
  }
  r.speed_factor = lever;
}

}  // namespace

void ReadPlayerAxes(GuestPtr<PlayerRecord> record) {
  PlayerRecord& r = *record;
  ReadAxes(r);
  const float v = r.speed_factor_target;
  r.flags = r.flags & ~kPlayerFadeIn;
  bool low_range = true;
  float target = StepBoost(r, v, low_range);
  // A negative target passes unscaled, and so does the full target of a boost.
  if (low_range && target >= *math::kZero && target <= *kBoostStart) target = target * *kLowRangeScale;
  // kPlayerFadeIn was cleared above, so after this line it mirrors kPlayerBoost for the current
  // frame.
  if ((r.flags & kPlayerBoost) != 0) r.flags = r.flags | kPlayerFadeIn;
  SlewLever(r, target);
}

}  // namespace korvend::player
