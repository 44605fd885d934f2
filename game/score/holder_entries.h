#pragma once
// Task 9's screen markers and their pool: a circular doubly linked list with
// a sentinel whose 60-byte nodes come from a pool of 32, a bit per node
// marking it taken. Slots of both classes: 1 take a node, 2 give one back,
// 3 the deleting destructor (bit 0 of its argument frees the block).

#include "game/effects/effect_manager_records.h"
#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::score {

inline constexpr int32_t kHolderPoolSize = 32;

inline constexpr int32_t kHolderSteady = 0;
inline constexpr int32_t kHolderRising = 1;
inline constexpr int32_t kHolderFalling = 2;
inline constexpr int32_t kHolderFallPlaying = 3;

struct HolderEntry {
  be_i32 transition;  // kHolderSteady .. kHolderFallPlaying
  uint8_t remove;     // the next update destroys and unlinks the entry
  uint8_t pad[3];
  be_i32 id;
  be_f32 world_point[3];
  be_f32 screen[3];  // x and y on whole pixels, z the base
  be_i32 level;      // 0..3
  be_i32 previous_level;  // -1 when new
  scene::SceneObjectHandle object;
  be_u32 reserved;
};
KORVEND_RECORD_SIZE(HolderEntry, 52);
KORVEND_FIELD_AT(HolderEntry, world_point, 12);
KORVEND_FIELD_AT(HolderEntry, level, 36);
KORVEND_FIELD_AT(HolderEntry, object, 44);

struct HolderNode {
  effects::ListLinks links;
  HolderEntry entry;
};
KORVEND_RECORD_SIZE(HolderNode, 60);

struct HolderEntryList {
  be_u32 class_table;
  HolderNode sentinel;  // its entry is not an entry
  be_u32 head;          // the sentinel's address
  be_i32 count;         // linked nodes
};
KORVEND_RECORD_SIZE(HolderEntryList, 72);

struct HolderEntryPool {
  HolderEntryList list;
  HolderNode pool[kHolderPoolSize];
  be_u32 used_bits;  // node i: bit i
};
KORVEND_RECORD_SIZE(HolderEntryPool, 1996);
KORVEND_FIELD_AT(HolderEntryPool, pool, 72);
KORVEND_FIELD_AT(HolderEntryPool, used_bits, 1992);

extern GuestClassTable<4> kHolderEntryListClass;
extern GuestClassTable<4> kHolderEntryPoolClass;

void ConstructHolderEntryList(uint32_t list);
void ConstructHolderNodePool(uint32_t pool);
// The node of the lowest clear bit, its bit set; 0 when all 32 are taken.
uint32_t AllocHolderNode(uint32_t pool);
// Clears the node's bit; an address outside the pool is ignored.
void FreeHolderNode(uint32_t pool, uint32_t node);
void ResetHolderNodePool(uint32_t pool);
void HolderListNoOp(uint32_t list);
// The sentinel's scene object destroyed; the block freed when bit 0 of
// flags is set.
uint32_t DeleteHolderEntryList(uint32_t list, uint32_t flags);
// The pool nodes' scene objects destroyed last to first, then the list's.
uint32_t DeleteHolderEntryPool(uint32_t pool, uint32_t flags);
// A node taken through slot 1, linked at the tail and given a copy of the
// entry; the node, or 0 (nothing changed) when none is free.
uint32_t AppendHolderEntry(uint32_t pool, const HolderEntry& entry);
// A cleared entry appended; the node's entry, or 0.
uint32_t AddEmptyHolderEntry(uint32_t work);

}  // namespace korvend::score
