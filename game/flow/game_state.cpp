#include "game/flow/game_state.h"

namespace korvend::flow {

GuestGlobal<GameState> gGameState{"GameState", PinnedAt{0x847672A0}};

int32_t GetGameStep() { return gGameState->step.get(); }

uint32_t IsGameFlag12() { return (gGameState->flags.get() & kGameFlag12) != 0u ? 1u : 0u; }

int32_t SignalStepDone(int32_t step) {
  GameState& state = *gGameState;
  if (state.requested_step.get() != step) return 0;
  state.done_count = state.done_count.get() + 1;
  return 1;
}

}  // namespace korvend::flow
