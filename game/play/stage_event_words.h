#pragma once
// Four words of stage-event state that the draw side clears at boot.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::play {

extern GuestGlobal<std::array<be_u32, 4>> gStageEventWords;  // 0x84A3E774

void ClearStageEventWords();

}  // namespace korvend::play
