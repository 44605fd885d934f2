#pragma once
// The standard CRC-32 (zlib's crc32: reflected 0xEDB88320, preset and final
// complement) behind both the gzip trailer check and the save format's
// checksum, with long runs folded by carry-less multiplication where the
// processor has it: checking a whole inflated entry then costs a small
// fraction of the inflate instead of a sixth of it.

#include <cstddef>
#include <cstdint>

namespace korvend::data {

// Continues `crc` (0 to start) over `size` bytes; the same value as zlib's
// crc32_z.
uint32_t UpdateCrc32(uint32_t crc, const uint8_t* bytes, size_t size);

}  // namespace korvend::data
