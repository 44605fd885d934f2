/*
 * Only writes a debug line naming the slot; no state changes.
 */
#include "game/play/load_slots.h"

#include "platform/runtime/logging.h"

namespace korvend::play {

void ReleaseLoadSlotForward(int32_t slot) {
  VELA_LOG("play", spdlog::level::debug, "ReleaseLoadSlotForward: no load-slot table yet, slot {} not released", slot);
}

}  // namespace korvend::play
