#pragma once
// The overlay effects' game-heap block, taken at boot and returned at
// shutdown. Nothing fills it yet.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::play {

inline constexpr uint32_t kOverlayEffectBufferSize = 0x4000;

extern GuestGlobal<be_u32> gOverlayEffectBuffer;  // 0 while not allocated

// Takes the block unless it holds one; a refusal leaves 0 (logged).
void AllocOverlayEffectBuffer();
// Returns the block, if any, and clears its word.
void FreeOverlayEffectBuffer();

}  // namespace korvend::play
