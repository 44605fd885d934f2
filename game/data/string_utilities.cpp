/*
 * Stateless helpers that work on guest text through host pointers or the C run-time.
 */
#include "game/data/string_utilities.h"

#include "platform/crt/string_functions.h"
#include "platform/runtime/guest_memory.h"

namespace korvend::data {

int32_t CopyStringLimited(uint32_t dst, uint32_t src, uint32_t size) { return crt::strcpy_s(dst, size, src); }

int32_t CopyStringLower(uint32_t src, uint32_t dst) {
  if (src == 0 || dst == 0) return 0;
  const uint8_t* in = vela::GuestMemory::HostAddress(src);
  // `dst` needs room for all of `src` and its terminator; passing the same address twice lowers
  // the text in place.
  uint8_t* out = vela::GuestMemory::HostAddress(dst);
  int32_t i = 0;
  while ((out[i] = static_cast<uint8_t>(crt::tolower(in[i]))) != 0) ++i;
  return i;
}

int32_t IsPrintableChar(uint16_t c) { return c < 32 || c == 127 ? 0 : 1; }

}  // namespace korvend::data
