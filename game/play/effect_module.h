#pragma once
// The effect module's one-time ready byte, set during the application's
// start-up.

#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::play {

extern GuestGlobal<uint8_t> gEffectModuleReady;  // 0x83C51DEC

// Sets the ready byte when it is clear.
void MarkEffectModuleReady();

}  // namespace korvend::play
