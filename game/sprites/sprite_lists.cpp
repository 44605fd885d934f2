#include "game/sprites/sprite_lists.h"

#include "game/draw/find_clear_bit.h"
#include "game/memory/memory_api.h"
#include "game/sprites/image_constants_sprite_queue.h"
#include "generated/default/guest_class.h"

#include <algorithm>
#include <cstring>

namespace korvend::sprites {

GuestGlobal<SpriteNodePool> gSpriteNodePool{"SpriteNodePool", PinnedAt{kSpriteNodePoolAddress}};

int32_t FindFirstClearBit(uint32_t bitmap, int32_t start) {
  return draw::FindClearBit(bitmap, start, kSpriteNodeCount);
}

namespace {

// Every bitmap word of the queue's pool below this one is full, so the
// search for its lowest clear bit starts here. Lowered by every free and by
// the frame reset; the word below it is checked before use, so a map wiped
// behind the pool's back is searched from the start again.
int32_t gFullWordsBelow = 0;

int32_t LowestFreeNode(GuestPtr<SpriteNodePool> pool) {
  const uint32_t bitmap = GuestPtrTo(pool->bitmap).address();
  if (pool.address() != kSpriteNodePoolAddress) return FindFirstClearBit(bitmap, 0);
  int32_t from = gFullWordsBelow;
  if (from > 0 && pool->bitmap[from - 1] != 0xFFFFFFFFu) from = 0;
  int32_t i = FindFirstClearBit(bitmap, from * 32);
  if (i < 0 && from > 0) i = FindFirstClearBit(bitmap, 0);
  gFullWordsBelow = i < 0 ? 0 : i / 32;
  return i;
}

}  // namespace

uint32_t SpriteNodePoolAlloc(GuestPtr<SpriteNodePool> pool) {
  const int32_t i = LowestFreeNode(pool);
  if (i < 0) return 0;
  pool->bitmap[i / 32] |= 1u << (i % 32);
  return GuestPtrTo(&pool->nodes[i]).address();
}

void ClearSpriteNodePool() {
  std::memset(static_cast<void*>(gSpriteNodePool->bitmap), 0, sizeof(SpriteNodePool::bitmap));
  gFullWordsBelow = 0;
}

// Every list holds only pool nodes, so they go straight back to it; callers
// empty the list afterwards.
void ReleaseNodes(GuestPtr<SpriteList> list) {
  const uint32_t sentinel = list->head.get();
  for (uint32_t node = list->sentinel.next.get(); node != sentinel;) {
    const uint32_t next = GuestRecord<SpriteListNode>(node)->next.get();
    FreeSpriteListNode(list, node);
    node = next;
  }
}

uint32_t SpriteListAllocNode(GuestPtr<SpriteList> /*list*/) {
  return SpriteNodePoolAlloc(GuestPtr<SpriteNodePool>(kSpriteNodePoolAddress));
}

void FreeSpriteListNode(GuestPtr<SpriteList> /*list*/, uint32_t node) {
  const uint32_t offset = node - kSpriteNodePoolAddress;
  if (offset >= sizeof(SpriteNodePool::nodes)) return;
  const uint32_t i = offset / sizeof(SpriteListNode);
  gSpriteNodePool->bitmap[i / 32] &= ~(1u << (i % 32));
  gFullWordsBelow = std::min(gFullWordsBelow, static_cast<int32_t>(i / 32));
}

uint32_t SpriteListDestroy(GuestPtr<SpriteList> list, uint32_t flags) {
  list->class_table = kSpriteListBaseClass.address();
  if (flags & 1u) core::OperatorDelete(list.address());
  return list.address();
}

void SpriteListClear(SpriteList& list) {
  const uint32_t sentinel = GuestPtrTo(&list.sentinel).address();
  list.sentinel.next = sentinel;
  list.sentinel.prev = sentinel;
  list.head = sentinel;
  list.count = 0;
}

// The pool's own allocator is called in place of its thunk (the same
// function with the same argument, without the trip through the
// registers), since every queue list appends through it.
bool SpriteListTakesPoolNodes(GuestPtr<SpriteList> list) {
  const uint32_t routine = GuestVirtualSlot(list.address(), kSpriteListAllocSlot);
  return IndirectTableEntry(routine) == &GuestThunk<&SpriteListAllocNode>;
}

namespace {

uint32_t AllocListNode(GuestPtr<SpriteList> list) {
  if (SpriteListTakesPoolNodes(list)) return SpriteListAllocNode(list);
  return CallGuest<uint32_t>(GuestVirtualSlot(list.address(), kSpriteListAllocSlot), list.address());
}

}  // namespace

bool SpriteListPushBack(GuestPtr<SpriteList> list, uint32_t value) {
  return SpriteListLinkBack(list, AllocListNode(list), value);
}

bool SpriteListLinkBack(GuestPtr<SpriteList> list, uint32_t address, uint32_t value) {
  if (address == 0) return false;
  SpriteListNode& node = *GuestRecord<SpriteListNode>(address);
  const uint32_t sentinel = list->head.get();
  const uint32_t last = list->sentinel.prev.get();
  node.next = sentinel;
  node.prev = last;
  node.value = value;
  GuestRecord<SpriteListNode>(last)->next = address;
  list->sentinel.prev = address;
  list->count = list->count.get() + 1;
  return true;
}

void SpriteListUnlink(GuestPtr<SpriteList> list, uint32_t node) {
  SpriteListNode& unlinked = *GuestRecord<SpriteListNode>(node);
  GuestRecord<SpriteListNode>(unlinked.prev)->next = unlinked.next;
  GuestRecord<SpriteListNode>(unlinked.next)->prev = unlinked.prev;
  CallVirtual(list.address(), kSpriteListFreeSlot, node);
  list->count = list->count - 1;
}

void SpriteListReverse(SpriteList& list) {
  const uint32_t sentinel = GuestPtrTo(&list.sentinel).address();
  uint32_t node = sentinel;
  do {
    SpriteListNode& n = *GuestRecord<SpriteListNode>(node);
    const uint32_t next = n.next;
    n.next = n.prev.get();
    n.prev = next;
    node = next;
  } while (node != sentinel);
}

}  // namespace korvend::sprites
