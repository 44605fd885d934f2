/*
 * Switches stage control on or off, keeping the player module's flag and the game state's two
 * control bits in step.
 */
#include "game/flow/sequence_control_flags.h"

#include "game/player/player_module_flags.h"

namespace korvend::flow {

void SetSequenceControlFlags(GameStatePtr gs, uint8_t on, uint32_t bit) {
  if (on == 0) {
    player::PlayerModuleClearFlags();
    gs->flags &= ~(kGameFlagControlA | kGameFlagControlB);
    return;
  }
  player::PlayerModuleSetHighFlag();
  const uint32_t chosen = (bit & 1u) != 0u ? kGameFlagControlB : 0u;
  // Bit B is cleared before the choice is added, so a call with bit 0 also drops a B left by an
  // earlier call.
  gs->flags = (gs->flags.get() & ~kGameFlagControlB) | kGameFlagControlA | chosen;
}

}  // namespace korvend::flow
