/*
 * Holds one game-heap block through a single global word, whose zero value means that no block is
 * held.
 */
#include "game/play/effect_buffers.h"

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "platform/runtime/logging.h"

namespace korvend::play {

GuestGlobal<be_u32> gOverlayEffectBuffer{"OverlayEffectBuffer"};

namespace {

void AllocBuffer(be_u32& word, uint32_t size, const char* what) {
  // A held block is kept, so a repeated call takes no second one and loses no address.
  if (word != 0u) return;
  word = core::AllocFromHeap(core::kGameHeapSlot, size, 0, 0);
  if (word == 0u) VELA_LOG("play", spdlog::level::err, "{}: the game heap refused {} bytes", what, size);
}

void FreeBuffer(be_u32& word) {
  if (word != 0u) core::FreeToHeap(core::kGameHeapSlot, word);
  // Cleared so that a second free does nothing and a later allocation takes a new block.
  word = 0u;
}

}  // namespace

void AllocOverlayEffectBuffer() {
  AllocBuffer(*gOverlayEffectBuffer, kOverlayEffectBufferSize, "AllocOverlayEffectBuffer");
}

void FreeOverlayEffectBuffer() { FreeBuffer(*gOverlayEffectBuffer); }

}  // namespace korvend::play
