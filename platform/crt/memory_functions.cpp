#include "platform/crt/memory_functions.h"

#include "platform/runtime/guest_memory.h"
#include "platform/runtime/guest_memory_fill.h"

#include <cstring>

namespace korvend::crt {

using vela::GuestMemory;

// A large fill (a heap block's fill pattern, a pool cleared for use) maps its
// whole pages, so that only the pages its owner then writes are ever faulted
// in and copied.
uint32_t memset(uint32_t dest, int32_t value, uint32_t size) {
  auto byte = static_cast<uint8_t>(value);
  if (size >= vela::kPagedFillFrom) {
    vela::FillCommittedGuestMemory(dest, size, byte);
  } else if (size != 0) {
    std::memset(GuestMemory::HostAddress(dest), byte, size);
  }
  return dest;
}

uint32_t memcpy(uint32_t dest, uint32_t source, uint32_t size) {
  if (size) std::memmove(GuestMemory::HostAddress(dest), GuestMemory::HostAddress(source), size);
  return dest;
}

}  // namespace korvend::crt
