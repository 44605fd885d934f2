/*
 * Manages the twelve heap blocks of the sprite batch, where a zero word in the shared table marks
 * a block as not held. Allocation fills just the zero words and freeing sets them back to zero, so
 * either can be repeated.
 */
#include "game/sprites/sprite_batch_resources.h"

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "platform/runtime/logging.h"

namespace korvend::sprites {

GuestGlobal<SpriteBatchBuffers> gSpriteBatchBuffers{"SpriteBatchBuffers"};

void SetupSpriteBatchShaders() {
  VELA_LOG("sprites", spdlog::level::debug, "SetupSpriteBatchShaders: no render-target shaders exist yet");
}

void ReleaseSpriteBatchShaders() {
  VELA_LOG("sprites", spdlog::level::debug, "ReleaseSpriteBatchShaders: no render-target shaders to release");
}

void AllocSpriteBatchBuffers() {
  for (uint32_t i = 0; i < kSpriteBatchBlockCount; ++i) {
    be_u32& block = gSpriteBatchBuffers->blocks[i];
    // A held block is kept, so a later call retries only those refused before. A refusal doesn't
    // stop the loop.
    if (block != 0u) continue;
    block = core::AllocFromHeap(core::kGameHeapSlot, kSpriteBatchBlockSize, 0, 0);
    if (block == 0u) {
      VELA_LOG("sprites", spdlog::level::err, "AllocSpriteBatchBuffers: the game heap refused block {} of {} bytes", i,
               kSpriteBatchBlockSize);
    }
  }
}

void FreeSpriteBatchBuffers() {
  for (be_u32& block : gSpriteBatchBuffers->blocks) {
    if (block != 0u) core::FreeToHeap(core::kGameHeapSlot, block);
    block = 0u;
  }
}

}  // namespace korvend::sprites
