/*
 * Runs the continue countdown of a record that is out, as a small state machine keyed on
 * result_mode and stepped once per call. The normal path is entry, delay, running, and then either
 * continue or give up. RunCountdown does not restart play itself: it raises a request flag, and
 * Continue runs once result_mode reads kCountdownContinue. The hold flag can park the delay,
 * continue and give-up states, which then try again on each later call.
 */
#include "game/player/player_continue_countdown.h"

#include "game/audio/sound_calls.h"
#include "game/flow/game_sequence_task.h"
#include "game/flow/game_state.h"
#include "game/player/image_constants_player_motion.h"
#include "game/player/player_reticle.h"
#include "game/player/player_resets.h"
#include "game/player/player_stage_preparation.h"
#include "game/roster/roster.h"
#include "game/score/record_counts.h"
#include "game/settings/play_stats.h"
#include "game/settings/remaining_count.h"
#include "game/settings/stage_low_meter.h"
#include "game/stage/image_constants_stage_director.h"
#include "game/stage_events/stage_event_table.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/menu_input.h"
#include "game/tasks/pad_input.h"

namespace korvend::player {
namespace {

constexpr uint32_t kHold = kPlayerPairFlag;  // while set, the count neither starts nor ends
constexpr uint32_t kSelectGiveUp = 0x40;
constexpr uint32_t kSelectContinue = 0x80;
constexpr uint32_t kConfirmButtons = 0x300;
constexpr uint32_t kQuietContinue = 0x1;
constexpr uint32_t kGiveUpPressMask = 0x22000;
constexpr uint32_t kContinuePressMask = 0x88000;
constexpr int32_t kChoiceContinue = 0;
constexpr int32_t kChoiceGiveUp = 1;
constexpr int32_t kLastTickedUnit = 3;
constexpr int32_t kPlayStep = 8;
constexpr int32_t kRestartStep = 9;
constexpr int32_t kContinueStep = 10;
constexpr int32_t kGameOverStep = 11;
constexpr uint32_t kContinuedPlay = 0x21;
constexpr uint32_t kRosterGameOver = 0x100;
constexpr uint32_t kTickSound = 0x1000F;
constexpr uint32_t kCursorSound = 0x10016;
constexpr uint32_t kGiveUpSound = 0x10085;
constexpr uint32_t kContinueSound = 0x10086;
constexpr uint32_t kRefusedSound = 0x100ED;
constexpr uint32_t kContinueOperation = 1;

int32_t Frames(float seconds) { return tasks::ScaleByFrameFactorToInt(seconds); }
int32_t StageRow() { return stage_events::FindStageEventRow(flow::GetStageNumber()); }
bool Held(const PlayerRecord& r) { return (r.flags & kHold) != 0u; }
bool ContinueAllowed() { return settings::IsQueryResultTwo(static_cast<uint32_t>(-1), kContinueOperation) != 0u; }

void GiveUp(PlayerRecord& r) {
  r.result_mode = kCountdownGiveUp;
  audio::PlaySound(kGiveUpSound);
}

// One frame of the count; a tick for each of its last whole units.
void Count(PlayerRecord& r) {
  // The sound depends on crossing a unit boundary, so the old count is kept for the comparison.
  // With a unit of 60, 240 to 239 goes from 4 to 3 and ticks, while 300 to 299 goes from 5 to 4
  // and stays silent.
  const int32_t old = r.continue_count;
  int32_t count = old - 1;
  if (count < 1) count = 0;
  r.continue_count = count;
  int32_t unit = Frames(*stage::kDisplayLevel);
  // Keeps the divisions below from dividing by zero when the scaled unit rounds down to nothing.
  if (unit < 1) unit = 1;
  if (count / unit != old / unit && count / unit <= kLastTickedUnit) audio::PlaySound(kTickSound);
}

// Give up is tested first and continue second, so continue wins when both are pressed in one
// frame. The sound compares the final choice with the previous one and is silent if nothing
// changed.
void MoveCursor(PlayerRecord& r, uint32_t buttons) {
  const int32_t previous = r.continue_choice;
  if (tasks::FindButtonPress(kGiveUpPressMask, 0) >= 0 || (buttons & kSelectGiveUp) != 0u) {
    r.continue_choice = kChoiceGiveUp;
  }
  if (tasks::FindButtonPress(kContinuePressMask, 0) >= 0 || (buttons & kSelectContinue) != 0u) {
    r.continue_choice = kChoiceContinue;
  }
  if (r.continue_choice != previous) audio::PlaySound(kCursorSound);
}

void RunCountdown(PlayerRecord& r) {
  // Tested before the decrement, so the call that takes the count from 1 to 0 still reads the
  // buttons. Give up by timeout follows on the next call.
  if (r.continue_count <= 0) {
    GiveUp(r);
    return;
  }
  const uint32_t buttons = tasks::PadStateSlot(0)->held;
  Count(r);
  MoveCursor(r, buttons);
  if (tasks::FindConfirmPress() >= 0 || (buttons & kConfirmButtons) != 0u) {
    if (r.continue_choice == kChoiceGiveUp) {
      GiveUp(r);
    } else if (r.continue_choice == kChoiceContinue) {
      // The request is raised whether or not continuing is allowed; the check here selects just
      // the sound.
      r.flags = r.flags | kPlayerContinueRequest;
      audio::PlaySound(ContinueAllowed() ? kContinueSound : kRefusedSound);
    }
    // Leaving here keeps the quiet path below from handling the same frame twice.
    return;
  }
  // Works like a confirm on continue, except that a refusal makes no sound.
  if ((buttons & kQuietContinue) != 0u && r.continue_choice == kChoiceContinue) {
    r.flags = r.flags | kPlayerContinueRequest;
    if (ContinueAllowed()) audio::PlaySound(kContinueSound);
  }
}

void Continue(RecordPtr record) {
  PlayerRecord& r = *record;
  flow::RequestGameStep(kPlayStep);
  PreparePlayerRecordForStage(record);
  CreatePlayerMainObject(record);
  // This value has bit 0x2 clear, so the next update leaves at its play-state test.
  r.play_state = kContinuedPlay;
  settings::CountStatsStageContinue(StageRow());
  RecordPlayerPlayTime(record);
  score::CountRecordStat9(r.index);
}

void EndGame(PlayerRecord& r) {
  r.play_state = kPlayOver;
  flow::RequestGameStep(kGameOverStep);
  settings::CountStatsStageExpiry(StageRow());
  roster::RosterSetFlags(kRosterGameOver);
}

}  // namespace

void UpdateContinueCountdown(RecordPtr record) {
  PlayerRecord& r = *record;
  // Cleared before any early return, so a request lasts from the call that raised it until the
  // next one.
  r.flags = r.flags & ~kPlayerContinueRequest;
  if ((r.play_state & kPlayOut) == 0u) return;
  const int32_t mode = r.result_mode;
  // Entry, delay and running can be diverted to this mode; a continue or give-up already chosen is
  // left to finish.
  if (mode != kCountdownContinue && mode != kCountdownGiveUp && mode != kCountdownFlag30 && flow::IsGameFlag30() != 0u) {
    r.result_mode = kCountdownFlag30;
  }
  // Falls into the switch in the same call, so a zero delay with no hold starts the count at once.
  if (r.result_mode == kCountdownEntry) {
    settings::SetCurrentStage(StageRow());
    r.continue_delay = Frames(*kContinueDelay);
    r.result_mode = kCountdownDelay;
  }
  switch (r.result_mode) {
    case kCountdownDelay:
      // A hold blocks the transition but not the delay, which keeps falling at the end of the
      // function.
      if (r.continue_delay > 0 || Held(r)) break;
      r.continue_count = Frames(*kContinueTime);
      r.continue_delay = Frames(*kContinueDelay);
      r.result_mode = kCountdownRunning;
      RunCountdown(r);
      break;
    case kCountdownRunning:
      RunCountdown(r);
      break;
    case kCountdownContinue:
      if (!Held(r)) Continue(record);
      break;
    case kCountdownGiveUp:
      if (!Held(r)) EndGame(r);
      break;
    case kCountdownFlag30:
      // The step test stops the request from being repeated once the game has left the continue
      // step.
      if (flow::GetGameStep() == kContinueStep) flow::RequestGameStep(kRestartStep);
      break;
    default:
      break;
  }
  if (r.continue_delay > 0) r.continue_delay = r.continue_delay - 1;
}

}  // namespace korvend::player
