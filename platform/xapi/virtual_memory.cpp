/*
 * Turns the kernel's virtual memory calls into Win32-style ones: each forwards its arguments, then
 * returns a plain value on success or records the mapped error through FailWith.
 */
#include "platform/xapi/virtual_memory.h"

#include "platform/kernel/virtual_memory.h"
#include "platform/xapi/call_failure.h"

namespace korvend::xapi {
namespace {

uint32_t ErrorFor(kernel::VirtualResult result) {
  switch (result) {
    case kernel::VirtualResult::kSuccess: return kErrorSuccess;
    case kernel::VirtualResult::kInvalidParameter: return kErrorInvalidParameter;
    case kernel::VirtualResult::kInvalidAddress: return kErrorInvalidAddress;
    case kernel::VirtualResult::kNoSpace: return kErrorNotEnoughMemory;
  }
  // Reached only by a value outside the four cases above.
  return kErrorInvalidParameter;
}

}  // namespace

uint32_t VirtualAlloc(uint32_t address, uint32_t size, uint32_t type, uint32_t protect) {
  kernel::VirtualResult result = kernel::AllocateVirtualMemory(address, size, type, protect);
  // The base comes back in `address` itself, so it is read only after the kernel call has
  // succeeded.
  if (result == kernel::VirtualResult::kSuccess) return address;
  return FailWith(ErrorFor(result));
}

uint32_t VirtualFree(uint32_t address, uint32_t size, uint32_t type) {
  kernel::VirtualResult result = kernel::FreeVirtualMemory(address, size, type);
  if (result == kernel::VirtualResult::kSuccess) return 1;
  return FailWith(ErrorFor(result));
}

}  // namespace korvend::xapi
