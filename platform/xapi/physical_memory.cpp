#include "platform/xapi/physical_memory.h"

#include "platform/kernel/physical_memory.h"
#include "platform/xapi/last_error.h"

namespace korvend::xapi {

uint32_t XPhysicalAlloc(uint32_t size, uint32_t maximum_address, uint32_t alignment, uint32_t protect) {
  uint32_t address = kernel::MmAllocatePhysicalMemoryEx(0, size, protect, 0, maximum_address, alignment);
  if (address == 0) {
    bool valid = kernel::IsValidPhysicalRequest(size, protect, alignment);
    SetLastError(valid ? kErrorNotEnoughMemory : kErrorInvalidParameter);
  }
  return address;
}

uint32_t XPhysicalFree(uint32_t address) {
  if (kernel::MmFreePhysicalMemory(0, address)) return 1;
  SetLastError(kErrorInvalidParameter);
  return 0;
}

}  // namespace korvend::xapi
