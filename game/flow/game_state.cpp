/*
 * Keeps the one GameState record at a fixed guest address and gives other modules narrow reads and
 * writes of it. Construction only zeroes floats; a reset clears the whole record and then writes
 * the fields that must not be zero, so the step, stage and flag values rest on a reset having run.
 * Flag queries reduce a bit to 0 or 1, and the two roster gates add the roster's own flags. Apart
 * from the construct and reset paths, which take the record as an argument, the functions work on
 * the global directly.
 */
#include "game/flow/game_state.h"

#include "game/flow/image_constants_game_state.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_records.h"
#include "game/stage_events/stage_event_table.h"
#include "game/roster/roster.h"

#include <cstring>

namespace korvend::flow {
namespace {

// Point A through the reserved floats: the 21 words +96..+176 that
// construction and reset give the zero constant.
void ZeroPointFloats(GameState& state) {
  const be_f32 zero = *math::kZero;
  // Seven vectors of three floats make the 21 words: 84 bytes from +96 end at +180, where the
  // matrix begins.
  for (GameVec3* v : {&state.point_a, &state.point_b, &state.point_d, &state.point_b_copy, &state.point_c,
                      &state.point_e, &state.reserved_floats}) {
    v->fill(zero);
  }
}

// Gives exactly 0 or 1, not the masked bit: flags 0x80001000 tested with 0x1000 give 1.
uint32_t FlagBit(uint32_t bit) { return (gGameState->flags.get() & bit) != 0u ? 1u : 0u; }

}  // namespace

GuestGlobal<GameState> gGameState{"GameState", PinnedAt{0x847672A0}};

void ConstructGameState(GuestPtr<GameState> state_ptr) {
  GameState& state = *state_ptr;
  ZeroPointFloats(state);
  state.matrix.fill(be_f32{0.0f});
  state.inverse_matrix.fill(be_f32{0.0f});
}

void ConstructGameStateGlobal() { ConstructGameState(GuestPtrTo(gGameState.get())); }

void ResetGameState(GuestPtr<GameState> state_ptr) {
  GameState& state = *state_ptr;
  std::memset(static_cast<void*>(&state), 0, sizeof(GameState));
  // Step -1 differs from requested step 0, so a step change is pending right after a reset and
  // step 0 is entered as a normal switch.
  state.step = -1;
  state.requested_step = 0;
  state.flags |= kGameFlagActive;
  const int32_t player = player::PlayerGetId();
  // The record has four presence bytes; a player id outside them has none.
  if (player >= 0 && player < static_cast<int32_t>(sizeof(state.presence))) state.presence[player] = 1;
  state.present_count = 1;
  state.course_row = 0;
  const int32_t stage = stage_events::FindStageEventIndex(0, -1);
  state.stage_number = stage;
  state.next_stage_number = stage;
  state.stage_row = stage_events::FindStageEventRow(stage);
  ZeroPointFloats(state);
  state.float_f = *math::kZero;
  state.reserved_float = *math::kZero;
  // The memset left matrices_stale at 0, so the getters would not rebuild; the identity has to be
  // written here to match the zeroed points.
  state.matrix = *math::IdentityMatrix;
  state.inverse_matrix = *math::IdentityMatrix;
}

int32_t GetGameStep() { return gGameState->step.get(); }

void SetGameResetFlag() { gGameState->flags |= kGameFlagResetRequested; }

uint32_t IsGameResetUnderway() { return FlagBit(kGameFlagResetUnderway); }

int32_t SignalStepDone(int32_t step) {
  GameState& state = *gGameState;
  // A late report for a step already left is dropped: with step 5 requested, a call with 4 returns
  // 0 and leaves the count alone.
  if (state.requested_step.get() != step) return 0;
  state.done_count += 1;
  return 1;
}

int32_t GetGameValueC() { return gGameState->course_row.get(); }
void SetGameValueC(int32_t row) { gGameState->course_row = row; }
int32_t GetStageNumber() { return gGameState->stage_number.get(); }

void SetStageNumber(int32_t stage) {
  gGameState->stage_number = stage;
  gGameState->next_stage_number = stage;
}

int32_t GetNextStageNumber() { return gGameState->next_stage_number.get(); }
void SetNextStageNumber(int32_t stage) { gGameState->next_stage_number = stage; }
int32_t GetStageRow() { return gGameState->stage_row.get(); }
void SetStageRow(int32_t row) { gGameState->stage_row = row; }

uint32_t GetStageTableFlag(int32_t stage) {
  if (stage == -1) stage = gGameState->stage_number.get();
  // The range test follows the substitution, so a current stage number outside the table also
  // gives 0.
  if (stage < 0 || stage >= kStageCount) return 0;
  return (*StageFlagTable)[static_cast<size_t>(stage)] != 0 ? 1u : 0u;
}

int32_t GetGameLevelSetting() { return gGameState->level_setting.get(); }

void SetGameLevelSetting(int32_t level) {
  if (level < 0) level = 0;
  if (level > kMaxGameLevelSetting) level = kMaxGameLevelSetting;
  gGameState->level_setting = level;
}

void SetGameByteH(uint32_t value) { gGameState->byte_h = static_cast<uint8_t>(value); }
uint32_t GetGameByteH() { return gGameState->byte_h; }

uint32_t IsGameFlag23() { return FlagBit(kGameFlagRosterPlay); }

uint32_t CheckRosterGateA() {
  return (roster::RosterFlagGate() != 0 && roster::RosterTestFlags(0x20) != 0 &&
          roster::RosterHasFlags(0x100000) == 0 && roster::RosterHasFlags(0x20) != 0)
             ? 1u
             : 0u;
}

uint32_t IsGameFlag22() { return FlagBit(kGameFlag22); }
uint32_t IsGameFlag21() { return FlagBit(kGameFlagRosterReady); }

void RequestStageEnd(int32_t code) {
  gGameState->flags |= kGameFlagStageEnd;
  gGameState->stage_end_code = code;
  roster::RosterSetFlags(0x100000);
}

uint32_t IsGameFlag30() { return FlagBit(kGameFlagStageEnd); }

// Returns 0 only when both game flags and both roster flags are set and at least two players are
// present; with present_count 1, as after a reset, it returns 1.
uint32_t CheckRosterGateB() {
  const GameState& state = *gGameState;
  const uint32_t both = kGameFlagActive | kGameFlagRosterPlay;
  if ((state.flags.get() & both) != both || roster::RosterHasFlags(1) == 0 || roster::RosterHasFlags(8) == 0) return 1;
  return state.present_count.get() < 2 ? 1u : 0u;
}

uint32_t TestGameMaskWord(uint32_t mask) { return (gGameState->mask_word.get() & mask) != 0u ? 1u : 0u; }

}  // namespace korvend::flow
