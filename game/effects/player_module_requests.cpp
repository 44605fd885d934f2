/*
 * Posts a request by OR-ing its bit into the player module's flag word, so requests already
 * pending stay set. The open check and kind 3's choice both use the same single read of the word.
 */
#include "game/effects/player_module_requests.h"

#include "game/player/player_records.h"

namespace korvend::effects {
namespace {

uint32_t RequestBit(uint32_t kind, uint32_t flags) {
  switch (kind) {
    case 0: return kEnterRequestBit;
    case 1: return kLeaveRequestBit;
    case 2: return kStepRequestBit;
    case 3: return (flags & kPauseModeBit) != 0u ? kLeaveRequestBit : kEnterRequestBit;
    default: return 0;
  }
}

}  // namespace

uint32_t PostPlayerModuleRequest(uint32_t kind) {
  be_u32& word = player::gPlayerModuleState->flags;
  const uint32_t flags = word;
  if ((flags & kPlayerRequestsOpen) == 0u) return 0;
  word = flags | RequestBit(kind, flags);
  return 1;
}

}  // namespace korvend::effects
