/*
 * Gives the shutdown sequence a call that writes one debug log line and changes no game state.
 */
#include "game/flow/game_sequence.h"

#include "platform/runtime/logging.h"

namespace korvend::flow {

void ShutdownTimedEffects() {
  VELA_LOG("flow", spdlog::level::debug, "ShutdownTimedEffects: no timed-effect module yet, nothing to release");
}

}  // namespace korvend::flow
