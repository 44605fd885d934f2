#include "game/data/text_format.h"

#include "platform/runtime/guest_memory.h"

namespace korvend::data {

int32_t FormatToBufferV(uint32_t buffer, uint32_t size, uint32_t format, FormatArgs args) {
  int32_t written = crt::_vsnprintf(buffer, size, format, args);
  if (written >= 0 && static_cast<uint32_t>(written) < size) return written;
  // The text filled the buffer or ran past it: keep what fits and end it.
  if (size != 0 && buffer != 0) vela::GuestMemory::HostAddress(buffer)[size - 1] = 0;
  return static_cast<int32_t>(size);
}

}  // namespace korvend::data
