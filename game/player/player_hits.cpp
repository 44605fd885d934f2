/*
 * Turns one frame's contacts into meter damage and feedback for a player record. UpdatePlayerHits
 * steps the recovery and window timers, then lets three sources (collision contact, model sweep,
 * touched actor) gather into one HitTally in that fixed order, and hands the sum to
 * ApplyPlayerDamage once. The direction, sound and overlay steps then read what the sources left
 * on the record, such as hit_target and hit_kind, so they must run last. Damage summed in
 * window_damage can start a recovery, during which hits may still give feedback but take nothing
 * off the meter.
 */
#include "game/player/player_hits.h"

#include "game/actors/actor_accessors.h"
#include "game/actors/actor_hits.h"
#include "game/actors/actor_kind_flags.h"
#include "game/actors/actor_records.h"
#include "game/audio/sound_calls.h"
#include "game/camera/camera_shake.h"
#include "game/camera/effects/overlay_effect_calls.h"
#include "game/core/float_truncation.h"
#include "game/flow/game_state.h"
#include "game/flow/timed_effects.h"
#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/overlap_tests.h"
#include "game/player/image_constants_player.h"
#include "game/player/player_hit_sources.h"
#include "game/score/level_requests.h"
#include "game/score/record_counts.h"
#include "game/settings/option_predicates.h"
#include "game/settings/stage_low_meter.h"
#include "game/stage/image_constants_stage_director.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_event_table.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/vibration_requests.h"
#include "generated/default/guest_thread.h"

#include <cstdint>

