/*
 * Decides when the running stage event is over and then does the bookkeeping for it once.
 * CheckStageEventCompletion advances a small result state machine, which has one path for an open
 * roster gate and another for a closed one, until the EventDone flag is set. In that same call
 * FinishEvent marks the progress row, records the score, picks the next row or ends the sequence,
 * and works out the Leader and Owner flags anew. State between updates lives in the status record
 * and in the roster's flags and deadline.
 */
#include "game/stage_events/event_completion.h"

#include "game/flow/game_state.h"
#include "game/nodes/manager_flags.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_records.h"
#include "game/roster/roster.h"
#include "game/score/player_scores.h"
#include "game/score/record_accessors.h"
#include "game/score/record_counts.h"
#include "game/settings/play_stats.h"
#include "game/settings/option_predicates.h"
#include "game/sprites/sprite_package_load.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_table.h"
#include "game/stage_events/stage_progress_block.h"
#include "game/ui/front_end_mode.h"

namespace korvend::stage_events {
namespace {

constexpr uint32_t kRosterEventEnded = 0x4;
constexpr uint32_t kRosterEventAhead = 0x10000;
constexpr uint32_t kRosterEventReady = 0x20000;
constexpr uint32_t kRosterEventDone = 0x80000;
constexpr uint32_t kRosterEventClosing = kRosterEventDone | kRosterEventReady;
constexpr int32_t kResultCountdown = 3;
constexpr int32_t kCurrentEntry = -1;
constexpr int32_t kFrontEndModeLink = 3;
constexpr int32_t kEndPackage = 46;
// The rows whose result decides the ending and the early end.
constexpr int32_t kEndingResultRow = 13;
constexpr int32_t kEarlyEndResultRow = 12;

void Set(StageEventStatus& s, uint32_t bits) { s.flags = s.flags | bits; }
void Clear(StageEventStatus& s, uint32_t bits) { s.flags = s.flags & ~bits; }
bool Has(const StageEventStatus& s, uint32_t bits) { return (s.flags & bits) != 0u; }

// `row` is not checked here; the callers pass the two fixed result rows.
uint8_t ProgressMarks(const StageEventStatus& s, int32_t row) {
  return s.progress.rows[static_cast<size_t>(row)].flags;
}

void WaitGateOpen(StageEventStatus& s, int32_t row) {
  if (roster::RosterHasFlags(kRosterEventEnded) != 0u) return;
  const int32_t roster_row = static_cast<int32_t>(roster::GetRosterEntryEventRow());
  const bool script_done = nodes::TestTask7Flag4() != 0u;
  // Three ways to be ready: the roster is ready on this same row, the script flag is up, or the
  // roster is ahead. With row 5, a roster row of 7 and the ahead flag suffice, while a roster row
  // of 5 needs the ready flag.
  const bool ready = (roster::RosterHasFlags(kRosterEventReady) != 0u && roster_row == row) || script_done ||
                     (roster::RosterHasFlags(kRosterEventAhead) != 0u && row < roster_row);
  if (!ready) return;
  roster::RosterSetFlags(kRosterEventClosing);
  roster::RosterClearFlags(kRosterEventAhead);
  s.result_step = 1;
  if (!script_done) nodes::SetTask7Flag80();
  // Reads the roster after the flags were set above, so ownership follows the roster's present
  // state and not the reason `ready` was true.
  if (roster::RosterHasFlags(kRosterEventReady) != 0u || roster::RosterHasFlags(kRosterEventDone) != 0u) {
    Clear(s, StageEventFlag::Owner);
  } else if (nodes::TestTask7Flag4() != 0u) {
    Set(s, StageEventFlag::Owner);
  }
}

// Sets EventDone directly and leaves result_step at 0, so this path has neither the score board
// mark nor the countdown of steps 1 and 2.
void WaitGateClosed(StageEventStatus& s) {
  if (roster::RosterIsFinalPhase() != 0u && roster::RosterHasFlags(kRosterEventEnded) != 0u) return;
  if (nodes::TestTask7Flag4() == 0u) return;
  roster::RosterSetFlags(kRosterEventClosing);
  roster::RosterClearFlags(kRosterEventAhead);
  Set(s, StageEventFlag::EventDone | StageEventFlag::Owner);
}

void StepResult(StageEventStatus& s, int32_t row, bool gate_open) {
  switch (s.result_step.get()) {
    case 0:
      if (gate_open) {
        WaitGateOpen(s, row);
      } else {
        WaitGateClosed(s);
      }
      return;
    case 1:
      // Only an open gate has to wait for the roster's done flag. Moving on to step 2 below keeps
      // the mark and the deadline from being set twice.
      if (gate_open && roster::RosterHasFlags(kRosterEventDone) == 0u) return;
      score::MarkScoreBoardEntryDone(kCurrentEntry);
      s.result_step = 2;
      roster::RosterSetDeadline(kResultCountdown);
      [[fallthrough]];
    case 2:
      if (roster::RosterGetDeadline() > 0) return;
      Set(s, StageEventFlag::EventDone);
      return;
    default:
      return;
  }
}

void RecordResult() {
  const int32_t type = player::PlayerGetType(kCurrentEntry);
  const int32_t value_e = score::GetScoreBoardValueE(kCurrentEntry);
  const int32_t value_d = flow::GetStageRow();
  const int32_t stat_a = score::GetScoreBoardStatA(kCurrentEntry);
  const int32_t tens = score::GetScoreBoardScoreTens(kCurrentEntry);
  // The score in the event row's statistics, in the cell of the peak level
  // and the player type; the run sums the tallies.
  settings::RecordStageValue(static_cast<uint32_t>(tens), static_cast<uint32_t>(stat_a), value_d, value_e, type);
}

// The end result is 0 for the early end; at the table's end it is 2 if the ending row carries the
// result mark and 1 if not.
void EndSequence(StageEventStatus& s, int32_t end_result) {
  s.mode = StageEventMode::Finished;
  // The run's completed sequences, folded into the save image's statistics
  // when the run ends.
  settings::IncrementRunTallyC();
  s.end_result = end_result;
}

void PickNextRow(StageEventStatus& s, int32_t row) {
  const int32_t next = row + 1;
  const uint32_t next_address = StageEventRowAddress(next, "CheckStageEventCompletion");
  // In this front-end mode the next row is taken as it is, with no test for the table's end or the
  // early end.
  if (ui::GetFrontEndMode() == kFrontEndModeLink) {
    s.next_row = next_address;
    s.transition_step = 1;
    return;
  }
  const StageEventRow* entry = StageEventRowAt(next_address);
  if (entry == nullptr || entry->word0 == kStageEventTableEnd) {
    EndSequence(s, (ProgressMarks(s, kEndingResultRow) & kProgressResult) != 0 ? 2 : 1);
    sprites::ReleaseSpritePackage(kEndPackage);
    flow::RequestStageEnd(s.end_result);
    return;
  }
  s.next_row = next_address;
  // The early end needs all three: the row asks for it, the option is off and the early-end row
  // has no result mark. next_row is then zeroed again, so no following row stays behind, and
  // transition_step is left alone.
  if ((entry->word0 & kStageEventRowEarlyEnd) != 0u && settings::OptionByteThirteenIsOne() == 0u &&
      (ProgressMarks(s, kEarlyEndResultRow) & kProgressResult) == 0) {
    EndSequence(s, 0);
    s.next_row = 0u;
    flow::RequestStageEnd(0);
    return;
  }
  s.transition_step = 1;
}

void SetOwnership(StageEventStatus& s, bool gate_open) {
  if (!gate_open) {
    Set(s, StageEventFlag::Leader | StageEventFlag::Owner);
    return;
  }
  Clear(s, StageEventFlag::Leader);
  const int32_t me = player::PlayerGetId();
  if (score::FindScoreBoardLeader() == me) Set(s, StageEventFlag::Leader);
  // With a nonzero mode byte the Owner flag stays as WaitGateOpen left it; otherwise it goes to
  // the player named by the roster entry.
  if (roster::RosterGetModeByte() != 0u) return;
  if (roster::RosterEntryPlayerId() == me) {
    Set(s, StageEventFlag::Owner);
  } else {
    Clear(s, StageEventFlag::Owner);
  }
}

// Order matters: the result is recorded before PickNextRow can request the stage end, and
// SetOwnership precedes the win count, which goes by the fresh Owner flag.
void FinishEvent(StageEventStatus& s, int32_t row, bool gate_open) {
  s.result_step = 0;
  Clear(s, StageEventFlag::EventClock);
  // A row outside the table gets no mark, yet the event still counts as completed and the
  // remaining steps run.
  if (row >= 0 && row < kProgressRowCount) {
    StageProgressBlock::Row& entry = s.progress.rows[static_cast<size_t>(row)];
    entry.flags = static_cast<uint8_t>(entry.flags | kProgressFinished);
  }
  s.progress.completed = static_cast<uint8_t>(s.progress.completed + 1);
  RecordResult();
  PickNextRow(s, row);
  SetOwnership(s, gate_open);
  if (Has(s, StageEventFlag::Owner)) score::IncrementScoreBoardWins(kCurrentEntry);
  roster::RosterClearFlags(kRosterEventReady);
}

}  // namespace

void CheckStageEventCompletion(GuestPtr<StageEventStatus> status) {
  StageEventStatus& s = *status;
  const int32_t row = flow::GetGameValueC();
  // The flag stays set after FinishEvent, so later calls stop here and an event is not finished
  // twice.
  if (Has(s, StageEventFlag::EventDone)) return;
  // Read once, so the result step and the ownership rules of one call work with the same gate
  // state.
  const bool gate_open = flow::CheckRosterGateA() != 0u;
  StepResult(s, row, gate_open);
  if (!Has(s, StageEventFlag::EventDone)) return;
  FinishEvent(s, row, gate_open);
}

}  // namespace korvend::stage_events
