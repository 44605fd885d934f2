#pragma once
// The node container: a circular doubly linked list with a sentinel whose
// elements come from a pool of 256 slots inside the container itself, so no
// node costs a heap allocation of its own. The list order is the order in
// which the nodes were added; a freed slot keeps its stale record until the
// slot is taken again.

#include "game/nodes/node_manager_work.h"
#include "game/nodes/node_records.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::nodes {

inline constexpr int32_t kNodePoolSlots = 256;
inline constexpr int32_t kNodeBitmapWords = kNodePoolSlots / 32;

struct NodeListElement {
  be_u32 next;
  be_u32 prev;
  Task7Node record;
};
KORVEND_RECORD_SIZE(NodeListElement, 920);
KORVEND_FIELD_AT(NodeListElement, record, 8);

struct NodeListBase {
  be_u32 class_table;
  NodeListElement sentinel;
  be_u32 head;  // always the sentinel
  be_u32 count;
};
KORVEND_RECORD_SIZE(NodeListBase, 932);

struct NodeContainer {
  NodeListBase list;
  NodeListElement pool[kNodePoolSlots];
  be_u32 bitmap[kNodeBitmapWords];  // bit s % 32 of word s / 32: slot s taken
};
KORVEND_RECORD_SIZE(NodeContainer, 236484);
KORVEND_FIELD_AT(NodeContainer, pool, 932);
KORVEND_FIELD_AT(NodeContainer, bitmap, 236452);

// Class table slots: one nothing invokes, then these.
inline constexpr uint32_t kAllocateNodeSlot = 1;
inline constexpr uint32_t kReleaseNodeSlot = 2;
inline constexpr uint32_t kDeleteNodeListSlot = 3;
inline constexpr uint32_t kResetNodePoolSlot = 4;
inline constexpr size_t kNodeListClassSlots = 5;
extern GuestClassTable<kNodeListClassSlots> kNodeListBaseClass;
extern GuestClassTable<kNodeListClassSlots> kNodeContainerClass;

// Constructs a container on `container` (NodeContainer bytes): the base
// part (sentinel record, head, count 0), then the 256 pool records in slot
// order and a clear bitmap.
void ConstructNodeContainer(uint32_t container);
// A container from the game heap's operator new, constructed.
uint32_t CreateNodeContainer();

// Virtual slots. The lowest free slot, its bit set; 0 when all are taken.
uint32_t AllocateNodeElement(uint32_t container);
// Clears the slot's bit of an element inside the pool; any other pointer
// (the sentinel among them) is ignored. The record is left as it is.
void ReleaseNodeElement(uint32_t container, uint32_t element);
// Destroys the pool records from slot 255 down, reinstalls the base table,
// destroys the sentinel's record; frees the memory when flags bit 0 is set.
uint32_t DeleteNodeContainer(uint32_t container, uint32_t flags);
uint32_t DeleteNodeListBase(uint32_t list, uint32_t flags);
// Clears the bitmap; links and count stay (nothing calls it).
void ResetNodePool(uint32_t container);
void IgnoreNodeListCall(uint32_t container);

// The 256-bit allocation map's search: the lowest clear bit at or after
// start, -1 when there is none or start is 256 or more.
int32_t FindFirstClearNodeSlot(uint32_t bitmap, int32_t start);

// Links a copy of `record` at the end when a slot is free (nothing changes
// otherwise), then destroys `record` either way. Returns the linked element
// or 0.
uint32_t PushBackNode(uint32_t container, Task7Node& record);
// A zero record in use with the id of the work area's child, stage, record
// and entry indexes, pushed into its container; the linked record or null
// when the pool is full.
Task7Node* AddTask7Node(NodeManagerWork& work);
// Unlinks a non-sentinel element and gives its slot back.
void RemoveNodeElement(uint32_t container, uint32_t element);

inline NodeContainer& ContainerAt(uint32_t container) { return *GuestRecord<NodeContainer>(container); }
inline uint32_t SentinelOf(uint32_t container) { return container + offsetof(NodeListBase, sentinel); }
inline NodeListElement& ElementAt(uint32_t element) { return *GuestRecord<NodeListElement>(element); }
inline uint32_t ElementOf(const Task7Node& record) {
  return GuestPtrTo(&record).address() - static_cast<uint32_t>(offsetof(NodeListElement, record));
}

// Calls fn(record) for every linked record from the first to the last; the
// next element is taken after fn returns.
template <typename Fn>
void ForEachNode(uint32_t container, Fn fn) {
  const uint32_t sentinel = SentinelOf(container);
  for (uint32_t e = ElementAt(sentinel).next; e != sentinel;) {
    NodeListElement& element = ElementAt(e);
    e = element.next;
    fn(element.record);
  }
}

}  // namespace korvend::nodes
