/*
 * Gets and returns the physical memory behind the heaps, turning a memory class into the page
 * protection handed to the allocator.
 */
#include "game/memory/game_heap.h"
#include "platform/kernel/physical_memory.h"
#include "platform/xapi/physical_memory.h"

namespace korvend::core {
namespace {

constexpr uint32_t kHeapMemoryAlignment = 0x10000;
constexpr uint32_t kAnyAddress = 0xFFFFFFFF;

// Class 0 and classes 1 to 3 fall through to plain read-write; a heap named "GpuHeap" has class 4
// and gets write-combined pages.
uint32_t PhysicalProtectForClass(uint32_t memory_class) {
  if (memory_class >= 4 && memory_class <= 7) return kernel::kProtectWriteCombinedLargePages;
  if (memory_class == 8) return kernel::kProtectNonCachedLargePages;
  return kernel::kProtectReadWriteLargePages;
}

}  // namespace

uint32_t AllocPhysicalForClass(uint32_t size, uint32_t memory_class) {
  return xapi::XPhysicalAlloc(size, kAnyAddress, kHeapMemoryAlignment, PhysicalProtectForClass(memory_class));
}

void FreePhysical(uint32_t address) { kernel::MmFreePhysicalMemory(0, address); }

}  // namespace korvend::core
