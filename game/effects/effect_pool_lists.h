#pragma once
// The two pooled lists: circular doubly linked lists with a sentinel whose
// nodes come from fixed storage, a bit per node marking it taken. The object
// list (1,024 effect objects) lives in a block task 13 allocates; the entry
// list (64 interned draw entries) is one object of initialised data that
// outlives the stages.
//
// Virtual slots of both classes: 0 an empty operation, 1 take a node, 2 give
// one back, 3 the deleting destructor (bit 0 of its argument frees the
// block), 4 clear every taken bit. Their base class keeps slots 0 and 3.

#include "game/effects/effect_manager_records.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"

#include <cstdint>

namespace korvend::effects {

inline constexpr uint32_t kPoolClassSlotCount = 5;
inline constexpr uint32_t kPoolTakeSlot = 1;
inline constexpr uint32_t kPoolGiveBackSlot = 2;
inline constexpr uint32_t kPoolDestroySlot = 3;

extern GuestClassTable<kPoolClassSlotCount> kEffectPoolBaseClass;  // 0x8201A038
extern GuestClassTable<kPoolClassSlotCount> kEffectObjectListClass;
extern GuestClassTable<kPoolClassSlotCount> kEffectEntryListClass;
// The entry list, pinned at 0x82535350: the image holds it constructed and
// empty (its class, a ring of the sentinel alone, no node taken).
class EffectEntryListImage final : public GuestGlobal<EffectEntryList> {
 public:
  EffectEntryListImage();
  void WriteInitialValue(uint8_t* host) const override;
};
extern EffectEntryListImage gEffectEntryList;

void EmptyPoolOperation(uint32_t pool);
// Puts the base class back and frees the block when bit 0 of flags is set.
uint32_t DestroyPoolBase(uint32_t pool, uint32_t flags);

// An empty object list in the 693,040 bytes at list.
void ConstructEffectObjectList(uint32_t list);
// The lowest free node of the 1,024 at nodes (the bitmap right behind them),
// now taken; 0 when all are.
uint32_t TakeEffectObjectNode(uint32_t nodes);
uint32_t TakeEffectObjectListNode(uint32_t list);
// Frees the node's bit; an address outside the node storage is ignored.
void GiveBackEffectObjectNode(uint32_t list, uint32_t node);
void ResetEffectObjectPool(uint32_t list);
uint32_t DestroyEffectObjectPool(uint32_t list, uint32_t flags);
// A node taken through slot 1, linked at the tail with the 668 bytes at
// value copied in: its object, or 0 (nothing changed) when none is free.
uint32_t InsertEffectObject(uint32_t list, uint32_t value);
uint32_t InsertEffectObjectValue(uint32_t list, const EffectObject& value);
// The same with an object that is all zero but its flags.
uint32_t InsertFreshEffectObject(uint32_t list, uint32_t flags);
// Slots 1 and 2 of the list's class; the object list's own class is called
// directly (its table names these very routines).
uint32_t TakeNodeOf(uint32_t list);
void GiveBackNodeOf(uint32_t list, uint32_t node);

uint32_t TakeEffectEntryNode(uint32_t nodes);
uint32_t TakeEffectEntryListNode(uint32_t list);
void FreeEffectEntryNode(uint32_t list, uint32_t node);
void ResetEffectEntryPool(uint32_t list);

// The initialiser of the entry list's row and its exit stub.
void InitEffectEntryList();
void RestoreEffectEntryListClass();
inline constexpr uint32_t kEffectEntryListInitialiser = 0x824FB650;
inline constexpr uint32_t kEffectEntryListExitStub = 0x82501268;

// Unlinks the node from its list (its links are left as they were).
void UnlinkNode(uint32_t node);
// Links the node before the sentinel at `sentinel`.
void LinkAtTail(uint32_t sentinel, uint32_t node);

}  // namespace korvend::effects
