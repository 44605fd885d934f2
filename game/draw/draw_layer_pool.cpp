/*
 * Hands out the entries of a fixed pool through a bitmap where a set bit means in use. Freeing
 * only clears bits and leaves the entry's links and item as they were, so the layer lists have to
 * be emptied or unlinked separately.
 */
#include "game/draw/draw_layer_pool.h"

#include "game/draw/find_clear_bit.h"
#include "game/tasks/pad_input.h"

#include <cstring>

namespace korvend::draw {

static_assert(kDrawLayerEntryPoolAddress + sizeof(DrawLayerEntryPool) == tasks::kPadInputModuleAddress,
              "the pad input module follows the pool's bitmap");

GuestGlobal<DrawLayerEntryPool> gDrawLayerEntryPool{"DrawLayerEntryPool", PinnedAt{kDrawLayerEntryPoolAddress}};

void ConstructDrawLayerEntryPool(GuestPtr<DrawLayerEntryPool> pool) {
  for (DrawLayerEntry& entry : pool->entries) InitDrawItem(GuestPtrTo(&entry.item));
  std::memset(static_cast<void*>(pool->in_use), 0, sizeof(pool->in_use));
}

uint32_t AllocPoolEntry(GuestPtr<DrawLayerEntryPool> pool) {
  const int32_t k = FindClearBit(GuestPtrTo(pool->in_use).address(), 0);
  if (k < 0) return 0;
  // Entry 37, for example, is bit 5 of word 1.
  pool->in_use[k / 32] |= 1u << (k % 32);
  return GuestPtrTo(&pool->entries[k]).address();
}

uint32_t AllocDrawLayerEntry(GuestPtr<DrawLayer> /*layer*/) {
  return AllocPoolEntry(GuestPtr<DrawLayerEntryPool>(kDrawLayerEntryPoolAddress));
}

void ReleaseDrawLayerEntry(GuestPtr<DrawLayer> /*layer*/, uint32_t entry) {
  const uint32_t offset = entry - kDrawLayerEntryPoolAddress;
  // The subtraction is unsigned, so an address below the pool, 0 included, wraps to a large offset
  // and this one comparison rejects both sides.
  if (offset >= sizeof(DrawLayerEntryPool::entries)) return;
  const uint32_t k = offset / sizeof(DrawLayerEntry);
  gDrawLayerEntryPool->in_use[k / 32] &= ~(1u << (k % 32));
}

void FreeAllDrawLayerEntries() {
  std::memset(static_cast<void*>(gDrawLayerEntryPool->in_use), 0, sizeof(DrawLayerEntryPool::in_use));
}

}  // namespace korvend::draw
