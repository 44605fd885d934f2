#pragma once
// The engine's stream buffer pool, made by the engine's set-up outside its
// work buffer: the pool record and its buffer records are engine globals,
// the buffers' memory (block header and data area) comes from the memory
// hooks, and the pool's queues come from an allocator over the same hooks.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr int32_t kEngineStreamBufferCount = 16;
inline constexpr int32_t kEngineStreamBufferSize = 16 * 1024;
inline constexpr float kEngineSecondsPerStream = 0.5f;
inline constexpr float kEngineMinimumStreamSeconds = 1.0f;

// An allocator (four slots: kinds 1, 2 and 3 allocate, the fourth frees)
// whose blocks come from a memory hooks record.
struct HookAllocator {
  be_u32 operations;
  be_u32 hooks;
};
KORVEND_RECORD_SIZE(HookAllocator, 8);

// The pool with every buffer on its free list, and gStreamSystem set; -3
// after a report when the hooks give no memory (nothing is kept).
int32_t CreateEngineStreamPool();
// Frees the buffers and clears gStreamSystem; nothing without a pool.
void DestroyEngineStreamPool();

uint32_t AllocFromHookAllocator(uint32_t allocator, uint32_t size, uint32_t name, uint32_t alignment, int32_t kind);
uint32_t FreeToHookAllocator(uint32_t allocator, uint32_t block);

std::span<const GuestFunctionDef> StreamPoolSetupGuestFunctions();
std::span<GuestGlobalBase* const> StreamPoolSetupGuestGlobals();

}  // namespace korvend::soundengine
