#pragma once
// Bank sound handles (the sound definitions that instances bind): a
// reference-counted handle that ties a sound a bank names to the sound node
// built from the bank's template row of that name. The handle keeps a user
// reference on its bank while bound. Registered handles sit on the engine's
// global handle list, through which a bank that goes away detaches every
// handle still bound to it.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/engine_list.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Slots of the handle's class.
inline constexpr uint32_t kHandleSlotRelease = 0;
inline constexpr uint32_t kHandleSlotDelete = 1;
inline constexpr uint32_t kHandleSlotPass = 2;
inline constexpr uint32_t kHandleSlotGetTemplate = 3;
inline constexpr uint32_t kHandleSlotAddUse = 4;
inline constexpr uint32_t kHandleSlotIsInUse = 5;
inline constexpr uint32_t kHandleSlotGetSourceTable = 6;
inline constexpr uint32_t kHandleSlotCount = 7;
// The sibling class has only its deleting destructor.
inline constexpr uint32_t kHandleSiblingSlotDelete = 0;
inline constexpr uint32_t kHandleSiblingSlotCount = 1;
// The sound object's slots that the handle calls.
inline constexpr uint32_t kSoundObjectSlotDispose = 0;
inline constexpr uint32_t kSoundObjectSlotPass = 15;

inline constexpr uint32_t kHandleSiblingSize = 12;

// The five words of the caller's descriptor: the definition row's record
// (soundengine/tables/table_holder.h RowRecord); word 2 is the key, the name
// of the bank's template row.
struct HandleDescriptor {
  be_u32 infoA;
  be_u32 infoB;
  be_u32 name;
  be_u32 infoC;
  be_u32 infoD;  // its first byte is the row's flag byte
};
KORVEND_RECORD_SIZE(HandleDescriptor, 20);

struct BankSoundHandle {
  be_u32 table;
  be_u32 allocator;
  be_u32 reserved8;
  EngineListNode handleLink;  // on gBankSoundHandles while registered
  be_u32 reserved20;
  HandleDescriptor descriptor;
  be_u32 bank;         // the SoundTableSet, 0 when unbound
  be_u32 soundObject;  // the SoundNode built from the template row, or 0
  be_i32 refCount;
  be_u32 registered;  // nonzero while on gBankSoundHandles
};
KORVEND_RECORD_SIZE(BankSoundHandle, 60);
KORVEND_FIELD_AT(BankSoundHandle, handleLink, 12);
KORVEND_FIELD_AT(BankSoundHandle, descriptor, 24);
KORVEND_FIELD_AT(BankSoundHandle, bank, 44);
KORVEND_FIELD_AT(BankSoundHandle, soundObject, 48);
KORVEND_FIELD_AT(BankSoundHandle, refCount, 52);
KORVEND_FIELD_AT(BankSoundHandle, registered, 56);

// The engine's registered handles, linked through their handleLink.
extern GuestGlobal<EngineList> gBankSoundHandles;
extern GuestClassTable<kHandleSlotCount> kBankSoundHandleClass;

inline uint32_t HandleOfLink(uint32_t link) {
  return link == 0u ? 0u : link - offsetof(BankSoundHandle, handleLink);
}

// A new handle bound to the bank's sound the descriptor names, or 0: -3 in
// *resultOut (and reported) without memory; a key the bank can't build
// gives 0 with the result left 0 after its report.
uint32_t CreateBankSoundHandle(uint32_t allocator, int32_t kind, uint32_t bank, uint32_t descriptor,
                               uint32_t resultOut);
// 1 with the sound node built and a user reference on the bank taken; 0
// after a report with the handle unbound.
uint32_t BindBankSoundHandle(uint32_t handle, uint32_t bank, uint32_t descriptor);
void UnbindBankSoundHandle(uint32_t handle);
// Slot 0: clears *handleOut, leaves the list, gives the bank and the sound
// node back and deletes the handle. A registered handle that others still
// reference warns and unbinds the instances bound to it first.
void ReleaseBankSoundHandle(uint32_t handle, uint32_t handleOut);
// Unbinds every registered handle bound to the bank; they stay registered
// and keep their counts.
void DetachBankFromHandles(uint32_t bank);
// Puts the handle on the global handle list once; the instance finds its
// handle by its definition word.
void RegisterInstanceWithDefinition(uint32_t handle, uint32_t instance);
// Takes a registered handle off the global handle list; its counts and bank
// stay.
void UnregisterBankSoundHandle(uint32_t handle);
void SetHandleSoundObject(uint32_t handle, uint32_t soundObject);
// Slot 2: the sound node's slot 15 with the argument.
void PassToSoundObject(uint32_t handle, uint32_t argument);
uint32_t GetHandleTemplate(uint32_t handle);
uint32_t GetHandleSourceTable(uint32_t handle);
// Slot 4 and slot 5: the count up, and down answering the new count (the
// caller releases the handle at 0).
void AddBankSoundHandleRef(uint32_t handle);
int32_t DropBankSoundHandleRef(uint32_t handle);
// Deleting destructors: the base table back, and the block freed when bit
// 0 of flags is set.
uint32_t DeleteBankSoundHandle(uint32_t handle, uint32_t flags);
uint32_t DeleteHandleSibling(uint32_t sibling, uint32_t flags);

std::span<const GuestFunctionDef> BankSoundHandleGuestFunctions();
std::span<GuestGlobalBase* const> BankSoundHandleGuestGlobals();

}  // namespace korvend::soundengine
