/*
 * Carries the game from a finished event to the next one, spread over many updates.
 * transition_step in the status is the position: 1 to 3 prepare and wait for the pool, 4 and 11
 * settle the choice, 5 to 10 pick the stage, fade, run detours, synchronise the roster and commit.
 * RunStep falls through from one step to the next while nothing has to wait, and returns where
 * something does, so the next update resumes at the stored step. Commit zeroes next_row and
 * transition_step, which makes later calls idle.
 */
#include "game/stage_events/event_transition.h"

#include "game/flow/game_sequence_task.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/object_pool/ground/pool_accessors.h"
#include "game/roster/roster.h"
#include "game/score/player_scores.h"
#include "game/score/record_accessors.h"
#include "game/score/record_counts.h"
#include "game/services/event_commit_notice.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_table.h"
#include "game/stage_events/stage_progress_block.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/choice_prompt_calls.h"
#include "game/ui/front_end_mode.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::stage_events {
namespace {

constexpr int32_t kFrontEndModeLink = 3;
constexpr int32_t kResultShowDone = 3;
constexpr int32_t kLastStep = 11;
constexpr int32_t kCurrentEntry = -1;
constexpr uint32_t kRosterTransition = 0x40000;
constexpr uint32_t kRosterEventAhead = 0x10000;
constexpr uint32_t kRosterEventDone = 0x80000;
constexpr uint32_t kRosterSynchronising = 0x8000000;
// Contains kRosterSynchronising and kRosterEventDone as well as 0x20000, so the commit also drops
// the two flags that step 9 tests.
constexpr uint32_t kRosterCommitCleared = 0x80a0000;
constexpr int32_t kRosterSyncCountdown = 5;
constexpr uint32_t kDetourBits = kStageEventRowFirstDetour | kStageEventRowSecondDetour;
// The level settings from which rows 0x2 and 0x4 take stage id 1.
constexpr int32_t kLevelFourSetting = 4;
constexpr int32_t kLevelFiveSetting = 5;
constexpr int32_t kMenuRestart = 0;
constexpr int32_t kMenuStepTwo = 1;
constexpr int32_t kMenuReset = 2;
constexpr int32_t kMenuGameStep = 2;

StageEventStatus& S() { return *gStageEventStatus; }
void Set(StageEventStatus& s, uint32_t bits) { s.flags = s.flags | bits; }
void Clear(StageEventStatus& s, uint32_t bits) { s.flags = s.flags & ~bits; }
bool Has(const StageEventStatus& s, uint32_t bits) { return (s.flags & bits) != 0u; }
bool LinkMode() { return ui::GetFrontEndMode() == kFrontEndModeLink; }

// An address without a row gives 0, which reads as a row with no choice rule and no detour.
uint32_t RowWord(uint32_t address) {
  const StageEventRow* row = StageEventRowAt(address);
  return row == nullptr ? 0u : row->word0.get();
}

// Choice 0 takes stage, 1 takes variant_stage and 2 takes word12. Without a row the answer is -1
// whatever the choice; with a row, a choice of 7 is logged and taken as 0.
int32_t StageOfChoice(uint32_t address, int32_t choice) {
  const StageEventRow* row = StageEventRowAt(address);
  if (row == nullptr) return -1;
  if (choice < 0 || choice > 2) {
    VELA_LOG("stage_events", spdlog::level::warn, "RunStageEventTransition: choice {} outside 0..2, stage id 0 taken",
             choice);
    choice = 0;
  }
  const int32_t ids[3] = {row->stage.get(), row->variant_stage.get(), static_cast<int32_t>(row->word12.get())};
  return ids[choice];
}

void BeginTransition(StageEventStatus& s) {
  score::ResetScoreBoardTimer();
  s.current_row_word = RowWord(s.current_row);
  // next_row_word is a working copy: later steps strike bits from it as they are dealt with, while
  // the table's row keeps them. Code that needs the row's own detour bits after step 7 must
  // therefore call RowWord again, as SynchroniseRoster and Commit do.
  s.next_row_word = RowWord(s.next_row);
  if ((s.next_row_word & kStageEventRowFirstDetour) != 0u) {
    Set(s, StageEventFlag::DetourAhead);
  } else {
    Clear(s, StageEventFlag::DetourAhead);
  }
  s.transition_byte = 0;
  // A ChoiceMade flag left from the last transition would let step 11 pass without a new choice.
  Clear(s, StageEventFlag::ChoiceShown | StageEventFlag::ChoiceMade);
  roster::RosterClearFlags(kRosterTransition);
}

// Step 4 outside front-end mode 3: the next step, or 4 while the choice
// display waits for the result show.
int32_t ChooseByRow(StageEventStatus& s) {
  const uint32_t word = s.next_row_word;
  if ((word & kStageEventRowChoose) != 0u) {
    if (s.result_show_state != kResultShowDone) return 4;
    Set(s, StageEventFlag::ChoiceShown);
    // With ChoiceMade cleared, step 11 holds the transition until the player's choice sets it.
    Clear(s, StageEventFlag::ChoiceMade);
    s.prompt_step = 0;
    return 11;
  }
  if ((word & (kStageEventRowLevelFour | kStageEventRowLevelFive | kStageEventRowRandomA | kStageEventRowRandomB)) ==
      0u) {
    // This is also the second pass after step 11 has struck the choice bits; ChoiceMade then
    // protects the choice just made from being reset to 0.
    if ((word & kStageEventRowKeepChoice) == 0u && !Has(s, StageEventFlag::ChoiceMade)) s.choice = 0;
    return 5;
  }
  // The rules are tried in a fixed order, so a row with both level bits follows the first. At
  // level setting 4 a LevelFour row gives choice 1 and a LevelFive row gives 0.
  if ((word & kStageEventRowLevelFour) != 0u) {
    s.choice = flow::GetGameLevelSetting() >= kLevelFourSetting ? 1 : 0;
  } else if ((word & kStageEventRowLevelFive) != 0u) {
    s.choice = flow::GetGameLevelSetting() >= kLevelFiveSetting ? 1 : 0;
  } else {
    s.choice = math::RandomIntRange(0, 1);
  }
  Set(s, StageEventFlag::ChoiceMade);
  return 11;
}

void ChooseStage(StageEventStatus& s) {
  if (!LinkMode()) {
    s.transition_step = ChooseByRow(s);
    return;
  }
  // With the detour bits struck here, step 7 goes through without leaving the running mode.
  s.next_row_word = s.next_row_word & ~kDetourBits;
  // The request is cleared before the restart so that it acts once, and it takes precedence over
  // the menu's answer.
  if (s.rewind_request != 0) {
    s.rewind_request = 0;
    RestartStageEventLevel();
  } else {
    ApplyTransitionMenuResult();
  }
}

// Adds one frame's share to the fade and answers true only when it is full and the task 11 state
// byte is set. With a unit of 1 and n of 4, the level goes 0.25, 0.5, 0.75, 1; the clamp then
// holds it at 1 while the byte is awaited. If n is 0 or less the whole unit is added at once,
// which avoids the division.
bool Fade(StageEventStatus& s) {
  Set(s, StageEventFlag::Fading);
  const float unit = *math::kOne;
  const int32_t n = tasks::ScaleByFrameFactorToInt(unit);
  const float step = n > 0 ? unit / static_cast<float>(n) : unit;
  s.fade_level = std::clamp(s.fade_level + step, static_cast<float>(*math::kZero), unit);
  return s.fade_level >= unit && object_pool::GetTask11StateByte() != 0u;
}

// Step 7: 1 when no detour is left.
bool RunDetours(StageEventStatus& s) {
  if (s.result_show_state != kResultShowDone) return false;
  if ((s.next_row_word & kStageEventRowFirstDetour) != 0u) {
    // The bit is struck before the mode changes, so when the running mode comes back to step 7 it
    // moves on to the second detour or to step 8 instead of entering this one again.
    s.next_row_word = s.next_row_word & ~kStageEventRowFirstDetour;
    s.mode = StageEventMode::Clear;
    return false;
  }
  if ((s.next_row_word & kStageEventRowSecondDetour) != 0u) {
    s.next_row_word = s.next_row_word & ~kDetourBits;
    s.mode = StageEventMode::Interlude;
    return false;
  }
  return true;
}

// Step 9: 1 when the roster lets the commit come.
bool SynchroniseRoster(const StageEventStatus& s) {
  // A deadline of -1 lets step 10 pass at once. With the gate open, no detour on the row and the
  // done flag set, the deadline becomes 5: if the synchronising flag is still set, step 10 waits
  // for it to run down to 0; if not, step 9 is repeated on the next update.
  roster::RosterSetDeadline(-1);
  if (flow::CheckRosterGateA() != 0u && (RowWord(s.next_row) & kDetourBits) == 0u) {
    roster::RosterSetDeadline(kRosterSyncCountdown);
    const bool done = roster::RosterHasFlags(kRosterEventDone) != 0u;
    if (done && roster::RosterHasFlags(kRosterSynchronising) == 0u) return false;
    if (!done) roster::RosterSetDeadline(-1);
  }
  return true;
}

void Commit(StageEventStatus& s) {
  // Has to come before next_row is zeroed below, since it reads the detour bits from that row.
  object_pool::SetTask11ModeBytes(0, (RowWord(s.next_row) & kDetourBits) != 0u ? 1u : 0u);
  s.current_row = s.next_row;
  s.stage = s.next_stage;
  s.next_row = 0u;
  s.next_row_word = 0u;
  const int32_t row = flow::GetGameValueC() + 1;
  flow::SetGameValueC(row);
  // RunStageEventTransition reloads stage from this number on every call, so without this line the
  // new stage would be lost on the next update.
  flow::SetStageNumber(s.stage);
  flow::SetStageRow(FindStageEventRow(s.stage));
  Clear(s, StageEventFlag::Fading | StageEventFlag::DetourAhead);
  // While Committed is set RunStageEventScript returns early, so the script steps reset below do
  // not start playing yet.
  Set(s, StageEventFlag::EventClock | StageEventFlag::Committed);
  if (row >= 0 && row < kProgressRowCount) {
    StageProgressBlock::Row& entry = s.progress.rows[static_cast<size_t>(row)];
    entry.stage = static_cast<uint8_t>(flow::GetStageNumber());
    entry.flags = kProgressVisited;
  } else {
    VELA_LOG("stage_events", spdlog::level::warn, "RunStageEventTransition: event row {} outside the progress block",
             row);
  }
  // The next stage's script starts from its first step.
  s.script_step = 0;
  // Step 0 lies outside the 1 to 4 that RunIntroMessages handles, so the intro stays off until it
  // is armed.
  s.intro_message_step = 0;
  s.banner_state = 1;
  score::ResetScoreBoardEventFields(kCurrentEntry);
  Clear(s, StageEventFlag::EventDone);
  s.transition_step = 0;
  roster::RosterSetFlags(kRosterEventAhead);
  roster::RosterClearFlags(kRosterCommitCleared);
  services::NotifyEventCommitted(row, s.choice);
}

// Step 11 sits in the first switch because it leads back to 4; steps 5 to 10 run in the second,
// where each stores its successor before falling through. That way a wait in step 7 does not
// repeat the fade of step 6.
void RunStep(StageEventStatus& s) {
  switch (s.transition_step.get()) {
    case 1:
      BeginTransition(s);
      [[fallthrough]];
    case 2:
      object_pool::SetTask11ModeBytes(1, 0);
      s.result_show_state = 1;
      s.fade_level = *math::kZero;
      s.transition_step = 3;
      return;
    case 3:
      if (object_pool::IsTask11ValueNear() == 0u || Has(s, StageEventFlag::HoldTransition)) return;
      if (LinkMode()) ui::ChoicePromptResetChoice();
      s.transition_step = 4;
      return;
    case 4:
      ChooseStage(s);
      return;
    case 11:
      if (!Has(s, StageEventFlag::ChoiceMade)) return;
      s.next_row_word = s.next_row_word & ~kStageEventRowChoiceBits;
      s.transition_step = 4;
      return;
    default:
      break;
  }
  switch (s.transition_step.get()) {
    case 5:
      s.next_stage = StageOfChoice(s.next_row, s.choice);
      flow::SetNextStageNumber(s.next_stage);
      object_pool::SetTask11Stage(s.next_stage, 0);
      s.transition_step = 6;
      [[fallthrough]];
    case 6:
      if (!Fade(s)) return;
      s.transition_step = 7;
      [[fallthrough]];
    case 7:
      if (!RunDetours(s)) return;
      s.transition_step = 8;
      [[fallthrough]];
    case 8:
      roster::RosterSetFlags(kRosterSynchronising);
      s.transition_step = 9;
      [[fallthrough]];
    case 9:
      if (!SynchroniseRoster(s)) return;
      s.transition_step = 10;
      [[fallthrough]];
    case 10:
      if (roster::RosterGetDeadline() > 0) return;
      Commit(s);
      return;
    default:
      return;
  }
}

}  // namespace

void RunStageEventTransition(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = *status;
  // Refreshed even when no transition is under way, since the script picks its list by this field.
  s.stage = flow::GetStageNumber();
  if (s.next_row == 0u || s.transition_step <= 0 || s.transition_step > kLastStep) return;
  RunStep(s);
}

// Runs on each update while step 4 is current in front-end mode 3. A suppressed prompt goes
// straight to step 5 with choice 0; with no answer the step stays at 4, so the prompt is asked
// again next time. It takes no argument and so works on the global status instead of the caller's.
void ApplyTransitionMenuResult() {
  StageEventStatus& s = S();
  if (ui::ChoicePromptIsSuppressed() != 0u) {
    s.choice = 0;
    s.transition_step = 5;
    return;
  }
  switch (ui::ChoicePromptGetChoice()) {
    case kMenuRestart:
      RestartStageEventLevel();
      return;
    case kMenuStepTwo:
      flow::RequestGameStep(kMenuGameStep);
      return;
    case kMenuReset:
      flow::SetGameResetFlag();
      return;
    default:
      Clear(s, StageEventFlag::IntroElapsed);
      return;
  }
}

}  // namespace korvend::stage_events
