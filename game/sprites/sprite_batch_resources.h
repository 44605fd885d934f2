#pragma once
// The sprite batch's start-up resources: its render-target shaders and its
// twelve blocks of the game heap, set up once at boot and released at
// shutdown. The render-target shaders do not exist yet, so their set-up and
// release find nothing to do.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::sprites {

inline constexpr uint32_t kSpriteBatchBlockCount = 12;
inline constexpr uint32_t kSpriteBatchBlockSize = 0x4000;

struct SpriteBatchBuffers {
  be_u32 blocks[kSpriteBatchBlockCount];  // 0 while not allocated
};
KORVEND_RECORD_SIZE(SpriteBatchBuffers, 48);

extern GuestGlobal<SpriteBatchBuffers> gSpriteBatchBuffers;

void SetupSpriteBatchShaders();
void ReleaseSpriteBatchShaders();
// Takes each block not yet held from the game heap; a refused one stays 0
// (logged with its index).
void AllocSpriteBatchBuffers();
// Returns every held block and clears its word.
void FreeSpriteBatchBuffers();

}  // namespace korvend::sprites
