#pragma once
// The engine's work memory on demand: a record of allocate and release
// functions with their contexts, which the engine asks when it is
// initialised without a buffer; and the engine's one atomic primitive.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct EngineMemoryHooks {
  be_u32 allocate;  // (context, size) -> address or 0; 0: none
  be_u32 allocate_context;
  be_u32 release;  // (context, address); 0: none
  be_u32 release_context;
  be_i32 use_count;  // allocations asked for minus releases done
};
KORVEND_RECORD_SIZE(EngineMemoryHooks, 20);

// The game's record: work memory from game heap 4.
extern GuestGlobal<EngineMemoryHooks>& gEngineMemoryHooks;

// Counts the use also without an allocate function (then reported, 0).
uint32_t AllocEngineWorkMemory(uint32_t hooks, uint32_t size);
void FreeEngineWorkMemory(uint32_t hooks, uint32_t address);
uint32_t AtomicExchangeWord(uint32_t word, uint32_t value);

// The game's hook functions.
uint32_t AllocEngineMemoryFromGameHeap(uint32_t context, uint32_t size);
void FreeEngineMemoryToGameHeap(uint32_t context, uint32_t address);

std::span<const GuestFunctionDef> MemoryHookGuestFunctions();
std::span<GuestGlobalBase* const> MemoryHookGuestGlobals();

}  // namespace korvend::soundengine
