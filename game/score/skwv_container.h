#pragma once
// The expanding spheres' container: a circular doubly linked list with a
// sentinel whose 52-byte nodes come from a pool of 64, a bit per node
// marking it taken. Its class shares the pooled lists' slot layout: 0 an
// empty operation, 1 take a node, 2 give one back, 3 the deleting
// destructor, 4 clear every taken bit.

#include "game/effects/effect_manager_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::score {

inline constexpr uint32_t kSkwvLive = 0x80000000u;
inline constexpr uint32_t kSkwvExpired = 0x40000000u;
inline constexpr int32_t kSkwvPoolSize = 64;

struct SkwvElement {
  be_u32 flags;  // kSkwvLive, kSkwvExpired
  be_f32 position[3];
  be_i32 kind;
  be_i32 owner;
  be_f32 radius;
  be_f32 max_radius;
  be_f32 growth_rate;  // per unit of game-clock rate
  be_u32 effect_handle;  // the effect object showing the sphere; 0 = none
  be_u32 point_index;    // reference point of group 4 the effect drifts along
};
KORVEND_RECORD_SIZE(SkwvElement, 44);
KORVEND_FIELD_AT(SkwvElement, kind, 16);
KORVEND_FIELD_AT(SkwvElement, radius, 24);
KORVEND_FIELD_AT(SkwvElement, effect_handle, 36);

struct SkwvNode {
  effects::ListLinks links;
  SkwvElement element;
};
KORVEND_RECORD_SIZE(SkwvNode, 52);

struct SkwvContainer {
  be_u32 class_table;
  SkwvNode sentinel;  // its element is not an element
  be_u32 head;        // the sentinel's address
  be_u32 count;       // linked nodes
  SkwvNode pool[kSkwvPoolSize];
  be_u32 used_bits[2];  // node i: bit i % 32 of word i / 32
};
KORVEND_RECORD_SIZE(SkwvContainer, 3400);
KORVEND_FIELD_AT(SkwvContainer, head, 56);
KORVEND_FIELD_AT(SkwvContainer, pool, 64);
KORVEND_FIELD_AT(SkwvContainer, used_bits, 3392);

extern GuestClassTable<5> kSkwvContainerClass;

void ConstructSkwvContainer(uint32_t container);
// The node of the lowest clear bit, its bit set; 0 when all 64 are taken.
uint32_t AllocSkwvNode(uint32_t pool);
uint32_t AllocSkwvNodeThunk(uint32_t container);
// Clears the node's bit; an address outside the pool is ignored. The node
// stays linked.
void FreeSkwvNode(uint32_t container, uint32_t node);
void ResetSkwvPool(uint32_t container);
void SkwvNoOp(uint32_t container);
// Every listed element's effect object is let go first (its handle word
// cleared), so no object keeps writing into the freed nodes; then the base
// class, and the block freed when bit 0 of flags is set.
uint32_t DeleteSkwvContainer(uint32_t container, uint32_t flags);
// A node taken through slot 1, linked at the tail and given a copy of the
// element; the node's element, or 0 (nothing added) when none is free.
uint32_t AppendSkwvElement(uint32_t container, const SkwvElement& element);
// Lets the element's effect object go (DetachLinkedObject on its handle
// word, which clears the word).
void ReleaseSkwvEffect(SkwvElement& element);

}  // namespace korvend::score
