/*
 * Routes a protection query by address: the virtual range, end excluded, goes to virtual memory,
 * the rest to physical memory.
 */
#include "platform/kernel/memory_protect.h"

#include "platform/kernel/physical_memory.h"
#include "platform/kernel/virtual_memory.h"

namespace korvend::kernel {

uint32_t MmQueryAddressProtect(uint32_t address) {
  if (address >= kVirtualSpaceBase && address < kVirtualSpaceEnd) return QueryVirtualProtect(address);
  return QueryPhysicalProtect(address);
}

}  // namespace korvend::kernel
