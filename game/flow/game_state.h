#pragma once
// The game-state record that carries one game from start to quit, and its
// accessors.
//
// Built only as far as the settings, the statistics and the step reports
// need: the flags word, the current and requested step, the phase and the
// done count; the game-sequence task that drives them does not exist yet,
// so the steps stay 0.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::flow {

struct GameState {
  be_u32 flags;
  be_i32 step;  // index into the step table
  be_i32 requested_step;  // the machine switches when it differs from step
  be_u32 phase;
  be_i32 done_count;  // reports of the current step's tasks; cleared at every step change
  uint8_t rest[308];
};
KORVEND_RECORD_SIZE(GameState, 328);
KORVEND_FIELD_AT(GameState, flags, 0);
KORVEND_FIELD_AT(GameState, step, 4);
KORVEND_FIELD_AT(GameState, requested_step, 8);
KORVEND_FIELD_AT(GameState, phase, 12);
KORVEND_FIELD_AT(GameState, done_count, 16);

// While set, play statistics are not recorded.
constexpr uint32_t kGameFlag12 = 0x1000;

extern GuestGlobal<GameState> gGameState;  // 0x847672A0

int32_t GetGameStep();
uint32_t IsGameFlag12();

// A task created for a step reports completion: counted only while `step`
// is the requested step. 1 when counted, else 0.
int32_t SignalStepDone(int32_t step);

}  // namespace korvend::flow
