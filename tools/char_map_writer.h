#pragma once
// Writes character map files as the game loads them: 4-byte entries of
// glyph code then character code, both big-endian, ended by an entry whose
// character code is 0.

#include <cstdint>
#include <span>
#include <vector>

namespace korvend::tools {

struct CharMapPair {
  uint16_t glyph;      // Shift-JIS: up to 0x80FF a single byte in the low half
  uint16_t character;  // the 16-bit character code; 0 ends the map
};

// The pairs in the order given, then the terminating entry unless
// `terminate` is false (a file that simply stops).
std::vector<uint8_t> BuildCharMap(std::span<const CharMapPair> pairs, bool terminate = true);

}  // namespace korvend::tools
