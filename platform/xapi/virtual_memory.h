#pragma once
// Win32-style virtual memory over the kernel's regions between 0x40000000 and
// the guest stack area (see platform/kernel/virtual_memory.h).

#include "platform/xapi/last_error.h"

#include <cstdint>

namespace korvend::xapi {

// `type`: MEM_RESERVE 0x2000 and/or MEM_COMMIT 0x1000; `protect`:
// PAGE_READWRITE 4, alone or with 0x200 (non-cached) or 0x400 (write-
// combined). Returns the base of the region reserved or of the pages
// committed; 0 with kErrorInvalidParameter, kErrorInvalidAddress or
// kErrorNotEnoughMemory.
uint32_t VirtualAlloc(uint32_t address, uint32_t size, uint32_t type, uint32_t protect);

// `type`: MEM_RELEASE 0x8000 (size 0, address a region's base) or
// MEM_DECOMMIT 0x4000. BOOL, with kErrorInvalidParameter or
// kErrorInvalidAddress on failure.
uint32_t VirtualFree(uint32_t address, uint32_t size, uint32_t type);

}  // namespace korvend::xapi
