/*
 * Reads and writes guest strings directly in guest memory, with a length limit each way. A view
 * that was read shows later changes to those bytes.
 */
#include "generated/default/guest_string.h"

#include "platform/runtime/guest_memory.h"

#include <algorithm>
#include <cstring>

namespace korvend {

std::string_view ReadGuestString(uint32_t address, uint32_t max_length) {
  const char* text = reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(address));
  return std::string_view(text, strnlen(text, max_length));
}

uint32_t WriteGuestString(uint32_t address, std::string_view text, uint32_t capacity) {
  if (capacity == 0) return 0;
  // One byte is kept for the terminator: "hello" with capacity 4 becomes "hel" and returns 3.
  uint32_t length = static_cast<uint32_t>(std::min<size_t>(text.size(), capacity - 1));
  char* out = reinterpret_cast<char*>(vela::GuestMemory::HostAddress(address));
  std::memcpy(out, text.data(), length);
  out[length] = '\0';
  return length;
}

}  // namespace korvend
