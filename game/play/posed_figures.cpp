/*
 * Shutdown only writes a debug log line, so calling it repeatedly changes no state.
 */
#include "game/play/posed_figures.h"

#include "platform/runtime/logging.h"

namespace korvend::play {

void ShutdownPosedFigures() {
  VELA_LOG("play", spdlog::level::debug, "ShutdownPosedFigures: no posed-figure module yet, nothing to release");
}

}  // namespace korvend::play
