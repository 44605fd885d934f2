#include "platform/xapi/memory_copy.h"

#include "platform/runtime/guest_memory.h"

#include <cstring>

namespace korvend::xapi {

uint32_t XMemCpy(uint32_t dest, uint32_t src, uint32_t size) {
  // The console's routine promises nothing for overlap; memmove is right either way.
  std::memmove(vela::GuestMemory::HostAddress(dest), vela::GuestMemory::HostAddress(src), size);
  return dest;
}

uint32_t XMemSet(uint32_t dest, int32_t value, uint32_t size) {
  std::memset(vela::GuestMemory::HostAddress(dest), value, size);
  return dest;
}

}  // namespace korvend::xapi
