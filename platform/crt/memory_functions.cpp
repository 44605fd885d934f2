#include "platform/crt/memory_functions.h"

#include "platform/runtime/guest_memory.h"

#include <cstring>

namespace korvend::crt {

using vela::GuestMemory;

uint32_t memset(uint32_t dest, int32_t value, uint32_t size) {
  if (size) std::memset(GuestMemory::HostAddress(dest), static_cast<unsigned char>(value), size);
  return dest;
}

uint32_t memcpy(uint32_t dest, uint32_t source, uint32_t size) {
  if (size) std::memmove(GuestMemory::HostAddress(dest), GuestMemory::HostAddress(source), size);
  return dest;
}

}  // namespace korvend::crt
