#pragma once
// The 'BRMV' task's mode byte. The task does not exist yet; the loading
// screen sets the byte while it shows and clears it at its end.

#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::play {

extern GuestGlobal<uint8_t> gBrmvModeByte;

void SetBrmvModeByte(uint32_t value);  // low byte

}  // namespace korvend::play
