#pragma once
// The sound engine's entries that the audio front end calls at start-up and
// shutdown, in their least form: they keep the engine's counts and marks and
// make a sound engine object whose render gives silence. The engine proper
// replaces them.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "soundengine/core/engine_lock.h"
#include "soundengine/core/engine_report.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The sound engine object's slots.
inline constexpr uint32_t kSoundEngineSlotRelease = 0;
inline constexpr uint32_t kSoundEngineSlotRender = 3;
inline constexpr uint32_t kSoundEngineSlotUpdate = 6;
// What the work size is for any configuration, until the engine lays out its
// structures.
inline constexpr uint32_t kEngineWorkSize = 0x10000;
// The allocator's function-table entries the engine calls.
inline constexpr uint32_t kAllocatorAlloc = 0;
inline constexpr uint32_t kAllocatorFree = 3;

// The engine subsystem's start and stop: 0 in the status word, counts its
// uses (0x84B40638).
void AcquireEngineServices(GuestPtr<be_i32> status);
void ReleaseEngineServices(GuestPtr<be_i32> status);
// Writes the work size; -2 for a null out-word.
int32_t GetEngineWorkSize(uint32_t config, GuestPtr<be_u32> size);
// Marks the engine initialised; -1 when it already is, -3 for memory smaller
// than the work size (no memory and size 0 is allowed: the engine would take
// its own).
int32_t InitializeEngine(uint32_t config, uint32_t memory, uint32_t size);
// Clears the mark; -1 when the engine is not initialised.
int32_t FinalizeEngine();
// A sound engine object in memory from the allocator's entry 0, or 0 with
// -3 in the status word. Slot 0 frees it through entry 3, slot 3 renders
// silence into the planes it is given, slot 6 does nothing.
uint32_t CreateSoundEngine(uint32_t allocator, GuestPtr<be_i32> status, float parameter, int32_t voices);
// The empty function: the null error callback and the empty trace hook.
void DoNothing();

// A block from the allocator's entry 0 (0 for a null allocator or no
// memory), and its return through entry 3.
uint32_t AllocateFromEngineAllocator(uint32_t allocator, uint32_t size);
void FreeToEngineAllocator(uint32_t allocator, uint32_t block);

// For tests.
uint32_t EngineServiceUses();
bool IsEngineInitialized();

std::span<const GuestFunctionDef> EngineEntryGuestFunctions();
std::span<GuestGlobalBase* const> EngineEntryGuestGlobals();

}  // namespace korvend::soundengine
