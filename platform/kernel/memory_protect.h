#pragma once
// What kind of memory an address lies in, for callers that pick a copy
// routine or a cache policy by it.

#include <cstdint>

namespace korvend::kernel {

// The page protection of an allocated address without page-size flags: 4 for
// ordinary cached read-write memory, 0x404 write-combined, 0x204 non-cached;
// 0 for an address that no physical block or committed virtual page holds.
uint32_t MmQueryAddressProtect(uint32_t address);

}  // namespace korvend::kernel
