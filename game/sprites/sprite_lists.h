#pragma once
// The sprite lists and the node pool they share. A list's class table gives
// its node operations (slot 0 releases its nodes, 1 allocates one, 2 frees
// one, 3 destroys the list); appending goes through slot 1, so a list whose
// pool is dry links nothing.

#include "game/sprites/sprite_queue_records.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::sprites {

constexpr uint32_t kSpriteListClassSlotCount = 4;
constexpr uint32_t kSpriteListReleaseSlot = 0;
constexpr uint32_t kSpriteListAllocSlot = 1;
constexpr uint32_t kSpriteListFreeSlot = 2;

extern GuestGlobal<SpriteNodePool> gSpriteNodePool;

// Lowest clear bit at or after start in the pool's 5,120-bit map; -1 when
// none is clear or start is past the map.
int32_t FindFirstClearBit(uint32_t bitmap, int32_t start);
// A free node of the pool marked used, or 0 when the pool is dry.
uint32_t SpriteNodePoolAlloc(GuestPtr<SpriteNodePool> pool);
// Marks every node of the queue's pool free.
void ClearSpriteNodePool();

// The list class's operations.
void ReleaseNodes(GuestPtr<SpriteList> list);
uint32_t SpriteListAllocNode(GuestPtr<SpriteList> list);
// A node from outside the pool is left alone.
void FreeSpriteListNode(GuestPtr<SpriteList> list, uint32_t node);
// Puts the base class back; frees the object when bit 0 of flags is set.
uint32_t SpriteListDestroy(GuestPtr<SpriteList> list, uint32_t flags);

// Makes the list empty without touching its nodes.
void SpriteListClear(SpriteList& list);
// Appends value through the list's allocator; returns whether it was linked.
bool SpriteListPushBack(GuestPtr<SpriteList> list, uint32_t value);
// Whether the list's allocator is the pool's own, so that appends may take
// their nodes with SpriteListAllocNode without the trip through the class.
bool SpriteListTakesPoolNodes(GuestPtr<SpriteList> list);
// Appends value in a node already taken for the list; false with nothing
// linked for node 0.
bool SpriteListLinkBack(GuestPtr<SpriteList> list, uint32_t node, uint32_t value);
// Takes the node out of the list and gives it back through the list's class.
void SpriteListUnlink(GuestPtr<SpriteList> list, uint32_t node);
// Turns the list round in place: every node, the sentinel too, swaps its links.
void SpriteListReverse(SpriteList& list);

}  // namespace korvend::sprites
