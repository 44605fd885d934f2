#include "game/flow/game_state.h"

namespace korvend::flow {

GuestGlobal<GameState> gGameState{"GameState", PinnedAt{0x847672A0}};

int32_t GetGameStep() { return gGameState->step.get(); }

uint32_t IsGameFlag12() { return (gGameState->flags.get() & kGameFlag12) != 0u ? 1u : 0u; }

}  // namespace korvend::flow