namespace korvend::player {
namespace {

constexpr int32_t kPlayingState = 2;
constexpr int32_t kKnockedDownState = 4;
constexpr int32_t kModelHitKind = 6;
constexpr int32_t kStaggerKind = 10;  // the actor kind whose value is the stagger threshold
constexpr int32_t kPadSource = 0;
constexpr int32_t kPadFrames = 10;
constexpr int32_t kDestroyedWindow = 4;
constexpr int32_t kStaggerWindow = 3;
constexpr int32_t kLastLifeCount = 2;
constexpr int32_t kHighLevel = 6;
constexpr int32_t kTimedEffectKind = 1;
constexpr uint32_t kKindLimitLight = 0x1;  // a light hitter: the milder feedback
constexpr uint32_t kSoundLightHit = 0x10005;
constexpr uint32_t kSoundHeavyHit = 0x10050;

// Indicator ids and the camera shake that goes with each.
constexpr int32_t kIndicatorNone = -1;
constexpr int32_t kIndicatorRight = 2;
constexpr int32_t kIndicatorLeft = 6;
constexpr int32_t kIndicatorHit = 8;
constexpr int32_t kIndicatorBehind = 9;
constexpr int32_t kShakeBehind = 0;
constexpr int32_t kShakeRight = 4;
constexpr int32_t kShakeLeft = 3;

int32_t Frames(float seconds) { return tasks::ScaleByFrameFactorToInt(seconds); }

bool Has(const PlayerRecord& r, uint32_t bit) { return (r.flags & bit) != 0u; }

bool StageEventRunning() { return (stage_events::IsStageEventTransitionRunning() & 0xFFu) != 0u; }

// Damage sums stay within the counts' range instead of wrapping.
int32_t AddDamage(int32_t a, int64_t b) {
  // The sum is formed in 64 bits, so INT32_MAX + 1 is seen as too large and clamped, where a
  // 32-bit sum would overflow.
  const int64_t sum = int64_t{a} + b;
  if (sum > INT32_MAX) return INT32_MAX;
  return sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

bool LightHitter(int32_t kind) { return (actors::GetActorKindFlags(kind) & kKindLimitLight) != 0u; }

uint32_t HitSound(bool light) { return light ? kSoundLightHit : kSoundHeavyHit; }

void PostHitPad(const PlayerRecord& r, int32_t priority, float level) {
  if (Has(r, kPlayerPadFeedback)) tasks::PostPadRequest(kPadSource, level, kPadFrames, priority, 0);
}

void PlayHitSoundWhenReady(PlayerRecord& r, bool light) {
  if (r.sound_cooldown >= 1) return;
  audio::PlaySound(HitSound(light));
  r.sound_cooldown = Frames(*kHitSoundInterval);
}

// What the three sources gathered this frame.
struct HitTally {
  int32_t total = 0;
  // A later source overwrites mode but adds to total: a contact of 5 and an actor hit of 20 leave
  // 25 with the actor's mode, so the damage options then apply to all 25.
  int32_t mode = kHitModeNone;
  bool fresh_model_hit = false;
};

void TakeContactHit(PlayerRecord& r, int32_t recovery, HitTally& t) {
  int32_t n = GetContactHitDamage(GuestPtrTo(&r));
  if (n <= 0) return;
  PostHitPad(r, 0, *kPadLevelA);
  // The contact has been rated and its pad request posted by now, so a stage event removes just
  // the damage.
  if (StageEventRunning()) n = 0;
  if (recovery > 0) return;
  for (int i = 0; i < 3; ++i) r.hit_target[i] = r.contact_point[i];
  r.recovery_timer = 0;
  t.mode = kHitModeContact;
  // Assigned, not added, so this source has to run before the other two.
  t.total = n;
}

void TakeModelHit(PlayerRecord& r, int32_t recovery, HitTally& t) {
  const int32_t k = GetModelHitDamage(GuestPtrTo(&r));
  if (k < 1) return;
  t.fresh_model_hit = recovery < 1;
  // Flags, kind and source are stored even during a recovery, since FillPlayerModelParams passes
  // them on to the model; the damage alone waits for the recovery to end.
  r.flags = r.flags | kPlayerHitSourceB | kPlayerHitSourceA;
  r.hit_kind = kModelHitKind;
  r.hit_source[0] = r.position[0];
  r.hit_source[1] = r.position[1];
  r.hit_source[2] = r.position[2] - *math::kOne;
  PostHitPad(r, 1, *kPadLevelA);
  if (recovery >= 1) return;
  t.total = AddDamage(t.total, k);
  t.mode = kHitModeModel;
}

void TakeActorHit(PlayerRecord& r, int32_t recovery, HitTally& t) {
  const int32_t d = FindPlayerContactActor(GuestPtrTo(&r));
  if (d <= 0) return;
  r.flags = r.flags | kPlayerHitSourceB;
  r.hit_kind = actors::GetActorParamA(r.hit_actor);
  actors::GetActorWorldPosition(r.hit_actor, GuestPtrTo(r.hit_source));
  const bool light = LightHitter(r.hit_kind);
  PostHitPad(r, light ? 0 : 1, light ? *kPadLevelA : *kPadLevelB);
  if (recovery < 1) {
    t.total = AddDamage(t.total, d);
    t.mode = kHitModeActor;
  } else {
    // During a recovery the total stays 0 and ShowHit is not reached, so the sound is started here
    // instead.
    PlayHitSoundWhenReady(r, light);
  }
}

// The direction of the hit: the indicator and the camera's shake.
void ShowHitDirection(PlayerRecord& r, const HitTally& t) {
  for (int i = 0; i < 3; ++i) r.hit_delta[i] = r.hit_target[i] - r.position[i];
  r.hit_angle = math::Atan2Angle(r.hit_delta[0], r.hit_delta[1]);
  r.indicator_timer = *math::kOne;
  r.indicator_id = kIndicatorNone;
  int32_t shake = kShakeLeft;
  if (t.fresh_model_hit && r.hit_delta[2] > *math::kZero) {
    r.indicator_id = kIndicatorBehind;
    shake = kShakeBehind;
  } else if (r.hit_angle >= *math::kZero) {
    r.indicator_id = kIndicatorRight;
    shake = kShakeRight;
  } else {
    r.indicator_id = kIndicatorLeft;
  }
  camera::MainCameraStartShake(shake);
  // A hit that involved the model or an actor replaces the side's indicator; the shake chosen by
  // side has already started.
  if (t.mode != kHitModeContact) r.indicator_id = kIndicatorHit;
}

int32_t LeadValue() { return flow::GetGameLevelSetting() >= kHighLevel ? 2 : 1; }

void ShowDestroyed(PlayerRecord& r) {
  const bool flag23 = flow::IsGameFlag23() != 0u;
  // count_a still includes the craft just destroyed, as the display shows count_a - 1, so a value
  // below 2 means no spare is left.
  if (r.count_a < kLastLifeCount) {
    camera::StartOverlayEffectRandomC(0x5500430C, 0x55004324, 0x55003203, 0x55003204);
    if (flag23) {
      score::SetScoreBoardLeadEntries(2, LeadValue());
    } else {
      score::SetScoreBoardLeadEntries(3, 0);
    }
  } else {
    camera::StartOverlayEffectRandomB(0x55003206, 0x55003207, 0x55003204);
    if (!flag23) score::SetScoreBoardLeadEntries(2, LeadValue());
  }
  audio::PlaySound(kSoundHeavyHit);
  score::CountPlayerDefeat(r.index);
  r.window_timer = kDestroyedWindow;
  // The next motion step starts the knock-down; without this move nothing
  // takes a destroyed craft out of play and no life is ever lost.
  r.state = kKnockedDownState;
}

void ShowHit(PlayerRecord& r, int32_t mode) {
  // The three cool-downs are separate, slot 2 for contacts, 1 for heavy and 0 for light hitters,
  // so one kind's overlay does not hold back another's.
  const int32_t overlay_frames = Frames(*kOverlayInterval);
  if (mode == kHitModeContact) {
    if (r.overlay_cooldown[2] < 1) {
      camera::StartOverlayEffectRandomC(0x55004315, 0x55004316, 0x55004317, 0x55004319);
      r.overlay_cooldown[2] = overlay_frames;
    }
    // TakeContactHit stores no hit_kind, so the light or heavy choice below could go by an earlier
    // hit.
    return;
  }
  const bool light = LightHitter(r.hit_kind);
  if (!light && r.overlay_cooldown[1] < 1) {
    camera::StartOverlayEffectRandomB(0x5500430F, 0x55003208, 0x55003305);
    r.overlay_cooldown[1] = overlay_frames;
  }
  if (light && r.overlay_cooldown[0] < 1) {
    camera::StartOverlayEffectRandomA(0x5500431D, 0x5501322E);
    r.overlay_cooldown[0] = overlay_frames;
  }
  PlayHitSoundWhenReady(r, light);
  if (Has(r, kPlayerStagger)) r.window_timer = kStaggerWindow;
}

// The meter's crossing of a third of its maximum from above is counted
// once for the stage.
void CountLowMeter(const PlayerRecord& r, int32_t before) {
  // With a maximum of 100 the mark is 33: a fall from 40 to 33 counts, one from 33 to 20 does not,
  // because the earlier value must lie above the mark.
  const int32_t mark = r.meter_max / 3;
  if (r.meter_target <= mark && mark < before) {
    settings::CountStatsStageLowMeter(stage_events::FindStageEventRow(flow::GetStageNumber()));
  }
}

}  // namespace

void UpdatePlayerHits(RecordPtr record) {
  PlayerRecord& r = *record;
  r.flags = r.flags & ~kPlayerStagger;
  const int32_t before = r.meter_target;
  // Read before the decrement, so a timer of 1 still blocks damage in this update and the next one
  // is the first that can hurt.
  const int32_t recovery = r.recovery_timer;
  if (recovery > 0) r.recovery_timer = recovery - 1;
  if (r.window_timer > 0) {
    r.window_timer = r.window_timer - 1;
    // The sum lasts as long as its window, so hits spread too far apart do not add up to a
    // stagger.
    if (r.window_timer == 0) r.window_damage = 0;
  }
  if ((r.play_state & kPlayOut) != 0u || r.state != kPlayingState) return;

  HitTally t;
  TakeContactHit(r, recovery, t);
  if (!StageEventRunning()) TakeModelHit(r, recovery, t);
  if (!StageEventRunning()) TakeActorHit(r, recovery, t);

  // Records without this flag come this far for the source fields and pad requests, but lose no
  // meter here.
  if (!Has(r, kPlayerLocal)) return;
  if (flow::IsGameFlag30() != 0u) t.total = 0;
  if (t.total < 1) return;

  r.flags = r.flags | kPlayerHitThisFrame;
  // The result is not used: when a damage option cancels the hit, the feedback below still runs.
  ApplyPlayerDamage(record, t.total, t.mode);
  ShowHitDirection(r, t);
  if (r.meter_target < 1) {
    ShowDestroyed(r);
  } else {
    ShowHit(r, t.mode);
  }
  r.hit_mode = t.mode;
  CountLowMeter(r, before);
  flow::TriggerTimedEffect(kTimedEffectKind, Frames(*stage::kDisplayLevel));
}

int32_t FindPlayerContactActor(RecordPtr record) {
  PlayerRecord& r = *record;
  GuestStackScratch scratch(sizeof(math::Sphere) + sizeof(be_u32));
  math::Sphere& sphere = *scratch.as<math::Sphere>();
  for (int i = 0; i < 3; ++i) sphere.centre[i] = r.position[i];
  sphere.radius = r.motion_params.words[kBodyRadius];
  // The search writes its first node into the word directly behind the sphere, which is why the
  // scratch block is sized for both.
  const uint32_t first = scratch.address() + sizeof(math::Sphere);
  actors::FindFirstActorByMask(first, actors::kClassPlayer);
  for (uint32_t node = *GuestRecord<be_u32>(first); node != 0u;
       node = actors::FindActorByMask(node, actors::kClassPlayer)) {
    if (actors::TestActorSphereHit(node, scratch.address()) == 0) continue;
    if (r.index == 0) actors::SetActorFlagBits(node, 1);
    r.hit_actor = node;
    const float strength = static_cast<float>(actors::GetActorParamC(node));
    // kHitSoundInterval is added here and also times the hit sound, so changing it alters both.
    // Were the scale 0.01 and the added value 0.5, a strength of 10 with a maximum of 200 would
    // give 20.5, truncated to 20.
    const float damage =
        strength * static_cast<float>(int32_t{r.meter_max}) * *kContactDamageScale + *kHitSoundInterval;
    actors::GetActorLastWorldPosition(node, GuestPtrTo(r.hit_target));
    return core::TruncateSaturating<int32_t>(damage);
  }
  return 0;
}

int32_t ApplyPlayerDamage(RecordPtr record, int32_t amount, int32_t mode) {
  PlayerRecord& r = *record;
  if (amount == 0) return 0;
  if (mode != kHitModeContact) {
    if (settings::OptionByteEightIsThree() != 0u) return 0;
    if (settings::OptionByteEightIsOne() != 0u) amount = amount / 2;
  }
  r.damage_total = AddDamage(r.damage_total, amount);
  r.meter_target = AddDamage(r.meter_target, -int64_t{amount});
  r.window_damage = AddDamage(r.window_damage, amount);
  if (r.meter_target < 0) r.meter_target = 0;
  // A further hit does not extend a running window; its length counts from the first.
  if (r.window_timer < 1) r.window_timer = Frames(*stage::kDisplayLevel);

  const float threshold =
      static_cast<float>(actors::GetActorKindInfo(kStaggerKind)) * actors::ActorPoolValueScale(GuestPtr<be_f32>());
  // With a threshold of 30, hits of 20 and 15 inside one window sum to 35 and stagger. Contacts
  // add to the sum but cannot trigger the stagger themselves. The sum restarts at 0 so the same
  // damage does not count toward the next one.
  if (threshold <= static_cast<float>(int32_t{r.window_damage}) && mode != kHitModeContact) {
    r.recovery_timer = Frames(r.recovery_scale * *kDefaultLevel);
    r.blink_timer = Frames(*math::kOne);
    r.flags = r.flags | kPlayerStagger;
    r.window_damage = 0;
  }
  return 1;
}

}  // namespace korvend::player
