/*
 * Shows one entry's chain count through a state machine whose state and last shown count live in
 * the entry. UpdateChainCounterDisplay takes one state step per call: idle waits for a count of 2,
 * create sets up the plate and digits and runs at once, running follows the record, end starts the
 * closing animations, and vanishing waits for the plate before destroying the objects. The score
 * record is only read here. DrawChainCounter goes by the shown count rather than the record's, so
 * the last number can stay up while the display closes.
 */
#include "game/score/chain_display.h"

#include "game/audio/sound_calls.h"
#include "game/camera/effects/overlay_effect_calls.h"
#include "game/draw/shared_factor.h"
#include "game/player/player_record_queries.h"
#include "game/scene/scene_object.h"
#include "game/score/image_constants_score.h"
#include "game/score/score_objects.h"
#include "generated/default/guest_thread.h"

#include <array>
#include <cstddef>

namespace korvend::score {
namespace {

constexpr uint32_t kLoopDescFlag = 0x10000;
constexpr uint32_t kLateMilestoneCue = 0x100EF;

// A milestone: the count that must have been crossed, the overlay effect's
// three candidates (0: none) and the cue.
struct ChainMilestone {
  uint32_t threshold;
  std::array<int32_t, 3> effects;
  uint32_t cue;
};

constexpr std::array<int32_t, 3> kNoEffect{0, 0, 0};

// The milestone of count `n`; threshold 0 below 10.
ChainMilestone MilestoneOf(uint32_t n) {
  if (n < 10) return {0, kNoEffect, 0};
  if (n < 20) return {10, {0x5501320D, 0x5501320C, 0x5501320E}, 0x10044};
  if (n < 30) return {20, {0x5501430A, 0x55003332, 0x5501321B}, 0x10045};
  if (n < 40) return {30, kNoEffect, 0x1004A};
  if (n < 50) return {40, {0x5501330C, 0x55013210, 0x5501330B}, 0x10040};
  if (n < 60) return {50, kNoEffect, 0x10048};
  if (n < 80) return {60, kNoEffect, 0x10043};
  // Integer division rounds down to the step: 95 gives 95 / 20 * 20 = 80 and 119 gives 100. From
  // 250 on the step is 50, so 275 gives 250.
  if (n < 250) return {n / 20 * 20, kNoEffect, kLateMilestoneCue};
  if (n < 999) return {n / 50 * 50, kNoEffect, kLateMilestoneCue};
  return {999, kNoEffect, kLateMilestoneCue};
}

int TierOf(uint32_t n) { return n < 20 ? 0 : (n < 40 ? 1 : 2); }

scene::SceneHandlePtr Object(ScoreBoardEntry& entry, ChainObject which) {
  return GuestPtrTo(&entry.chain_objects[which]);
}

// Rows are digits and k picks a name within the row: 0 to 3 serve the running display, 4 and 5 the
// ending.
uint32_t DigitName(uint32_t digit, int k) {
  return NameAt(kChainDigitNames, static_cast<size_t>(digit) * kDigitNames + static_cast<size_t>(k));
}

// A fresh description of the display's model, with the loop flag or not.
GuestPtr<scene::SceneObjectDesc> FreshDesc(const GuestStackScratch& scratch, bool loop) {
  return FreshScoreObjectDesc(scratch, kChainDisplayModel, loop ? kLoopDescFlag : 0u);
}

void SetAppearThenLoop(scene::SceneHandlePtr object) {
  scene::SetSceneObjectAnimations(object, NameAt(kAppearPair, 0), NameAt(kAppearPair, 1), NameAt(kLoopPair, 0),
                                  NameAt(kLoopPair, 1));
}

// The remainder drops thousands, so 1234 yields 2, 3, 4; the order matches kDigitObjects.
std::array<uint32_t, 3> DigitsOf(uint32_t n) { return {n / 100u % 10u, n / 10u % 10u, n % 10u}; }

constexpr ChainObject kDigitObjects[3] = {kChainHundreds, kChainTens, kChainOnes};

void CreateDisplay(ScoreBoardEntry& entry) {
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  for (ChainObject which : {kChainPlate, kChainHundreds, kChainTens, kChainOnes}) {
    scene::SetupSceneObject(Object(entry, which), FreshDesc(scratch, true));
  }
  scene::SelectSceneObjectNode(Object(entry, kChainPlate), kChainPlateNode.address());
  SetAppearThenLoop(Object(entry, kChainPlate));
}

void PlayMilestone(uint32_t shown_before, uint32_t n) {
  const ChainMilestone m = MilestoneOf(n);
  // Plays only when this count crossed the threshold: 9 to 12 passes 10 and plays, 12 to 13 does
  // not. A jump from 9 to 25 plays the 20 milestone alone, since just the highest one reached is
  // looked up.
  if (m.threshold == 0u || shown_before >= m.threshold) return;
  if (m.effects[0] != 0) camera::StartOverlayEffectRandomB(m.effects[0], m.effects[1], m.effects[2]);
  audio::PlaySound(m.cue);
}

void ShowCount(ScoreBoardEntry& entry, uint32_t n) {
  const uint32_t shown_before = entry.shown_chain_count;
  entry.shown_chain_count = n;
  PlayMilestone(shown_before, n);
  const size_t tier = static_cast<size_t>(TierOf(n));
  const std::array<uint32_t, 3> digits = DigitsOf(n);
  const size_t layout = n < 10u ? 0 : (n < 100u ? 1 : 2);
  GuestStackScratch point(12);
  be_f32* xyz = point.as<be_f32>();
  for (size_t d = 0; d < 3; ++d) {
    const scene::SceneHandlePtr digit = Object(entry, kDigitObjects[d]);
    // Each layout is a row of three factors, one per digit: 42 uses row 1, so its tens digit takes
    // element 1 * 3 + 1 = 4.
    xyz[0] = (*kChainDigitLayouts)[layout * 3 + d] * *kChainDigitSpacing;
    xyz[1] = 0.0f;
    xyz[2] = 0.0f;
    scene::SetSceneObjectPosition(digit, GuestPtr<be_f32>(point.address()));
    scene::SelectSceneObjectNode(digit, NameAt(kChainDigitTierNodes, tier));
    scene::SetSceneObjectAnimations(digit, DigitName(digits[d], 0), DigitName(digits[d], 1), DigitName(digits[d], 2),
                                    DigitName(digits[d], 3));
  }
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  const scene::SceneHandlePtr flash = Object(entry, kChainFlash);
  // Unlike the plate and digits, which CreateDisplay sets up once, the flash is set up anew for
  // each higher count, with the node of the current tier.
  scene::SetupSceneObject(flash, FreshDesc(scratch, true));
  scene::SelectSceneObjectNode(flash, NameAt(kChainFlashTierNodes, tier));
  SetAppearThenLoop(flash);
}

void RunDisplay(ScoreBoardEntry& entry, const ScoreRecord& r) {
  // Only a higher count is shown. When the record drops to zero the old number stays in
  // shown_chain_count, where EndDisplay takes its digits from.
  if (r.chain_count > entry.shown_chain_count) ShowCount(entry, r.chain_count);
  const float timer = r.chain_timer;
  const float alpha = timer >= *kChainFadeThreshold ? float{*kScoreFullAlpha} : timer * *kChainFadeFactor;
  for (ChainObject digit : kDigitObjects) scene::SetSceneObjectAlpha(Object(entry, digit), alpha);
  if (r.chain_count == 0u) entry.chain_state = kChainEnd;
}

void EndDisplay(ScoreBoardEntry& entry) {
  const std::array<uint32_t, 3> digits = DigitsOf(entry.shown_chain_count);
  for (size_t d = 0; d < 3; ++d) {
    scene::SetSceneObjectAnimation(Object(entry, kDigitObjects[d]), DigitName(digits[d], 4), DigitName(digits[d], 5));
  }
  SetAnimationPair(Object(entry, kChainPlate), kVanishPair);
  SetAnimationPair(Object(entry, kChainFlash), kVanishPair);
  for (ChainObject which : {kChainHundreds, kChainTens, kChainOnes, kChainPlate}) {
    scene::SetSceneObjectLoop(Object(entry, which), 0);
  }
  for (ChainObject digit : kDigitObjects) scene::SetSceneObjectAlpha(Object(entry, digit), *kScoreFullAlpha);
  GuestStackScratch scratch(sizeof(scene::SceneObjectDesc));
  scene::SetupSceneObject(Object(entry, kChainResult), FreshDesc(scratch, false));
  scene::SelectSceneObjectNode(Object(entry, kChainResult), kChainResultNode.address());
  audio::PlaySound(kChainEndCue);
  entry.chain_state = kChainVanishing;
}

void TearDown(ScoreBoardEntry& entry) {
  // The plate alone decides when the closing is over; until then each update returns here and a
  // new chain has to wait.
  if (scene::IsSceneObjectAnimationDone(Object(entry, kChainPlate)) == 0) return;
  for (ChainObject which : {kChainPlate, kChainHundreds, kChainTens, kChainOnes, kChainFlash, kChainResult}) {
    scene::DestroySceneObject(Object(entry, which));
  }
  // Cleared so that DrawChainCounter stops drawing and the next chain's count of 2 is again higher
  // than the shown one.
  entry.shown_chain_count = 0;
  entry.chain_state = kChainIdle;
}

}  // namespace

void UpdateChainCounterDisplay(ScoreBoardEntryPtr e) {
  ScoreBoardEntry& entry = *e;
  if (!entry.record) return;
  const ScoreRecord& r = *entry.record;
  switch (entry.chain_state.get()) {
    case kChainIdle:
      if (r.chain_count >= 2u) entry.chain_state = kChainCreate;
      break;
    case kChainCreate:
      CreateDisplay(entry);
      entry.chain_state = kChainRunning;
      // Run in the same update, so a count still above zero gives the digits their positions,
      // nodes and animations before the advance below.
      RunDisplay(entry, r);
      break;
    case kChainRunning:
      RunDisplay(entry, r);
      break;
    case kChainEnd:
      EndDisplay(entry);
      break;
    case kChainVanishing:
      TearDown(entry);
      break;
    default:
      break;
  }
  for (ChainObject which : {kChainFlash, kChainPlate, kChainHundreds, kChainTens, kChainOnes, kChainResult}) {
    scene::AdvanceSceneObjectAnimation(Object(entry, which));
  }
}

void DrawChainCounter(ScoreBoardEntryPtr e) {
  ScoreBoardEntry& entry = *e;
  const uint32_t shown = entry.shown_chain_count;
  if (player::PlayerGetCountUnlessOption() >= 1 || shown == 0u) return;
  scene::DrawSceneObject(Object(entry, kChainResult));
  scene::DrawSceneObject(Object(entry, kChainPlate));
  // Leading zeros are hidden by the size of the count, not by the digit: 105 still draws its
  // middle 0.
  if (shown >= 100u) scene::DrawSceneObject(Object(entry, kChainHundreds));
  if (shown >= 10u) scene::DrawSceneObject(Object(entry, kChainTens));
  scene::DrawSceneObject(Object(entry, kChainOnes));
  scene::DrawSceneObject(Object(entry, kChainFlash));
  // Done after drawing, so the factor applies to a later draw; RunDisplay sets the digits' alpha
  // over it while the chain runs.
  for (ChainObject which : {kChainFlash, kChainPlate, kChainHundreds, kChainTens, kChainOnes, kChainResult}) {
    scene::SetSceneObjectAlpha(Object(entry, which), draw::GetSharedFactor());
  }
}

}  // namespace korvend::score
