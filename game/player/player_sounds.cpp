/*
 * Derives the wanted engine volume, warning and beep from the record, then starts or releases
 * sounds until the record's slots match. A slot holding 0 has no sound, and that is what lets a
 * keeper start one. EngineActive gates the engine, warning and beep alike, while the lever cues
 * and countdowns run regardless. StopPlayerSounds empties the slots outside that cycle.
 */
#include "game/player/player_sounds.h"

#include "game/audio/counted_sounds.h"
#include "game/audio/object_sounds.h"
#include "game/audio/sound_calls.h"
#include "game/audio/sound_player_task.h"
#include "game/flow/timed_effects.h"
#include "game/math/image_constants_math.h"
#include "game/math/view_projection.h"
#include "game/nodes/tracked_node.h"
#include "game/player/image_constants_player.h"
#include "game/player/image_constants_player_special.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage_events/stage_event_accessors.h"
#include "generated/default/guest_thread.h"

#include <cmath>
#include <limits>

namespace korvend::player {
namespace {

constexpr int32_t kCrashState = 4;
constexpr int32_t kSilentResultMode = 4;
constexpr int32_t kSecondKind = 20;
constexpr int32_t kNoCue = -1;
constexpr int32_t kLargestPitch = 255;
constexpr int32_t kWarningTimedEffect = 6;
constexpr uint32_t kMainEngineCue = 300;
constexpr uint32_t kOtherEngineCue = 302;
constexpr uint32_t kSpecialLoopCue = 0x100B8;
constexpr uint32_t kSpecialModeCue = 0x10070;
constexpr uint32_t kUpperEndCue = 0x10069;
constexpr uint32_t kLowerEndCue = 0x1006A;
constexpr uint32_t kFirstKindWarning = 0x1009E;
constexpr uint32_t kSecondKindWarning = 0x1007A;
constexpr uint32_t kSlowBeepCue = 0x1006B;
constexpr uint32_t kFastBeepCue = 0x1006C;
constexpr uint32_t kLeverLatch = 0x80000000;

bool Has(const PlayerRecord& r, uint32_t bit) { return (r.flags & bit) != 0; }

// The slot's address is passed, not its handle. KeepWarning starts a replacement only if the slot
// reads 0 afterwards.
void Release(be_u32& slot) { audio::ReleaseObjectSound(GuestPtrTo(&slot).address()); }

bool EngineActive(const PlayerRecord& r) {
  const int32_t state = r.state;
  return stage::GetSceneLayerMode() == 0 && r.result_mode != kSilentResultMode &&
         stage_events::IsStageEventSequenceFinished() == 0 && state >= 2 && state <= kCrashState;
}

// The lever (-1..1) as a pitch of 0..255: the base at the middle, the lower
// half down to 0, the upper half up by the slope. Below 0 gives 0.
int32_t EnginePitch(float lever) {
  const float base = *kEnginePitchBase;
  // With a base of 100 and a slope of 120, a lever of -0.5 gives 50, 0 gives 100 and 0.5 gives
  // 160.
  const float p = lever < *math::kZero ? std::fmaf(lever, base, base) : std::fmaf(lever, *kEnginePitchSlope, base);
  // The negated test also catches NaN, and together with the upper limit it keeps the cast below
  // in range.
  if (!(p > 0.0f)) return 0;
  if (p >= static_cast<float>(kLargestPitch)) return kLargestPitch;
  return static_cast<int32_t>(p);
}

float Clamp(float v) {
  if (v < *kMinusOne) return *kMinusOne;
  // NaN fails both comparisons and comes out as one.
  if (!(v < *math::kOne)) return *math::kOne;
  return v;
}

void Pan(const PlayerRecord& r, uint32_t entry) {
  GuestStackScratch scratch(6 * sizeof(be_f32));
  auto* v = scratch.as<be_f32>();
  for (int i = 0; i < 3; ++i) v[i] = r.position[i];
  // The transformed point is written 12 bytes on, into v[3..5]. Its x and z become the pan and its
  // y is unused.
  math::ViewTransformPoint(GuestPtr<be_f32>(scratch.address()), GuestPtr<be_f32>(scratch.address() + 12));
  const float scale = *kSoundPanScale;
  audio::SetObjectSoundPan(entry, Clamp(v[3] * scale), Clamp(v[5] * scale));
}

void KeepEngine(PlayerRecord& r, bool active, float level) {
  if (!active) {
    Release(r.engine_sound);
    return;
  }
  const float scale = *kEngineVolumeScale;
  if (r.engine_sound == 0u) {
    r.engine_sound = audio::PlaySoundCounted(Has(r, kPlayerLocal) ? kMainEngineCue : kOtherEngineCue, level * scale);
  }
  const uint32_t entry = r.engine_sound;
  // A refused start leaves 0 in the slot, so the next active update tries again.
  if (entry == 0u) return;
  const int32_t pitch = EnginePitch(r.speed_factor);
  if (pitch != r.engine_pitch) {
    r.engine_pitch = pitch;
    audio::SetObjectSoundParameter(entry, pitch);
  }
  // engine_level still holds the previous update's volume here, because the caller stores the new
  // one after this call.
  const float before = r.engine_level;
  if (level != before || std::isnan(level) || std::isnan(before)) audio::SetObjectSoundVolume(entry, level * scale);
  if (!Has(r, kPlayerLocal)) Pan(r, entry);
}

void PlayLeverEndCues(PlayerRecord& r) {
  const float lever = r.speed_factor;
  const bool latched = (r.cue_latch & kLeverLatch) != 0;
  if (lever >= *math::kOne || lever <= *kMinusOne) {
    if (!latched) audio::PlaySound(lever >= *math::kOne ? kUpperEndCue : kLowerEndCue);
    // The latch lets a cue sound once per visit to an end. With a re-arm band of 0.2, going 1.0,
    // 0.9, 1.0 plays one cue; the lever must be seen within 0.2 of the middle before either end
    // sounds again.
    r.cue_latch = r.cue_latch | kLeverLatch;
  } else if (std::fabs(lever) <= *kLeverRearmBand) {
    r.cue_latch = r.cue_latch & ~kLeverLatch;
  }
}

int32_t WarningCue(const PlayerRecord& r, bool active) {
  GuestStackScratch scratch(3 * sizeof(be_f32));
  auto* v = scratch.as<be_f32>();
  for (int i = 0; i < 3; ++i) v[i] = *math::kZero;
  const int32_t kind = nodes::GetTask7TrackedNodeState(GuestPtr<be_f32>(scratch.address()));
  if (kind == 0 || !active) return kNoCue;
  // Even kinds still warn when the node's z is less than a body radius below the player's. With
  // radius 5, node z 10 and player z 12, the difference -2 passes for an even kind and fails for
  // an odd one.
  const float g = (kind & 1) != 0 ? float{*math::kZero} : -r.motion_params.words[kBodyRadius];
  if (!(g < v[2] - r.position[2])) return kNoCue;
  return static_cast<int32_t>(kind < kSecondKind ? kFirstKindWarning : kSecondKindWarning);
}

void KeepWarning(PlayerRecord& r, bool active) {
  const int32_t cue = WarningCue(r, active);
  if (cue != r.warning_cue) Release(r.warning_sound);
  // warning_cue keeps the last real cue; if that same cue returns, the empty slot is what restarts
  // it.
  if (cue == kNoCue) return;
  if (r.warning_sound == 0u) r.warning_sound = audio::PlaySoundPlain(static_cast<uint32_t>(cue));
  r.warning_cue = cue;
  flow::TriggerTimedEffect(kWarningTimedEffect, 1);
}

int32_t BeepLevel(const PlayerRecord& r, bool active) {
  if (!active || r.state == kCrashState) return 0;
  const float ratio = static_cast<float>(int32_t{r.meter_shown}) / static_cast<float>(int32_t{r.meter_max});
  // The lower limit is tested first because a very low ratio would also pass the second test.
  if (ratio <= *kEnergyVeryLowRatio) return 2;
  if (ratio <= *kEnergyLowRatio) return 1;
  return 0;
}

// A beep the sound player refuses keeps the old level, so the next update
// asks again.
void KeepBeep(PlayerRecord& r, bool active) {
  const int32_t level = BeepLevel(r, active);
  if (level == r.beep_level) return;
  Release(r.beep_sound);
  if (level != 0) {
    r.beep_sound = audio::PlaySoundPlain(level == 1 ? kSlowBeepCue : kFastBeepCue);
    if (r.beep_sound == 0u) return;
  }
  r.beep_level = level;
}

void CountDown(be_i32& counter) {
  if (counter > 0) counter = counter - 1;
}

}  // namespace

void UpdatePlayerSounds(RecordPtr record) {
  PlayerRecord& r = *record;
  const bool active = EngineActive(r);
  const float target = active && r.state == kCrashState ? float{*kEngineCrashVolume} : float{*math::kOne};
  const float before = r.engine_level;
  // Moves a fixed share of the way to the target: from 0.5 toward 1.0 with a smoothing of 0.1
  // gives 0.55.
  float level = std::fmaf(target * *kEngineVolumeFactor - before, *kEngineVolumeSmoothing, before);
  if (Has(r, kPlayerStatus)) {
    if (r.special_sound == 0u) r.special_sound = audio::PlaySoundPlain(kSpecialLoopCue);
    // Zero is also stored as engine_level, so after the mode the engine fades in from silence.
    level = *math::kZero;
  } else {
    Release(r.special_sound);
  }
  KeepEngine(r, active, level);
  r.engine_level = level;
  PlayLeverEndCues(r);
  KeepWarning(r, active);
  KeepBeep(r, active);
  CountDown(r.countdown);
  CountDown(r.sound_cooldown);
  for (be_i32& c : r.overlay_cooldown) CountDown(c);
}

void StopPlayerSounds(RecordPtr record) {
  PlayerRecord& r = *record;
  Release(r.engine_sound);
  Release(r.warning_sound);
  Release(r.special_sound);
  if (Has(r, kPlayerStatus)) audio::StopSoundById(kSpecialModeCue);
  Release(r.beep_sound);
  Release(r.knock_sound);
}

}  // namespace korvend::player
