/*
 * Owns the sprite draw queue and hands its records to the request functions. SpriteQueueInit
 * constructs it once, and the frame reset must run before records are taken, as it sets the record
 * counter and empties the lists. In a frame, a request takes a record from SpriteAllocRecord,
 * fills it, and passes it to SpriteAppendToLists. Requests that do not fit are dropped and
 * counted.
 */
#include "game/sprites/sprite_queue.h"

#include "game/sprites/image_constants_sprite_queue.h"
#include "game/sprites/sprite_lists.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::sprites {

GuestGlobal<SpriteQueueState> gSpriteQueueState{"SpriteQueueState", PinnedAt{kSpriteQueueStateAddress}};

namespace {

SpriteQueueDrops gDrops;

// The first loss of each kind in a frame is worth a line; the rest only count.
void CountDrop(int32_t& counter, const char* what, uint32_t value) {
  // ResetSpriteQueueDrops sets the counter back to 0, which lets the next frame log again.
  if (counter++ == 0) VELA_LOG("sprites", spdlog::level::warn, "sprite queue: {} ({})", what, value);
}

void ConstructList(SpriteList& list) {
  // The class word must be in place before a frame reset, which releases each list by a virtual
  // call through it.
  list.class_table = kSpriteListClass.address();
  SpriteListClear(list);
}

}  // namespace

const SpriteQueueDrops& GetSpriteQueueDrops() { return gDrops; }
void ResetSpriteQueueDrops() { gDrops = {}; }

void SpriteRecordConstruct(GuestPtr<SpriteRecord> record) {
  std::memset(static_cast<void*>(record->matrices), 0, sizeof(SpriteRecord::matrices));
}

uint32_t SpriteQueueConstruct(GuestPtr<SpriteQueueState> queue) {
  for (SpriteList& list : queue->primary_lists) ConstructList(list);
  for (SpriteList& list : queue->alternate_lists) ConstructList(list);
  for (SpriteRecord& record : queue->records) SpriteRecordConstruct(GuestPtrTo(&record));
  return queue.address();
}

// Only puts the base class word back, in the reverse order of construction; no nodes are released.
void SpriteListsExitReset() {
  SpriteQueueState& queue = *gSpriteQueueState;
  for (int k = kSpriteListCount - 1; k >= 0; --k) queue.alternate_lists[k].class_table = kSpriteListBaseClass.address();
  for (int k = kSpriteListCount - 1; k >= 0; --k) queue.primary_lists[k].class_table = kSpriteListBaseClass.address();
}

void SpriteQueueInit() {
  SpriteQueueConstruct(GuestPtrTo(gSpriteQueueState.get()));
  crt::atexit(GuestAddressOf<&SpriteListsExitReset>());
}

uint32_t SpriteAllocRecord() {
  SpriteQueueState& queue = *gSpriteQueueState;
  const int32_t used = queue.records_used.get();
  if (used >= kSpriteRecordCount) {
    CountDrop(gDrops.records, "all records of the frame are in use; request dropped", kSpriteRecordCount);
    return 0;
  }
  queue.records_used = used + 1;
  // The record is not cleared and still holds what an earlier frame wrote, so the caller has to
  // fill it.
  return GuestPtrTo(&queue.records[used]).address();
}

void SpriteAppendToLists(GuestPtr<SpriteRecord> record, uint32_t use_alt) {
  SpriteQueueState& queue = *gSpriteQueueState;
  const uint32_t bucket = record->bucket;
  // Bucket 32 of pass 0 would otherwise land in bucket 0 of pass 1, and in pass 7 it would run
  // past the array.
  if (bucket >= kSpriteBucketCount) {
    CountDrop(gDrops.buckets, "bucket outside 0..31; record not linked", bucket);
    return;
  }
  // Only the low byte counts: 0x100 selects the primary lists.
  SpriteList* lists = (use_alt & 0xFF) ? queue.alternate_lists : queue.primary_lists;
  // The mask comes from the queue, not from the record's own copy. With mask 5 and bucket 16 the
  // record goes into lists 16 and 80.
  const uint32_t mask = queue.params.pass_mask.get();
  for (int32_t pass = 0; pass < kSpritePassCount; ++pass) {
    if (!(mask & (1u << pass))) continue;
    if (!SpriteListPushBack(GuestPtrTo(&lists[pass * kSpriteBucketCount + bucket]), record.address())) {
      CountDrop(gDrops.links, "node pool dry; record left out of list", pass * kSpriteBucketCount + bucket);
    }
  }
}

}  // namespace korvend::sprites
