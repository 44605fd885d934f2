/*
 * Lays out pairs of glyph and character codes as four-byte entries, high byte first.
 */
#include "tools/char_map_writer.h"

namespace korvend::tools {
namespace {

void AppendHalf(std::vector<uint8_t>& bytes, uint16_t value) {
  bytes.push_back(static_cast<uint8_t>(value >> 8));
  bytes.push_back(static_cast<uint8_t>(value));
}

}  // namespace

std::vector<uint8_t> BuildCharMap(std::span<const CharMapPair> pairs, bool terminate) {
  std::vector<uint8_t> bytes;
  // The extra entry leaves room for the terminator, so appending needs no second allocation.
  bytes.reserve(4 * (pairs.size() + 1));
  for (const CharMapPair& pair : pairs) {
    AppendHalf(bytes, pair.glyph);
    AppendHalf(bytes, pair.character);
  }
  if (terminate) bytes.insert(bytes.end(), 4, 0);
  return bytes;
}

}  // namespace korvend::tools
