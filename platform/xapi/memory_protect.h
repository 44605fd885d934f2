#pragma once

#include <cstdint>

namespace korvend::xapi {

// 4 (PAGE_READWRITE) for ordinary cached memory, 0x404 for write-combined,
// 0x204 for non-cached; 0 for an address that nobody allocated.
uint32_t XQueryMemoryProtect(uint32_t address);

}  // namespace korvend::xapi
