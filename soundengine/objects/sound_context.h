#pragma once
// The sound context: the object through which the game plays sounds on one
// engine. It creates the sound instances and keeps them on its list, holds
// the table of registered table sets (newest first) that instances bind
// their definitions from, owns the voice group that tracks the instances'
// voices and the engine clock its updates feed. Every context is on the one
// engine-wide context registry. The record is SoundContext of
// groups/sound_owners.h.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/engine_list.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The context's interface slots.
inline constexpr uint32_t kSoundContextSlotDestroy = 0;
inline constexpr uint32_t kSoundContextSlotAddTableSet = 1;
inline constexpr uint32_t kSoundContextSlotRemoveTableSet = 2;
inline constexpr uint32_t kSoundContextSlotRemoveAllTableSets = 3;
inline constexpr uint32_t kSoundContextSlotGetTable = 4;
inline constexpr uint32_t kSoundContextSlotGetTableCount = 5;
inline constexpr uint32_t kSoundContextSlotStopContext = 6;
inline constexpr uint32_t kSoundContextSlotForEachInstance = 7;
inline constexpr uint32_t kSoundContextSlotStopInstances = 8;
inline constexpr uint32_t kSoundContextSlotQueryPlaybackRegistry = 9;
inline constexpr uint32_t kSoundContextSlotIsContextActive = 10;
inline constexpr uint32_t kSoundContextSlotPlayDefaultByName = 11;
inline constexpr uint32_t kSoundContextSlotPlayDefaultByAltKey = 12;
inline constexpr uint32_t kSoundContextSlotUpdate = 13;
inline constexpr uint32_t kSoundContextSlotDelete = 14;
inline constexpr size_t kSoundContextSlotCount = 15;

// The game's sound player asks for this many table sets.
inline constexpr uint32_t kGameTableSetCapacity = 16;

struct SoundContextRegistry {
  be_u32 table;
  EngineList contexts;  // SoundContext::registryNode
};
KORVEND_RECORD_SIZE(SoundContextRegistry, 16);
KORVEND_FIELD_AT(SoundContextRegistry, contexts, 4);

extern GuestGlobal<SoundContextRegistry> gSoundContextRegistry;
extern GuestClassTable<kSoundContextSlotCount> kSoundContextInterface;
// The registry's one slot: its deleting destructor.
extern GuestClassTable<1> kSoundContextRegistryInterface;

// Every operation taking resultOut (a s32, may be 0) sets it to 0 first and
// to a negative code on failure.

// A registered context with its voice group, default instance, table array
// and clock, or 0 with -3 (one report) when memory ran out.
uint32_t CreateSoundContext(uint32_t allocator, uint32_t engine, uint32_t name, uint32_t capacity,
                            uint32_t resultOut);
// Unregisters, stops and waits for every instance, releases the members and
// frees the context. A null context only has its null node reported.
void DestroySoundContext(uint32_t context, uint32_t resultOut);
// Slot 14: the deleting destructor (bit 0 of flags frees the 68 bytes).
uint32_t DeleteSoundContext(uint32_t context, uint32_t flags);

void AddContextInstance(uint32_t context, uint32_t instance);
void RemoveContextInstance(uint32_t context, uint32_t instance);

// Refused with -1 and one report when the table is full or the set is
// already registered; the new set goes first.
void AddTableSet(uint32_t context, uint32_t set, uint32_t resultOut);
// Stops the instances bound from the set, waits for them and unbinds them,
// then takes the set out of the table (-1 and a report when absent).
void RemoveTableSet(uint32_t context, uint32_t set, uint32_t resultOut);
void RemoveAllTableSets(uint32_t context, uint32_t resultOut);
// The set at the index; 0 with -1 and a report at or beyond the count.
uint32_t GetTable(uint32_t context, uint32_t index, uint32_t resultOut);
uint32_t GetTableCount(uint32_t context, uint32_t resultOut);

void StopContext(uint32_t context, uint32_t resultOut);
// Every instance's StopEx; mode 1 stops at once, any other mode asks.
void StopInstances(uint32_t context, uint32_t mode, uint32_t resultOut);
// 1 while the default instance or any instance is starting or playing.
uint32_t IsContextActive(uint32_t context, uint32_t resultOut);
// Every instance's SetLiveByte with the argument.
void ForEachInstance(uint32_t context, uint32_t argument, uint32_t resultOut);
// Binds the default instance by definition name (alternate key) and, when
// that succeeded, starts it.
void PlayDefaultByName(uint32_t context, uint32_t name, uint32_t resultOut);
void PlayDefaultByAltKey(uint32_t context, uint32_t key, uint32_t resultOut);
// How many of the voice group's voices sound.
uint32_t QueryPlaybackRegistry(uint32_t context, uint32_t resultOut);

// Under both core locks the voice group's update and the voice bank's
// purge; then the engine's clock list's first position into the context's
// clock and every instance's state update.
void UpdateSoundContext(uint32_t context, uint32_t resultOut);
// The game's per-frame entry: every registered context's update.
void UpdateAllSoundContexts(uint32_t resultOut);
// Takes every context made on the engine out of the registry, and the
// definitions its instances are bound to off the global handle list (the
// engine's release): no later update, registration or bank unload reaches
// them. Their blocks stay with their allocator.
void UnregisterEngineContexts(uint32_t engine);

std::span<const GuestFunctionDef> SoundContextGuestFunctions();
std::span<GuestGlobalBase* const> SoundContextGuestGlobals();

}  // namespace korvend::soundengine
