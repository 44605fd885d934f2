#pragma once
// The memory hooks behind OperatorNew and OperatorDelete (memory_api.h). The
// two hook words start at lazy routines that install the real hooks on first
// use, so the first new or delete of the process, which may come from a
// global initialiser before main, sets the memory system up by itself. The
// same set-up hands the renderer its allocation routines.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::core {

struct MemoryHooks {
  be_u32 alloc_hook;  // (size, alignment) -> block or 0
  be_u32 free_hook;   // (block)
  uint8_t installed;  // 1 once InitMemoryHooks has run
};
KORVEND_RECORD_SIZE(MemoryHooks, 9);
KORVEND_FIELD_AT(MemoryHooks, alloc_hook, 0);
KORVEND_FIELD_AT(MemoryHooks, free_hook, 4);
KORVEND_FIELD_AT(MemoryHooks, installed, 8);

// The hooks as the image holds them: the lazy routines, not installed.
class MemoryHookWords final : public GuestGlobal<MemoryHooks> {
 public:
  explicit MemoryHookWords(const char* name) : GuestGlobal<MemoryHooks>(name) {}
  void WriteInitialValue(uint8_t* host) const override;
};

extern MemoryHookWords gMemoryHooks;

void SetAllocHook(uint32_t routine);
void SetFreeHook(uint32_t routine);

// Installs the game hooks and the renderer's, and makes the heap set; once.
void InitMemoryHooks();

// The initial hooks: InitMemoryHooks, then the installed hook.
uint32_t LazyAllocHook(uint32_t size, uint32_t alignment);
void LazyFreeHook(uint32_t block);

// The installed hooks: the general game heap (slot 4).
uint32_t AllocHookGame(uint32_t size, uint32_t alignment);
uint32_t AllocHookGraphics(uint32_t size);
void FreeGameMemory(uint32_t block);

}  // namespace korvend::core
