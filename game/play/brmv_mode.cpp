/*
 * Stores the loading screen's mode byte, so 0x100 is kept as 0.
 */
#include "game/play/brmv_mode.h"

namespace korvend::play {

GuestGlobal<uint8_t> gBrmvModeByte{"BrmvModeByte"};

void SetBrmvModeByte(uint32_t value) { *gBrmvModeByte = static_cast<uint8_t>(value); }

}  // namespace korvend::play
