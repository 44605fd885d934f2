#include "game/score/chain_timer.h"

#include "game/player/player_record_queries.h"
#include "game/score/image_constants_score.h"
#include "game/settings/option_predicates.h"
#include "game/settings/play_stats.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/tasks/game_clock.h"

namespace korvend::score {
namespace {

// The timer holds while the player's top flag is up outside a stage-event
// transition, in the special mode or with the option that holds chains.
bool TimerHeld() {
  return player::PlayerTestTopFlag() != 0u && stage_events::IsStageEventTransitionRunning() == 0u &&
         (player::PlayerGetStatusFlag() != 0u || settings::OptionByteTwelveIsTwo() != 0u);
}

}  // namespace

void UpdateChainTimer(ScoreBoardEntryPtr entry) {
  if (!entry->record) return;
  ScoreRecord& r = *entry->record;
  if (r.chain_count >= 2u && r.best_chain < r.chain_count) r.best_chain = r.chain_count.get();
  if (!TimerHeld()) {
    float rate = tasks::GetGameClockRate();
    if (settings::OptionByteTwelveIsOne() != 0u) rate = rate * *kSlowChainFactor;
    r.chain_timer = r.chain_timer - rate;
  }
  if (r.chain_timer <= *kChainTimerFloor) {
    if (r.chain_count != 0u) settings::IncrementRunBucket(static_cast<int32_t>(r.chain_count.get()));
    r.chain_timer = *kChainTimerFloor;
    r.chain_count = 0;
  }
}

}  // namespace korvend::score
