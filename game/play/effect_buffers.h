#pragma once
// The one game-heap block each of the effect-instance records and of the
// overlay effects, taken at boot and returned at shutdown. Neither module
// fills its block yet.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::play {

inline constexpr uint32_t kEffectRecordBufferSize = 0x8000;
inline constexpr uint32_t kOverlayEffectBufferSize = 0x4000;

extern GuestGlobal<be_u32> gEffectRecordBuffer;   // 0 while not allocated
extern GuestGlobal<be_u32> gOverlayEffectBuffer;  // 0 while not allocated

// Each takes its block unless it holds one; a refusal leaves 0 (logged).
void AllocEffectRecordBuffer();
void AllocOverlayEffectBuffer();
// Each returns its block, if any, and clears its word.
void FreeEffectRecordBuffer();
void FreeOverlayEffectBuffer();

}  // namespace korvend::play
