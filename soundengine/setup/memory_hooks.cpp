/*
 * Hands out the engine's work memory through a guest record of function addresses, so a caller
 * names a hooks record and not a heap. AllocEngineWorkMemory and FreeEngineWorkMemory call the
 * functions the record holds through CallGuest and keep its use count. The record's initial value
 * points at the two game heap functions further down, which ignore the context they are given.
 */
#include "soundengine/setup/memory_hooks.h"

#include "game/memory/memory_api.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_atomic.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/engine_texts.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

// The game heap the engine's work memory comes from, and its alignment.
constexpr uint32_t kWorkMemoryHeap = 4;
// The stream pool's kHookAllocatorAlignment counts on the same 128, so the two must change
// together.
constexpr uint32_t kWorkMemoryAlignment = 128;

class GameHeapHooks final : public GuestGlobal<EngineMemoryHooks> {
 public:
  GameHeapHooks() : GuestGlobal<EngineMemoryHooks>("gEngineMemoryHooks") {}
  // Builds the record in a local and copies it as bytes, because host is raw storage; the contexts
  // and the count keep their value-initialised contents.
  void WriteInitialValue(uint8_t* host) const override {
    EngineMemoryHooks hooks{};
    hooks.allocate = GuestAddressOf<&AllocEngineMemoryFromGameHeap>();
    hooks.release = GuestAddressOf<&FreeEngineMemoryToGameHeap>();
    std::memcpy(host, &hooks, sizeof(hooks));
  }
};
GameHeapHooks gGameHeapHooks;

EngineMemoryHooks& Hooks(uint32_t hooks) { return *GuestRecord<EngineMemoryHooks>(hooks); }

}  // namespace

GuestGlobal<EngineMemoryHooks>& gEngineMemoryHooks = gGameHeapHooks;

uint32_t AllocEngineWorkMemory(uint32_t hooks, uint32_t size) {
  EngineMemoryHooks& h = Hooks(hooks);
  // Counted before the call, so a request that the allocate function answers with 0 counts as
  // well.
  h.use_count = h.use_count + 1;
  if (h.allocate == 0u) {
    ReportEngineError(kReportError, kTextNoAllocHook.address());
    return 0;
  }
  return CallGuest<uint32_t>(h.allocate, uint32_t{h.allocate_context}, size);
}

// The count drops only after the release function has run; without such a function the block is
// not released and the count stays.
void FreeEngineWorkMemory(uint32_t hooks, uint32_t address) {
  EngineMemoryHooks& h = Hooks(hooks);
  if (h.release == 0u) return ReportEngineError(kReportError, kTextNoReleaseHook.address());
  CallGuest<void>(h.release, uint32_t{h.release_context}, address);
  h.use_count = h.use_count - 1;
}

uint32_t AtomicExchangeWord(uint32_t word, uint32_t value) {
  return AtomicExchange(*GuestRecord<be_u32>(word), value);
}

uint32_t AllocEngineMemoryFromGameHeap(uint32_t /*context*/, uint32_t size) {
  return core::AllocFromHeap(kWorkMemoryHeap, size, kTagWorkMemory.address(), kWorkMemoryAlignment);
}

void FreeEngineMemoryToGameHeap(uint32_t /*context*/, uint32_t address) {
  core::FreeToHeap(kWorkMemoryHeap, address);
}

std::span<const GuestFunctionDef> MemoryHookGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(AllocEngineWorkMemory),         GUEST_FUNCTION(FreeEngineWorkMemory),
      GUEST_FUNCTION(AtomicExchangeWord),            GUEST_FUNCTION(AllocEngineMemoryFromGameHeap),
      GUEST_FUNCTION(FreeEngineMemoryToGameHeap),
  };
  return functions;
}

std::span<GuestGlobalBase* const> MemoryHookGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gGameHeapHooks};
  return globals;
}

}  // namespace korvend::soundengine
