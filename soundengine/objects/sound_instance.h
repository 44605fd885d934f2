#pragma once
// The sound instance: the object through which the game plays one sound.
// A context makes it (CreateSoundInstance), a definition is bound to it,
// its parameter block and variables are set, it is started, committed and
// stopped (objects/instance_state.*), and Release shuts it down, unlinks it
// from its context and frees it. The layout is SoundInstance
// (groups/sound_owners.h); the interface's slots are in
// objects/sound_instance_slots.h.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "soundengine/objects/sound_instance_slots.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The identity counters hand out 0 after this value; 0xFFFFFFFF (any value
// in the registry's queries) is never handed out.
inline constexpr uint32_t kLastIdentityValue = 0xFFFFFFFEu;

// The interface while alive, and the 4-byte base class's during
// destruction (slot 0: its Destroy).
extern GuestClassTable<kInstanceSlotCount> kSoundInstanceInterface;
extern GuestClassTable<1> kEngineInterfaceBase;

// The identity counters (each holds the value it handed out last) and
// their next values.
extern GuestGlobal<be_u32> gInstanceIdCounter;
extern GuestGlobal<be_u32> gStartSerialCounter;
extern GuestGlobal<be_u32> gBindingSerialCounter;
uint32_t TakeNextInstanceId();
uint32_t TakeNextStartSerial();
uint32_t TakeNextBindingSerial();

// A new instance in the context's list, or 0: -3 in the result word when
// there was no memory; result 0 when its row slots could not be made.
uint32_t CreateSoundInstance(uint32_t context, GuestPtr<be_i32> resultOut);
uint32_t ConstructSoundInstance(uint32_t instance, uint32_t context);
// Slot 61: 1 when the row slot set was made, else 0 after a shutdown.
uint32_t InitSoundInstance(uint32_t instance, uint32_t slotCount);
// Slot 62: stops, waits until the state is 0, destroys the variables,
// detaches and destroys the row slots, unbinds the definition.
void ShutdownSoundInstance(uint32_t instance);
// Slot 56: the base class's table; frees the block when bit 0 is set.
uint32_t DestroySoundInstance(uint32_t instance, uint32_t flags);
uint32_t DestroyEngineInterfaceBase(uint32_t object, uint32_t flags);
// Slot 0.
void ReleaseSoundInstance(uint32_t instance, uint32_t resultOut);

// The bound definition's words; 0 with -1 and a report when unbound.
uint32_t GetDefinitionInfoA(uint32_t instance, uint32_t resultOut);
uint32_t GetDefinitionInfoB(uint32_t instance, uint32_t resultOut);
uint32_t GetDefinitionName(uint32_t instance, uint32_t resultOut);
uint32_t GetDefinitionInfoC(uint32_t instance, uint32_t resultOut);
// 0 when unbound, no report.
uint32_t GetDefinitionSourceTable(uint32_t instance, uint32_t resultOut);
// The template's GetInfo; 0 and a warning (result 0) when unbound.
uint32_t GetTemplateInfo(uint32_t instance, uint32_t resultOut);
uint32_t GetVariableCount(uint32_t instance, uint32_t resultOut);
// The name of the variable at the index from the head, 0 past the end.
uint32_t GetVariableName(uint32_t instance, uint32_t index, uint32_t resultOut);

// Plain reads for the engine (no result word): the voice group that plays
// the instance's voices and the two ids its voices carry.
uint32_t GetInstanceRegistry(uint32_t instance);
uint32_t GetInstanceId(uint32_t instance);
uint32_t GetInstanceBindingSerial(uint32_t instance);
uint32_t GetInstanceLock(uint32_t instance);  // the context's lock object
uint32_t IsBoundTo(uint32_t instance, uint32_t definition);
uint32_t UsesSourceTable(uint32_t instance, uint32_t table);

std::span<const GuestFunctionDef> SoundInstanceGuestFunctions();
std::span<GuestGlobalBase* const> SoundInstanceGuestGlobals();

}  // namespace korvend::soundengine
