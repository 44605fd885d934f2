/*
 * Sets up the two forms of the ranking display and runs the show's timed script. Both setups fill
 * the same VariantDisplayWork with a countdown, a highlighted entry and a range of rows, then call
 * BuildScoreRows; two_player_table must be set before either. RunRankingShowScript then runs once
 * per frame: Step compares the countdown with fixed marks and moves the phase on by at most one,
 * and UpdateScoreRows follows. The countdown is only read by the script, never lowered by it.
 */
#include "game/figures/rankings/ranking_views.h"

#include "game/audio/sound_calls.h"
#include "game/figures/activities/image_constants_markers.h"
#include "game/figures/rankings/image_constants_rankings.h"
#include "game/figures/rankings/score_rows.h"
#include "game/figures/rankings/variant_display_work.h"
#include "game/flow/timed_effects.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_records.h"
#include "game/scene/scene_object.h"
#include "game/score/record_accessors.h"
#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"

#include <cmath>
#include <cstddef>

namespace korvend::figures {
namespace {

constexpr int32_t kOnePlayerLayerMode = 58;
constexpr int32_t kTwoPlayerLayerMode = 59;
constexpr int32_t kShowHighlight = 19;
constexpr int32_t kShowFirstRow = 15;
constexpr int32_t kShowLastRow = 19;
constexpr int32_t kRevealEffectKind = 3;
constexpr int32_t kRevealEffectFrames = 1;
// Scrolling continues while the first row is at least 4, so the last shift leaves row 3 on top and
// the first three places unseen until their reveals.
constexpr int32_t kShiftFloor = 4;

VariantDisplayWork& Work(uint32_t work) { return *GuestRecord<VariantDisplayWork>(work); }

// Turns a field offset within RankingObjectNodes into the guest address of that node name.
uint32_t ObjectNode(size_t offset) { return kRankingObjectNodes.address() + static_cast<uint32_t>(offset); }

void SetUpObject(uint32_t work, int32_t k, bool looping, float layer, uint32_t node) {
  SetUpRankingObject(scene::SceneHandlePtr(DisplayObjectHandle(work, k)), kRankingFigureModel, node, layer, looping);
}

void Animate(uint32_t work, int32_t k) {
  const std::array<be_u32, 4>& a = *kRankingObjectAnims;
  scene::SetSceneObjectAnimations(scene::SceneHandlePtr(DisplayObjectHandle(work, k)), a[0].get(), a[1].get(),
                                  a[2].get(), a[3].get());
}

// Objects 2 and 3 are common to both displays; only the rank view adds 0 and 1, which do not loop.
void SetUpShowObjects(uint32_t work, float layer, uint32_t board, uint32_t table) {
  SetUpObject(work, 2, true, layer, board);
  SetUpObject(work, 3, true, layer, table);
  Animate(work, 2);
  Animate(work, 3);
}

// Shows one place alone.
void Reveal(uint32_t work, int32_t place, uint32_t cue) {
  VariantDisplayWork& w = Work(work);
  // Equal bounds build a single row. Nothing is released here: the phase before each reveal has
  // already released the old rows.
  w.first_row = place;
  w.last_row = place;
  BuildScoreRows(work);
  audio::PlaySound(cue);
}

// Fades by `step` per frame; answers whether the fade reached zero.
bool FadeOut(VariantDisplayWork& w, float step) {
  w.fade = w.fade.get() - step;
  if (w.fade.get() > math::kZero->get()) return false;
  // Clamped so that the fade ends at exactly zero, never below; the row opacity is computed from
  // it.
  w.fade = math::kZero->get();
  return true;
}
// Same as FadeOut, but the step is a double and the subtraction is done in double before narrowing
// to float.
bool FadeOutB(VariantDisplayWork& w) {
  w.fade = static_cast<float>(static_cast<double>(w.fade.get()) - kVariantFadeStepB->get());
  if (w.fade.get() > math::kZero->get()) return false;
  w.fade = math::kZero->get();
  return true;
}

// Adds 4 per frame until the rounded pitch of 112 is reached, then moves the row window back by
// one place and restarts the offset at zero. Starting from rows 15 to 19, twelve shifts of 28
// frames end at rows 3 to 7 after 336 frames; from then on the offset stays 0.
void Scroll(uint32_t work) {
  VariantDisplayWork& w = Work(work);
  if (w.first_row.get() >= kShiftFloor) w.scroll = w.scroll.get() + kVariantScrollSpeed->get();
  if (w.scroll.get() < std::ceil(kVariantRowStepD->get())) return;
  w.scroll_steps = w.scroll_steps.get() + 1;
  w.first_row = w.first_row.get() - 1;
  w.scroll = math::kZero->get();
  w.last_row = w.last_row.get() - 1;
  // The old rows are released before the new range is built into the same slots.
  ReleaseScoreRows(work);
  BuildScoreRows(work);
}

// One step of the script; answers whether the phase advances.
bool Step(uint32_t work) {
  VariantDisplayWork& w = Work(work);
  const int32_t c = w.countdown.get();
  switch (w.phase.get()) {
    case 0:
      // An exact match, as in phase 1: the countdown must pass through this value on a frame when
      // the script runs, or the phase never advances.
      return c == 2680;
    case 1:
      Scroll(work);
      return c == 1900;
    case 2:
      return FadeOut(w, kVariantFadeStepA->get());
    case 3:
    // Between two displays the rows are released and the fade goes back to 1, so that the next
    // rows do not start invisible.
    case 6:
    case 9:
    case 12:
      ReleaseScoreRows(work);
      w.fade = math::kOne->get();
      return true;
    case 4:
      if (c > 1800) return false;
      Reveal(work, 2, kCueRevealThird);
      return true;
    case 5:
      // Triggered again on each frame of the phase, before the countdown test, so it runs through
      // both the wait and the fade.
      flow::TriggerChannelTwoEffect(kRevealEffectKind, 5, kRevealEffectFrames);
      // The short circuit leaves the fade untouched until the countdown is down to 1600.
      return c <= 1600 && FadeOutB(w);
    case 7:
      if (c > 1560) return false;
      Reveal(work, 1, kCueRevealSecond);
      return true;
    case 8:
      flow::TriggerChannelTwoEffect(kRevealEffectKind, 3, kRevealEffectFrames);
      return c <= 1240 && FadeOut(w, kVariantFadeStepA->get());
    case 10:
      if (c > 1200) return false;
      Reveal(work, 0, kCueRevealFirst);
      return true;
    case 11:
      flow::TriggerChannelTwoEffect(kRevealEffectKind, 6, kRevealEffectFrames);
      return c <= 640 && FadeOut(w, kVariantFadeStepA->get());
    case 13:
      if (c > 400) return false;
      w.first_row = 0;
      w.last_row = kScoreRowCount - 1;
      BuildScoreRows(work);
      audio::PlaySound(kCueTopFive);
      return true;
    default:
      return false;
  }
}

}  // namespace

// Guest address of objects[k]; k is not checked, so callers must keep to 0..3.
uint32_t DisplayObjectHandle(uint32_t work, int32_t k) {
  return work + static_cast<uint32_t>(offsetof(VariantDisplayWork, objects)) +
         static_cast<uint32_t>(k) * static_cast<uint32_t>(sizeof(DisplayObject));
}

void SetUpPlayerRankView(uint32_t work) {
  VariantDisplayWork& w = Work(work);
  w.countdown = kRankViewFrames;
  w.highlight_entry = score::GetPlayerBlockValue(player::PlayerGetId());
  const float layer = kRankViewObjectLayer->get();
  SetUpObject(work, 0, false, layer, ObjectNode(offsetof(RankingObjectNodes, a)));
  SetUpObject(work, 1, false, layer, ObjectNode(offsetof(RankingObjectNodes, b)));
  SetUpShowObjects(work, layer, ObjectNode(offsetof(RankingObjectNodes, c)),
                   ObjectNode(w.two_player_table.get() == 0 ? offsetof(RankingObjectNodes, d)
                                                            : offsetof(RankingObjectNodes, e)));
  // Two places either side of the player: entry 7 gives rows 5 to 9. The range is not clamped
  // here, so entry 0 gives -2 to 2.
  w.first_row = w.highlight_entry.get() - 2;
  w.last_row = w.highlight_entry.get() + 2;
  BuildScoreRows(work);
  audio::PlaySound(kCueRankViewOpen);
}

// Sets phase, countdown and rows but neither fade nor scroll, which the work must already hold at
// their starting values.
void SetUpRankingShow(uint32_t work) {
  VariantDisplayWork& w = Work(work);
  w.countdown = kRankingShowFrames;
  w.highlight_entry = kShowHighlight;
  const bool two = w.two_player_table.get() != 0;
  stage::SetSceneLayerMode(two ? kTwoPlayerLayerMode : kOnePlayerLayerMode);
  stage::SetSceneLayerOptionFlag(0);
  SetUpShowObjects(work, kPanelBankD->get(), kVariantStageNode.address(),
                   kVariantStageTableNodes.address() + (two ? sizeof(RankingName) : 0u));
  w.first_row = kShowFirstRow;
  w.last_row = kShowLastRow;
  w.phase = 0;
  BuildScoreRows(work);
}

void RunRankingShowScript(uint32_t work) {
  scene::AdvanceSceneObjectAnimation(scene::SceneHandlePtr(DisplayObjectHandle(work, 2)));
  scene::AdvanceSceneObjectAnimation(scene::SceneHandlePtr(DisplayObjectHandle(work, 3)));
  VariantDisplayWork& w = Work(work);
  // Phase 14 is the end: the script stops there, while the rows and the two objects keep being
  // updated.
  if (w.phase.get() >= 0 && w.phase.get() < kRankingShowLastPhase && Step(work)) w.phase = w.phase.get() + 1;
  UpdateScoreRows(work);
}

}  // namespace korvend::figures
