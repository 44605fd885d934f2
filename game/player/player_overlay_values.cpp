/*
 * Ends the player's play once the lives are gone and chooses what the game does next. The first
 * check passes only a record that is in play, neither out nor over, with count_a at zero or below,
 * and setting kPlayOut then keeps later frames from repeating the work. Game flag 30 is tested
 * first, then the front-end mode, then the settings query.
 */
#include "game/player/player_overlay_values.h"

#include "game/flow/game_sequence_task.h"
#include "game/flow/game_state.h"
#include "game/score/record_accessors.h"
#include "game/settings/remaining_count.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/game_overlay.h"

namespace korvend::player {
namespace {

constexpr int32_t kResultModeStageEnd = 5;
constexpr int32_t kResultModeContinue = 0;
constexpr int32_t kOverlayFrontEndMode = 1;
constexpr int32_t kContinueStep = 10;
constexpr int32_t kGameOverStep = 11;
constexpr uint32_t kNoValue = 0xFFFFFFFFu;

// Keeps the bit pattern, so a value of -1 becomes the same word as kNoValue.
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

// The overlay's entry for the stage and its nine values.
void FillOverlay(const PlayerRecord& r) {
  const int32_t index = r.index;
  const int32_t run_tally = score::GetScoreBoardStatA(index);
  const int32_t run_score = score::GetScoreBoardScoreTens(index);
  const int32_t branch = stage_events::GetStageEventWordA();
  const int32_t slot = flow::GetGameValueC();
  ui::GameOverlaySetEntry(slot, branch, U(run_score), U(run_tally));
  const int32_t frames = stage_events::GetStageEventWordC();
  const int32_t best_chain = score::GetScoreBoardStatC(index);
  const int32_t total_tally = score::GetScoreBoardStatB(index);
  const int32_t total_score = score::GetPlayerBlockTens(index);
  ui::GameOverlaySetValues(U(r.type), U(r.variant), U(total_score), U(total_tally), U(best_chain), U(frames), kNoValue,
                           kNoValue, kNoValue);
}

}  // namespace

void PushPlayerOverlayValues(RecordPtr record) {
  PlayerRecord& r = *record;
  if ((r.play_state & kPlayInPlay) == 0u || (r.play_state & (kPlayOut | kPlayOver)) != 0u || r.count_a > 0) return;
  r.play_state = r.play_state | kPlayOut;
  if (flow::IsGameFlag30() != 0u) {
    // This branch records the result mode but requests no game step itself.
    r.result_mode = kResultModeStageEnd;
    return;
  }
  if (ui::GetFrontEndMode() == kOverlayFrontEndMode) {
    // An assignment, not an OR: the bits set before are dropped, and kPlayOver alone keeps the
    // check at the top closed.
    r.play_state = kPlayOver;
    FillOverlay(r);
    flow::RequestGameStep(kGameOverStep);
    return;
  }
  if (settings::IsQueryResultTwo(static_cast<uint32_t>(-1), 1) != 0u) {
    // Here kPlayInPlay and kPlayOut both stay set, so nothing more happens for this record while
    // kPlayOut remains.
    r.result_mode = kResultModeContinue;
    flow::RequestGameStep(kContinueStep);
  } else {
    r.play_state = kPlayOver;
    flow::RequestGameStep(kGameOverStep);
  }
}

}  // namespace korvend::player
