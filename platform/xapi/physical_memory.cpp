/*
 * Allocates and frees physical blocks through the kernel layer and turns its failures into
 * last-error codes.
 */
#include "platform/xapi/physical_memory.h"

#include "platform/kernel/physical_memory.h"
#include "platform/xapi/call_failure.h"

namespace korvend::xapi {

uint32_t XPhysicalAlloc(uint32_t size, uint32_t maximum_address, uint32_t alignment, uint32_t protect) {
  uint32_t address = kernel::MmAllocatePhysicalMemoryEx(0, size, protect, 0, maximum_address, alignment);
  if (address != 0) return address;
  // The arguments are examined only after a failure, to tell a bad request from one that found no
  // room.
  bool valid = kernel::IsValidPhysicalRequest(size, protect, alignment);
  return FailWith(valid ? kErrorNotEnoughMemory : kErrorInvalidParameter);
}

uint32_t XPhysicalFree(uint32_t address) {
  if (kernel::MmFreePhysicalMemory(0, address)) return 1;
  return FailWith(kErrorInvalidParameter);
}

}  // namespace korvend::xapi
