/*
 * Keeps objects and entries in fixed arrays of nodes: taking a node sets the first clear bit of a
 * bitmap behind the array, and an insert then links it at the tail of a ring closed by a sentinel.
 * Inserts reach the storage through TakeNodeOf, so a list's class word has to be set before the
 * first one. Taken bits, ring links and node_count are separate state, and giving a node back
 * changes its bit alone.
 */
#include "game/effects/effect_pool_lists.h"

#include "game/core/service_manager.h"
#include "game/draw/find_clear_bit.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_pointer.h"
#include "platform/crt/exit_handlers.h"

#include <cstring>

namespace korvend::effects {
namespace {

constexpr uint32_t kEntryListAddress = 0x82535350;

// Zeroes a new object in 32-byte stores: the string store a plain memset of
// this size becomes costs more to start than the whole clear takes.
void ClearObject(uint8_t* object) {
  constexpr size_t kChunk = 32;
  constexpr size_t kWhole = sizeof(EffectObject) / kChunk * kChunk;
  for (size_t at = 0; at < kWhole; at += kChunk) {
    uint64_t zero[kChunk / 8] = {};
    std::memcpy(object + at, zero, kChunk);
  }
  // An object is 668 bytes: the loop clears 20 chunks, 640 bytes, and this tail covers the last
  // 28.
  uint8_t tail[sizeof(EffectObject) - kWhole] = {};
  std::memcpy(object + kWhole, tail, sizeof(tail));
}

// Bit i sits in word i / 32 with value 1 << (i % 32), so node 37 is bit 5 of word 1.
void SetBit(be_u32* bits, int32_t i) { bits[i / 32] = bits[i / 32] | (1u << (i % 32)); }
void ClearBit(be_u32* bits, int32_t i) { bits[i / 32] = bits[i / 32] & ~(1u << (i % 32)); }

ListLinks& LinksAt(uint32_t node) { return *GuestRecord<ListLinks>(node); }

}  // namespace

// Slots 1, 2 and 4 are empty here, so a list put back to this class must not go through TakeNodeOf
// or GiveBackNodeOf again.
GuestClassTable<kPoolClassSlotCount> kEffectPoolBaseClass{
    "kEffectPoolBaseClass", PinnedAt{0x8201A038},
    {GuestSlot<&EmptyPoolOperation>(), nullptr, nullptr, GuestSlot<&DestroyPoolBase>(), nullptr}};
GuestClassTable<kPoolClassSlotCount> kEffectObjectListClass{
    "kEffectObjectListClass",
    {GuestSlot<&EmptyPoolOperation>(), GuestSlot<&TakeEffectObjectListNode>(),
     GuestSlot<&GiveBackEffectObjectNode>(), GuestSlot<&DestroyEffectObjectPool>(),
     GuestSlot<&ResetEffectObjectPool>()}};
GuestClassTable<kPoolClassSlotCount> kEffectEntryListClass{
    "kEffectEntryListClass",
    {GuestSlot<&EmptyPoolOperation>(), GuestSlot<&TakeEffectEntryListNode>(), GuestSlot<&FreeEffectEntryNode>(),
     GuestSlot<&DestroyPoolBase>(), GuestSlot<&ResetEffectEntryPool>()}};

EffectEntryListImage::EffectEntryListImage()
    : GuestGlobal<EffectEntryList>("EffectEntryList", PinnedAt{kEntryListAddress}) {}

void EffectEntryListImage::WriteInitialValue(uint8_t* host) const {
  EffectEntryList list{};
  list.class_table = kEffectEntryListClass.address();
  // The ring holds guest addresses, so they are worked out from the pinned address and not from
  // the host pointer.
  const uint32_t sentinel = kEntryListAddress + offsetof(EffectEntryList, sentinel);
  list.sentinel.links = {sentinel, sentinel};
  list.head = sentinel;
  std::memcpy(host, &list, sizeof(list));
}

EffectEntryListImage gEffectEntryList;

void EmptyPoolOperation(uint32_t) {}

uint32_t DestroyPoolBase(uint32_t pool, uint32_t flags) {
  *GuestRecord<be_u32>(pool) = kEffectPoolBaseClass.address();
  // The class word is written before this, while the block still exists. The address is returned
  // even when the block has been freed.
  if ((flags & 1u) != 0u) core::OperatorDelete(pool);
  return pool;
}

void UnlinkNode(uint32_t node) {
  // The links are copied before either neighbour is written. For the only node both name the
  // sentinel, which ends up pointing at itself again. The taken bit and node_count are not
  // touched.
  const ListLinks links = LinksAt(node);
  LinksAt(links.prev).next = links.next;
  LinksAt(links.next).prev = links.prev;
}

void LinkAtTail(uint32_t sentinel, uint32_t node) {
  // Read before the sentinel's prev is overwritten. In an empty ring the tail is the sentinel
  // itself, so the same stores set both its next and its prev to the node.
  const uint32_t tail = LinksAt(sentinel).prev;
  LinksAt(node) = {sentinel, tail};
  LinksAt(tail).next = node;
  LinksAt(sentinel).prev = node;
}

void ConstructEffectObjectList(uint32_t address) {
  EffectObjectList& list = *GuestRecord<EffectObjectList>(address);
  list.class_table = kEffectObjectListClass.address();
  const uint32_t sentinel = address + offsetof(EffectObjectList, sentinel);
  list.sentinel.links = {sentinel, sentinel};
  list.head = sentinel;
  list.node_count = 0;
  std::memset(static_cast<void*>(list.used_bits), 0, sizeof(list.used_bits));
}

uint32_t TakeEffectObjectNode(uint32_t nodes) {
  // The bitmap address follows from the node count: 1,024 nodes of 676 bytes put it 692,224 bytes
  // after the first node. This holds only while used_bits directly follows nodes in the list.
  const uint32_t bitmap = nodes + kEffectObjectCapacity * sizeof(EffectObjectNode);
  const int32_t i = draw::FindClearBit(bitmap, 0, kEffectObjectCapacity);
  if (i < 0) return 0;
  SetBit(GuestRecord<be_u32>(bitmap), i);
  return nodes + static_cast<uint32_t>(i) * sizeof(EffectObjectNode);
}

uint32_t TakeEffectObjectListNode(uint32_t list) {
  return TakeEffectObjectNode(list + offsetof(EffectObjectList, nodes));
}

void GiveBackEffectObjectNode(uint32_t list, uint32_t node) {
  const uint32_t first = list + offsetof(EffectObjectList, nodes);
  if (node < first || node >= list + offsetof(EffectObjectList, used_bits)) return;
  // The division rounds down, so an address inside a node frees that node: 1,352 bytes past the
  // first gives index 2.
  const auto i = static_cast<int32_t>((node - first) / sizeof(EffectObjectNode));
  ClearBit(GuestRecord<EffectObjectList>(list)->used_bits, i);
}

void ResetEffectObjectPool(uint32_t list) {
  EffectObjectList& l = *GuestRecord<EffectObjectList>(list);
  // Only the taken bits change; the ring, head and node_count keep their values.
  std::memset(static_cast<void*>(l.used_bits), 0, sizeof(l.used_bits));
}

uint32_t DestroyEffectObjectPool(uint32_t list, uint32_t flags) { return DestroyPoolBase(list, flags); }

uint32_t TakeNodeOf(uint32_t list) {
  if (*GuestRecord<be_u32>(list) == kEffectObjectListClass.address()) return TakeEffectObjectListNode(list);
  return CallVirtual<uint32_t>(list, kPoolTakeSlot);
}

void GiveBackNodeOf(uint32_t list, uint32_t node) {
  if (*GuestRecord<be_u32>(list) == kEffectObjectListClass.address()) return GiveBackEffectObjectNode(list, node);
  CallVirtual<void>(list, kPoolGiveBackSlot, node);
}

namespace {

// A node taken and linked at the tail, its object's address; 0 when none is free.
uint32_t LinkNewNode(uint32_t list) {
  // The node is taken before the list is touched, so a full pool leaves the links and the count
  // unchanged.
  const uint32_t node = TakeNodeOf(list);
  if (node == 0u) return 0;
  EffectObjectList& l = *GuestRecord<EffectObjectList>(list);
  LinkAtTail(l.head, node);
  l.node_count = l.node_count + 1u;
  // Callers get the object behind the links, not the node; GiveBackNodeOf and UnlinkNode work on
  // the node address.
  return node + offsetof(EffectObjectNode, object);
}

}  // namespace

uint32_t InsertEffectObjectValue(uint32_t list, const EffectObject& value) {
  const uint32_t object = LinkNewNode(list);
  if (object != 0u) std::memcpy(GuestRecord<uint8_t>(object), &value, sizeof(EffectObject));
  return object;
}

uint32_t InsertFreshEffectObject(uint32_t list, uint32_t flags) {
  const uint32_t object = LinkNewNode(list);
  if (object == 0u) return 0;
  // A reused node still holds its previous object, hence the clear. The flags are stored
  // afterwards because the clear covers them too.
  ClearObject(GuestRecord<uint8_t>(object));
  GuestRecord<EffectObject>(object)->flags = flags;
  return object;
}

uint32_t InsertEffectObject(uint32_t list, uint32_t value) {
  EffectObject copy;
  // The source is read into a local copy before the list changes.
  std::memcpy(&copy, GuestRecord<uint8_t>(value), sizeof(copy));
  return InsertEffectObjectValue(list, copy);
}

uint32_t TakeEffectEntryNode(uint32_t nodes) {
  const uint32_t bitmap = nodes + kEffectEntryCapacity * sizeof(EffectEntryNode);
  const int32_t i = core::FindNextFreeBit(bitmap, 0);
  if (i < 0) return 0;
  SetBit(GuestRecord<be_u32>(bitmap), i);
  return nodes + static_cast<uint32_t>(i) * sizeof(EffectEntryNode);
}

uint32_t TakeEffectEntryListNode(uint32_t list) {
  return TakeEffectEntryNode(list + offsetof(EffectEntryList, nodes));
}

void FreeEffectEntryNode(uint32_t list, uint32_t node) {
  const uint32_t first = list + offsetof(EffectEntryList, nodes);
  if (node < first || node >= list + offsetof(EffectEntryList, used_bits)) return;
  // As in the object list, the offset divided by the node size is the bit index.
  const auto i = static_cast<int32_t>((node - first) / sizeof(EffectEntryNode));
  ClearBit(GuestRecord<EffectEntryList>(list)->used_bits, i);
}

void ResetEffectEntryPool(uint32_t list) {
  EffectEntryList& l = *GuestRecord<EffectEntryList>(list);
  l.used_bits[0] = 0;
  l.used_bits[1] = 0;
}

void InitEffectEntryList() {
  // Clears the taken bits only; the ring comes from WriteInitialValue.
  ResetEffectEntryPool(gEffectEntryList.address());
  crt::atexit(kEffectEntryListExitStub);
}

// The list is static storage, so its class is put back as DestroyPoolBase does but nothing is
// freed.
void RestoreEffectEntryListClass() { gEffectEntryList->class_table = kEffectPoolBaseClass.address(); }

}  // namespace korvend::effects
