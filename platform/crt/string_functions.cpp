/*
 * Works on guest strings and blocks by turning each 32-bit guest address into a host pointer with
 * GuestMemory::HostAddress, then using the host library or a byte loop. Only strcpy_s checks its
 * arguments and reports failures; strlen and _stricmp need terminated strings. Case folding goes
 * through the ASCII-only tolower at the end, so it does not depend on the host locale.
 */
#include "platform/crt/string_functions.h"

#include "platform/crt/invalid_parameter.h"
#include "platform/runtime/guest_memory.h"

#include <cstring>

namespace korvend::crt {

using vela::GuestMemory;

uint32_t strlen(uint32_t text) {
  return static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(GuestMemory::HostAddress(text))));
}

int32_t strcpy_s(uint32_t dst, uint32_t size, uint32_t src) {
  if (dst == 0 || size == 0) {
    ReportInvalidParameter("strcpy_s", dst == 0 ? "destination is null" : "size is 0");
    return kErrorInvalidArgument;
  }
  char* out = reinterpret_cast<char*>(GuestMemory::HostAddress(dst));
  if (src == 0) {
    out[0] = 0;
    ReportInvalidParameter("strcpy_s", "source is null");
    return kErrorInvalidArgument;
  }
  // strnlen stops at the terminator or after `size` bytes, so a long source
  // is never read further than it could be copied.
  const char* in = reinterpret_cast<const char*>(GuestMemory::HostAddress(src));
  size_t length = strnlen(in, size);
  // Reaching `size` means no terminator was found in that many bytes: with size 4, "abc" gives 3
  // and copies 4 bytes, while "abcd" gives 4 and is refused.
  if (length == size) {
    out[0] = 0;
    ReportInvalidParameter("strcpy_s", "source does not fit");
    return kErrorRange;
  }
  std::memmove(out, in, length + 1);
  return 0;
}

int32_t _stricmp(uint32_t a, uint32_t b) {
  const uint8_t* left = GuestMemory::HostAddress(a);
  const uint8_t* right = GuestMemory::HostAddress(b);
  for (size_t i = 0;; ++i) {
    int32_t l = tolower(left[i]);
    int32_t r = tolower(right[i]);
    // When one string ends first, its 0 meets a nonzero byte and decides the order: "ab" against
    // "ABC" gives 0 - 99 = -99.
    if (l != r || l == 0) return l - r;
  }
}

uint32_t memmove(uint32_t dest, uint32_t source, uint32_t size) {
  // A zero size skips the address translation, so neither address matters then.
  if (size) std::memmove(GuestMemory::HostAddress(dest), GuestMemory::HostAddress(source), size);
  return dest;
}

int32_t tolower(int32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

}  // namespace korvend::crt
