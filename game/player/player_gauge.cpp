/*
 * Keeps the gauge, the full-lever hold, the shake and the special-mode flag of a player record up
 * to date. UpdatePlayerSpecialModeOther is the per-call sequence, in which the status bit comes
 * from the roster; AddPlayerGauge stands apart and works on the current record.
 */
#include "game/player/player_special_mode.h"

#include "game/audio/sound_calls.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player_special.h"
#include "game/roster/roster.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"

#include <algorithm>
#include <cmath>

namespace korvend::player {
namespace {

constexpr uint32_t kBigGainCue = 0x1004B;
constexpr uint32_t kMediumGainCue = 0x10041;
constexpr uint32_t kSmallGainCue = 0x10047;
constexpr uint32_t kRosterSpecialFlag = 0x200000;

// The thresholds are tried from kGaugeCueA on and the first one reached wins; a gain below
// kGaugeCueC is silent.
void PlayGainCue(float added) {
  if (added >= *kGaugeCueA) {
    audio::PlaySound(kBigGainCue);
  } else if (added >= *kGaugeCueB) {
    audio::PlaySound(kMediumGainCue);
  } else if (added >= *kGaugeCueC) {
    audio::PlaySound(kSmallGainCue);
  }
}

}  // namespace

void KeepPreviousSpecialMode(PlayerRecord& r) {
  r.flags = (r.flags & ~kPlayerStatusBefore) | ((r.flags & kPlayerStatus) != 0 ? kPlayerStatusBefore : 0u);
}

void AddPlayerGauge(float amount) {
  PlayerRecord& r = *CurrentPlayerRecord();
  const float one = *math::kOne;
  // The cue goes by what the gauge can still take: at 0.95 a gain of 0.2 counts as 0.05. It must
  // therefore come before fill_level changes.
  PlayGainCue(std::min(one - r.fill_level, amount));
  const float sum = r.fill_level + amount;
  r.fill_level = sum >= one ? one : sum;
}

// Returns true once per hold, in the call where the timer runs out. Letting the lever drop below
// one rearms the timer and clears the held bit.
bool StepLeverHold(PlayerRecord& r) {
  if (r.speed_factor < *math::kOne) {
    r.lever_hold = static_cast<float>(tasks::ScaleByFrameFactorToInt(*kLeverHoldTime));
    r.flags = r.flags & ~kPlayerLeverHeld;
    return false;
  }
  if ((r.flags & kPlayerLeverHeld) != 0) return false;
  r.lever_hold = r.lever_hold - tasks::GetGameClockRate();
  if (r.lever_hold > *math::kZero) return false;
  r.shake_amplitude = *math::kOne;
  r.shake_frames = 0;
  r.flags = r.flags | kPlayerLeverHeld | kPlayerAuraWanted;
  return true;
}

void DecayPlayerShake(PlayerRecord& r) {
  if ((r.flags & kPlayerLeverHeld) != 0) return;
  if (std::fabs(float{r.shake_amplitude}) >= *kShakeDecayThreshold) {
    r.shake_amplitude = r.shake_amplitude * *kShakeDecayFactor;
  } else {
    r.shake_amplitude = *math::kZero;
  }
}

void UpdatePlayerSpecialModeOther(RecordPtr record) {
  PlayerRecord& r = *record;
  // The previous status has to be saved before the roster check below can change the bit.
  KeepPreviousSpecialMode(r);
  StepLeverHold(r);
  DecayPlayerShake(r);
  if (roster::RosterFlagGate() != 0) {
    const bool on = roster::RosterHasFlags(kRosterSpecialFlag) != 0;
    r.flags = on ? (r.flags | kPlayerStatus) : (r.flags & ~kPlayerStatus);
  }
  r.effect_radius = (r.flags & kPlayerStatus) != 0 ? r.effect_radius + *math::kOne : float{*math::kZero};
}

}  // namespace korvend::player
