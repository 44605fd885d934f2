/*
 * Runs a gauge that fills during normal flight and drains while the special mode is on, with the
 * kPlayerStatus flag as the mode's state. TryStart comes before the branch, so a mode that starts
 * is drained in the same update. The clock rate and roster flags are set last, from what that step
 * left behind.
 */
#include "game/player/player_special_mode.h"

#include "game/audio/sound_calls.h"
#include "game/audio/sound_player_task.h"
#include "game/camera/camera_shake.h"
#include "game/flow/game_state.h"
#include "game/flow/timed_effects.h"
#include "game/math/image_constants_math.h"
#include "game/player/image_constants_player_special.h"
#include "game/roster/roster.h"
#include "game/score/record_counts.h"
#include "game/settings/play_stats.h"
#include "game/settings/user_settings_io.h"
#include "game/stage/twin_slot_task.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/pad_input.h"
#include "game/ui/front_end_mode.h"

namespace korvend::player {
namespace {

constexpr int32_t kFlightState = 2;
constexpr int32_t kGaugeStep = 8;
constexpr int32_t kSpecialButton = 5;
constexpr int32_t kNotReadyButton = 4;
constexpr int32_t kLeverHoldCameraKind = 5;
constexpr int32_t kSpecialTimedEffect = 4;
constexpr int32_t kFullGaugeTimedEffect = 5;
constexpr uint32_t kSpecialUseAward = 1;
constexpr uint32_t kNotReadyCue = 0x1001B;
constexpr uint32_t kStartCue = 0x10071;
constexpr uint32_t kLoopCue = 0x10070;
constexpr uint32_t kEmptyEndCue = 0x10072;
constexpr uint32_t kReleasedEndCue = 0x1003F;
constexpr uint32_t kRosterSpecialFlag = 0x200000;
constexpr uint32_t kRosterFadeInFlag = 0x400000;

bool Has(const PlayerRecord& r, uint32_t bit) { return (r.flags & bit) != 0; }
void Clear(PlayerRecord& r, uint32_t bit) { r.flags = r.flags & ~bit; }
bool Held(int32_t code) { return tasks::TestPadButton(0, code) == 1; }
float Frames(float seconds) { return static_cast<float>(tasks::ScaleByFrameFactorToInt(seconds)); }
float Param(const PlayerRecord& r, StageParam k) { return r.motion_params.words[k]; }

void TryStart(PlayerRecord& r) {
  if (!Has(r, kPlayerTopFlag) || Has(r, kPlayerStatus) || r.state != kFlightState || !Held(kSpecialButton)) return;
  if (r.fill_level < *math::kOne) {
    if (Held(kNotReadyButton)) audio::PlaySound(kNotReadyCue);
    return;
  }
  // effect_radius counts the mode's updates from here, and RunMode uses it to hold off an early
  // release.
  r.effect_radius = *math::kZero;
  r.flags = r.flags | kPlayerStatus;
  r.shake_amplitude = *math::kZero;
  r.special_started = 1;
  settings::CountPlayerUse();
  score::CountRecordStat5(r.index);
  audio::PlaySound(kStartCue);
  audio::PlaySound(kLoopCue);
}

void EndMode(PlayerRecord& r, bool released) {
  if (Has(r, kPlayerLeverHeld)) r.shake_amplitude = *math::kOne;
  stage::SetTwinSlotMultiFire(r.index);
  audio::PlaySound(released ? kReleasedEndCue : kEmptyEndCue);
  audio::StopSoundById(kLoopCue);
  AddPlayerGauge(r.tally);
  // The tally is cleared once paid into the gauge, so the next mode does not pay it again.
  r.tally = *math::kZero;
  if (ui::FrontEndIsInactive() == 1) settings::AwardUserBit(kSpecialUseAward, -1);
}

// The mode's update: the drain, the ends, the mode's clock rate.
float RunMode(PlayerRecord& r) {
  // If the period comes to 300 frames and the drain word is 1, each update takes 1/300 and a full
  // gauge lasts about 300 updates.
  r.fill_level = r.fill_level - Param(r, kGaugeDrainWord) / Frames(*kGaugeDrainPeriod);
  if (!(r.fill_level > *math::kZero)) {
    r.fill_level = *math::kZero;
    Clear(r, kPlayerStatus);
  }
  bool released = false;
  // Letting go early does not end the mode until the count passes one second's frames. At 60
  // frames the count must reach 61, which this test first sees on the mode's 62nd update.
  if (!Held(kSpecialButton) && r.effect_radius > Frames(*math::kOne)) {
    Clear(r, kPlayerStatus);
    released = true;
  }
  if (!Has(r, kPlayerTopFlag)) Clear(r, kPlayerStatus);
  // The ends are judged together here, so EndMode runs once even if several coincide; a release
  // then decides the cue.
  if (Has(r, kPlayerStatus)) {
    r.effect_radius = r.effect_radius + *math::kOne;
  } else {
    EndMode(r, released);
  }
  flow::TriggerTimedEffect(kSpecialTimedEffect, 1);
  // The update that ends the mode still returns the mode's rate; the next one goes back to one.
  return Param(r, kSpecialClockRateWord);
}

void Fill(PlayerRecord& r) {
  const float throttle = r.speed_factor_target;
  if (throttle >= *math::kZero && Has(r, kPlayerTopFlag)) {
    const float squared = *math::kOne * throttle * throttle;
    // With a fill word of 0.1, a factor of 0.2, a throttle of 0.5 and 60 frames, each update adds
    // (0.1 + 0.05) / 60 = 0.0025.
    r.fill_level = r.fill_level + (Param(r, kGaugeFillWord) + *kGaugeFillFactor * squared) / Frames(*math::kOne);
  }
  if (r.fill_level > *math::kOne) r.fill_level = *math::kOne;
  r.effect_radius = *math::kZero;
  if (r.fill_level >= *math::kOne && flow::GetGameStep() == kGaugeStep) {
    flow::TriggerTimedEffect(kFullGaugeTimedEffect, 1);
  }
}

}  // namespace

void UpdatePlayerSpecialMode(RecordPtr record) {
  PlayerRecord& r = *record;
  KeepPreviousSpecialMode(r);
  if (StepLeverHold(r)) camera::MainCameraStartShake(kLeverHoldCameraKind);
  DecayPlayerShake(r);
  TryStart(r);
  float rate = *math::kOne;
  if (Has(r, kPlayerStatus)) {
    rate = RunMode(r);
  } else {
    Fill(r);
  }
  tasks::SetGameClockRate(rate);
  // The flag is read again because RunMode may have just cleared it.
  if (Has(r, kPlayerStatus)) roster::RosterSetFlags(kRosterSpecialFlag);
  if (Has(r, kPlayerFadeIn)) roster::RosterSetFlags(kRosterFadeInFlag);
}

}  // namespace korvend::player
