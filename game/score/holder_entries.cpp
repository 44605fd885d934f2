/*
 * Manages the marker entries in guest memory, where lists and nodes are known by 32-bit addresses.
 * A pool begins with its list, so one address serves as both. AppendHolderEntry takes a node
 * through the class table, links it before the sentinel and fills it in; the used bits alone say
 * which nodes are taken, apart from the links.
 */
#include "game/score/holder_entries.h"

#include "game/draw/find_clear_bit.h"
#include "game/effects/effect_pool_lists.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_object.h"
#include "game/score/image_constants_scene_tasks.h"
#include "generated/default/guest_pointer.h"

#include <cstddef>
#include <cstring>

namespace korvend::score {
namespace {

HolderEntryPool& PoolAt(uint32_t pool) { return *GuestRecord<HolderEntryPool>(pool); }

// Six floats at the base, no scene object.
void ConstructNode(HolderNode& node) {
  for (be_f32& v : node.entry.world_point) v = *kHolderBase;
  for (be_f32& v : node.entry.screen) v = *kHolderBase;
  node.entry.object = scene::SceneObjectHandle{};
}

}  // namespace

GuestClassTable<4> kHolderEntryListClass{
    "kHolderEntryListClass",
    {GuestSlot<&HolderListNoOp>(), GuestSlot<&HolderListNoOp>(), GuestSlot<&HolderListNoOp>(),
     GuestSlot<&DeleteHolderEntryList>()}};
GuestClassTable<4> kHolderEntryPoolClass{
    "kHolderEntryPoolClass",
    {GuestSlot<&HolderListNoOp>(), GuestSlot<&AllocHolderNode>(), GuestSlot<&FreeHolderNode>(),
     GuestSlot<&DeleteHolderEntryPool>()}};

void ConstructHolderEntryList(uint32_t list) {
  HolderEntryList& l = *GuestRecord<HolderEntryList>(list);
  l.class_table = kHolderEntryListClass.address();
  const uint32_t sentinel = list + offsetof(HolderEntryList, sentinel);
  // An empty list is the sentinel linked to itself in both directions, so linking at the tail
  // needs no empty case.
  l.sentinel.links = {sentinel, sentinel};
  ConstructNode(l.sentinel);
  l.head = sentinel;
  l.count = 0;
}

void ConstructHolderNodePool(uint32_t pool) {
  HolderEntryPool& p = PoolAt(pool);
  for (HolderNode& node : p.pool) ConstructNode(node);
  p.used_bits = 0;
}

uint32_t AllocHolderNode(uint32_t pool) {
  const uint32_t bitmap = pool + offsetof(HolderEntryPool, used_bits);
  const int32_t i = draw::FindClearBit(bitmap, 0, kHolderPoolSize);
  if (i < 0) return 0;
  HolderEntryPool& p = PoolAt(pool);
  p.used_bits = p.used_bits | (1u << i);
  // Nodes start at offset 72 and are 60 bytes long, so bit 2 gives pool + 72 + 120 = pool + 192.
  return pool + offsetof(HolderEntryPool, pool) + static_cast<uint32_t>(i) * sizeof(HolderNode);
}

void FreeHolderNode(uint32_t pool, uint32_t node) {
  const uint32_t first = pool + offsetof(HolderEntryPool, pool);
  // Only the bit is cleared below; the links, the count and the scene object are the caller's to
  // deal with.
  if (node < first || node >= pool + offsetof(HolderEntryPool, used_bits)) return;
  const auto i = (node - first) / sizeof(HolderNode);
  HolderEntryPool& p = PoolAt(pool);
  p.used_bits = p.used_bits & ~(1u << i);
}

void ResetHolderNodePool(uint32_t pool) { PoolAt(pool).used_bits = 0; }

void HolderListNoOp(uint32_t) {}

uint32_t DeleteHolderEntryList(uint32_t list, uint32_t flags) {
  HolderEntryList& l = *GuestRecord<HolderEntryList>(list);
  l.class_table = kHolderEntryListClass.address();
  scene::DestroySceneObject(GuestPtrTo(&l.sentinel.entry.object));
  if ((flags & 1u) != 0u) core::OperatorDelete(list);
  return list;
}

uint32_t DeleteHolderEntryPool(uint32_t pool, uint32_t flags) {
  HolderEntryPool& p = PoolAt(pool);
  // Covers all 32 nodes whatever their used bits say.
  for (int32_t i = kHolderPoolSize - 1; i >= 0; --i) scene::DestroySceneObject(GuestPtrTo(&p.pool[i].entry.object));
  // The list part goes last, since it may free the whole block.
  return DeleteHolderEntryList(pool, flags);
}

uint32_t AppendHolderEntry(uint32_t pool, const HolderEntry& entry) {
  // Goes through the class table, so the pool's own table must be in place: in the list's table
  // this slot is the no-op.
  const uint32_t node = CallVirtual<uint32_t>(pool, effects::kPoolTakeSlot);
  if (node == 0u) return 0;
  HolderEntryList& l = PoolAt(pool).list;
  effects::LinkAtTail(l.head, node);
  l.count = l.count + 1;
  // Copies the entry part only; the links just set stay as they are.
  std::memcpy(static_cast<void*>(&GuestRecord<HolderNode>(node)->entry), &entry, sizeof(HolderEntry));
  return node;
}

uint32_t AddEmptyHolderEntry(uint32_t work) {
  const uint32_t pool = *GuestRecord<be_u32>(work);
  if (pool == 0u) return 0;
  const uint32_t node = AppendHolderEntry(pool, HolderEntry{});
  return node != 0u ? node + offsetof(HolderNode, entry) : 0u;
}

}  // namespace korvend::score
