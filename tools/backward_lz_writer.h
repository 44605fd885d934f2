#pragma once
// Writes the sound engine's backward-compressed sound files: {8 zero bytes,
// S = length - 256 (u32 little-endian), the bit stream, the first 256 bytes
// as they are}. The stream's tokens fill the output from its end down and
// are written back to front, so the decoder reads them from the file's end.

#include <cstdint>
#include <span>
#include <vector>

namespace korvend::tools {

struct LzToken {
  bool match = false;
  uint8_t literal = 0;
  uint32_t distance = 0;  // D: the copy comes from D + 3 bytes above
  uint32_t length = 0;    // 3 and more
};

// A file of the given tokens over an output of 256 + `stream_length` bytes
// whose first 256 bytes are `first` (zeros when shorter).
std::vector<uint8_t> WriteBackwardLzTokens(const std::vector<LzToken>& tokens, uint32_t stream_length,
                                           std::span<const uint8_t> first = {});
// Literals and greedy matches over data (more than 256 bytes).
std::vector<uint8_t> CompressBackwardLz(std::span<const uint8_t> data);

}  // namespace korvend::tools
