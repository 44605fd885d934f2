#pragma once
// The sprite draw queue global: its construction before main and reset at
// exit, the hand-out of draw records and their linking into the pass lists.

#include "game/sprites/sprite_queue_records.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::sprites {

extern GuestGlobal<SpriteQueueState> gSpriteQueueState;

// Requests the frame could not honour; zeroed by the frame reset.
struct SpriteQueueDrops {
  int32_t records = 0;  // requests past the last record
  int32_t links = 0;    // list links lost to a dry node pool
  int32_t buckets = 0;  // records whose bucket lies outside 0..31
};
const SpriteQueueDrops& GetSpriteQueueDrops();
void ResetSpriteQueueDrops();

// Zeroes the record's matrices.
void SpriteRecordConstruct(GuestPtr<SpriteRecord> record);
uint32_t SpriteQueueConstruct(GuestPtr<SpriteQueueState> queue);
void SpriteListsExitReset();
// Start-up initialiser: constructs the queue and registers its exit routine.
void SpriteQueueInit();

// The next record of the frame, or 0 once all 4,352 are handed out: the
// request is then dropped, counted and warned about once per frame.
uint32_t SpriteAllocRecord();

// Links the record into list pass x 32 + bucket of every pass in the queue's
// pass mask, of the alternate lists when use_alt is non-zero. A dry pool
// leaves it out of the remaining lists.
void SpriteAppendToLists(GuestPtr<SpriteRecord> record, uint32_t use_alt);

}  // namespace korvend::sprites
