#pragma once
// The game-state record that carries one game from start to quit, and its
// accessors.
//
// Built only as far as the settings and statistics need: the flags word and
// the current step; the game-sequence task that drives them does not exist
// yet, so both stay 0.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::flow {

struct GameState {
  be_u32 flags;
  be_i32 step;  // index into the step table
  uint8_t rest[320];
};
KORVEND_RECORD_SIZE(GameState, 328);
KORVEND_FIELD_AT(GameState, flags, 0);
KORVEND_FIELD_AT(GameState, step, 4);

// While set, play statistics are not recorded.
constexpr uint32_t kGameFlag12 = 0x1000;

extern GuestGlobal<GameState> gGameState;  // 0x847672A0

int32_t GetGameStep();
uint32_t IsGameFlag12();

}  // namespace korvend::flow
