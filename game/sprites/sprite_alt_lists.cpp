/*
 * Switches requests to the alternate lists, then merges those lists and appends them to the
 * primary ones.
 */
#include "game/sprites/sprite_alt_lists.h"

#include "game/sprites/sprite_lists.h"
#include "game/sprites/sprite_run_merge.h"
#include "game/sprites/sprite_queue.h"
#include "generated/default/guest_class.h"

namespace korvend::sprites {

uint32_t SpriteSelectListArrayA() {
  gSpriteQueueState->params.use_alt_lists = 1;
  return GuestPtrTo(&gSpriteQueueState->params.use_alt_lists).address();
}

void SpriteFlushListArrayA() {
  SpriteQueueState& queue = *gSpriteQueueState;
  queue.params.use_alt_lists = 0;
  for (int32_t k = 0; k < kSpriteListCount; ++k) {
    SpriteList& alternate = queue.alternate_lists[k];
    const GuestPtr<SpriteList> primary = GuestPtrTo(&queue.primary_lists[k]);
    // Merging comes first, so the walk copies the merged runs.
    SpriteMergeVertexRuns(GuestPtrTo(&alternate));
    const uint32_t sentinel = alternate.head.get();
    // An empty list's next is already the sentinel, so nothing is copied.
    for (uint32_t node = alternate.sentinel.next.get(); node != sentinel;) {
      const SpriteListNode& n = *GuestRecord<SpriteListNode>(node);
      SpriteListPushBack(primary, n.value.get());
      node = n.next.get();
    }
    const uint32_t address = GuestPtrTo(&alternate).address();
    // Release waits until the walk has read the last link; the list is then reset for reuse.
    CallVirtual(address, kSpriteListReleaseSlot);
    SpriteListClear(alternate);
  }
}

}  // namespace korvend::sprites
