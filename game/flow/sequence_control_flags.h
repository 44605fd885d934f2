#pragma once
// The control bits that the selection and play steps raise while they hand
// the players over to the stage: the player module's high flag and the game
// state's flags 0x8000 (control on) and 0x4000 (the caller's bit 0).

#include "game/flow/game_sequence_task.h"

#include <cstdint>

namespace korvend::flow {

void SetSequenceControlFlags(GameStatePtr gs, uint8_t on, uint32_t bit);

}  // namespace korvend::flow
