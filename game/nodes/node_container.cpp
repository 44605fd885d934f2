/*
 * Keeps the nodes in a doubly linked list whose elements come from a fixed pool inside the
 * container, with one bitmap bit per slot. AddTask7Node builds a temporary record and PushBackNode
 * takes a slot through the class table, links it at the tail and copies the record in.
 * RemoveNodeElement unlinks an element and gives the slot back the same way. The list closes on a
 * sentinel that lies outside the pool and holds no node.
 */
#include "game/nodes/node_container.h"

#include "game/memory/memory_api.h"
#include "game/nodes/node_record.h"

#include <bit>
#include <cstring>

namespace korvend::nodes {
namespace {

constexpr uint32_t kPoolOffset = offsetof(NodeContainer, pool);
constexpr uint32_t kBitmapOffset = offsetof(NodeContainer, bitmap);

uint32_t SlotAddress(uint32_t container, int32_t slot) {
  return container + kPoolOffset + static_cast<uint32_t>(slot) * sizeof(NodeListElement);
}

// An empty list is a sentinel whose next and prev are its own address, so linking and unlinking
// need no special case for the ends.
void ConstructBase(uint32_t list) {
  NodeListBase& base = *GuestRecord<NodeListBase>(list);
  base.class_table = kNodeListBaseClass.address();
  InitTask7Node(base.sentinel.record);
  const uint32_t sentinel = SentinelOf(list);
  base.head = sentinel;
  base.count = 0;
  base.sentinel.next = sentinel;
  base.sentinel.prev = sentinel;
}

void DestroyBase(uint32_t list) {
  NodeListBase& base = *GuestRecord<NodeListBase>(list);
  // The base table goes back in before the sentinel's record is destroyed, so from here on the
  // object is only a list base.
  base.class_table = kNodeListBaseClass.address();
  DestroyTask7Node(base.sentinel.record);
}

}  // namespace

GuestClassTable<kNodeListClassSlots> kNodeListBaseClass{
    "kNodeListBaseClass", {nullptr, nullptr, nullptr, GuestSlot<&DeleteNodeListBase>(), nullptr}};
// The entries are called by slot index, so their order has to agree with the slot constants used
// with CallVirtual.
GuestClassTable<kNodeListClassSlots> kNodeContainerClass{
    "kNodeContainerClass",
    {GuestSlot<&IgnoreNodeListCall>(), GuestSlot<&AllocateNodeElement>(), GuestSlot<&ReleaseNodeElement>(),
     GuestSlot<&DeleteNodeContainer>(), GuestSlot<&ResetNodePool>()}};

void ConstructNodeContainer(uint32_t container) {
  ConstructBase(container);
  NodeContainer& c = ContainerAt(container);
  // Replaces the base table that ConstructBase has just stored, so it must come after that call.
  c.list.class_table = kNodeContainerClass.address();
  for (NodeListElement& element : c.pool) InitTask7Node(element.record);
  for (be_u32& word : c.bitmap) word = 0;
}

uint32_t CreateNodeContainer() {
  const uint32_t container = core::OperatorNew(sizeof(NodeContainer));
  ConstructNodeContainer(container);
  return container;
}

// Finds the first clear bit at or after start, or -1. For start 35 the search opens in word 1 with
// its low 3 bits treated as taken; if bit 3 is taken as well, the mask is 0xF, four ones are
// counted and the answer is 36.
int32_t FindFirstClearNodeSlot(uint32_t bitmap, int32_t start) {
  if (start >= kNodePoolSlots) return -1;
  const be_u32* words = GuestRecord<be_u32>(bitmap);
  int32_t word = start / 32;
  uint32_t taken = words[word].get();
  if (start % 32 != 0) taken |= (1u << (start % 32)) - 1u;
  int32_t result = start & ~31;
  if (taken != 0xFFFFFFFFu) return result + std::countr_one(taken);
  result += 32;
  for (++word; word < kNodeBitmapWords; ++word) {
    taken = words[word].get();
    if (taken != 0xFFFFFFFFu) {
      result += std::countr_one(taken);
      break;
    }
    result += 32;
  }
  // If the remaining words are all full, result has moved on by 32 for each and lies past the last
  // slot.
  return result >= kNodePoolSlots ? -1 : result;
}

// Only claims the bit: the element keeps its previous links and record until PushBackNode fills
// them. Answers 0 when the pool is full.
uint32_t AllocateNodeElement(uint32_t container) {
  const int32_t slot = FindFirstClearNodeSlot(container + kBitmapOffset, 0);
  if (slot < 0) return 0;
  be_u32& word = ContainerAt(container).bitmap[slot / 32];
  word = word | (1u << (slot % 32));
  return SlotAddress(container, slot);
}

void ReleaseNodeElement(uint32_t container, uint32_t element) {
  const uint32_t first = SlotAddress(container, 0);
  // An address outside the pool, such as the sentinel's, is ignored and no bit changes.
  if (element < first || element >= SlotAddress(container, kNodePoolSlots)) return;
  const uint32_t slot = (element - first) / sizeof(NodeListElement);
  be_u32& word = ContainerAt(container).bitmap[slot / 32];
  word = word & ~(1u << (slot % 32));
}

// The pool's records go in reverse order, then the base. Bit 0 of flags also frees the memory, and
// the address returned must then not be dereferenced.
uint32_t DeleteNodeContainer(uint32_t container, uint32_t flags) {
  NodeContainer& c = ContainerAt(container);
  for (int32_t slot = kNodePoolSlots - 1; slot >= 0; --slot) DestroyTask7Node(c.pool[slot].record);
  DestroyBase(container);
  if ((flags & 1u) != 0u) core::OperatorDelete(container);
  return container;
}

uint32_t DeleteNodeListBase(uint32_t list, uint32_t flags) {
  DestroyBase(list);
  if ((flags & 1u) != 0u) core::OperatorDelete(list);
  return list;
}

// Clears the bitmap only; the list links and the count are untouched, so elements still linked
// would have slots that can be handed out again.
void ResetNodePool(uint32_t container) {
  for (be_u32& word : ContainerAt(container).bitmap) word = 0;
}

void IgnoreNodeListCall(uint32_t /*container*/) {}

uint32_t PushBackNode(uint32_t container, Task7Node& record) {
  const uint32_t e = CallVirtual<uint32_t>(container, kAllocateNodeSlot);
  if (e != 0u) {
    NodeListBase& list = ContainerAt(container).list;
    const uint32_t sentinel = SentinelOf(container);
    NodeListElement& element = ElementAt(e);
    element.next = sentinel;
    // The old tail must be read before sentinel.prev is overwritten below. In an empty list it is
    // the sentinel itself, so the last link step sets the sentinel's next to the new element.
    element.prev = list.sentinel.prev;
    list.count = list.count + 1;
    list.sentinel.prev = e;
    ElementAt(element.prev).next = e;
    CopyTask7Node(element.record, record);
  }
  // The caller's record is destroyed whether or not a slot was found, so PushBackNode consumes it
  // and the caller must not use it again.
  DestroyTask7Node(record);
  return e;
}

Task7Node* AddTask7Node(NodeManagerWork& work) {
  // Default construction followed by a fill with zero bytes leaves only the
  // zero bytes, so the temporary starts as zero at once.
  Task7Node temporary;
  std::memset(static_cast<void*>(&temporary), 0, sizeof(temporary));
  temporary.flags = kNodeInUse;
  // The id is made from the work record's current indices, which have to be set for this node
  // before the call.
  temporary.id = MakeNodeId(work.child_index, work.stage_number, work.record_index, work.entry_index);
  const uint32_t e = PushBackNode(work.container, temporary);
  return e != 0u ? &ElementAt(e).record : nullptr;
}

// The sentinel is refused, as unlinking it would break the ring. The removed element keeps its own
// links and record, because releasing the slot changes only the bitmap; they last until the slot
// is reused.
void RemoveNodeElement(uint32_t container, uint32_t element) {
  if (element == SentinelOf(container)) return;
  NodeListElement& e = ElementAt(element);
  ElementAt(e.prev).next = e.next;
  ElementAt(e.next).prev = e.prev;
  CallVirtual<void>(container, kReleaseNodeSlot, element);
  NodeListBase& list = ContainerAt(container).list;
  list.count = list.count - 1;
}

}  // namespace korvend::nodes
