/*
 * Converts UTF-8 to UTF-16 one code point at a time. The decoder reports how many bytes it took,
 * at least one, so the writer's loop always moves forward even through malformed text.
 */
#include "game/services/wide_text.h"

namespace korvend::services {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

struct Decoded {
  uint32_t code_point;
  size_t length;  // bytes taken
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// One code point from the front of `text` (not empty); an invalid sequence
// takes one byte and gives U+FFFD.
Decoded DecodeUtf8(std::string_view text) {
  auto lead = static_cast<unsigned char>(text[0]);
  size_t length = lead < 0x80             ? 1
                  : (lead & 0xE0) == 0xC0 ? 2
                  : (lead & 0xF0) == 0xE0 ? 3
                  : (lead & 0xF8) == 0xF0 ? 4
                                          : 0;
  // Catches a stray continuation byte in lead position and a sequence cut off by the end of the
  // text.
  if (length == 0 || length > text.size()) return {kReplacement, 1};
  if (length == 1) return {lead, 1};
  // Keeps the lead byte's payload: for length 3 the mask is 0x0F, four bits.
  uint32_t code_point = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    // Takes only the lead byte, so a valid character right after a broken sequence is still
    // decoded.
    if (!IsContinuation(byte)) return {kReplacement, 1};
    code_point = code_point << 6 | (byte & 0x3F);
  }
  // Indexed by length. The bytes C0 80 decode to 0, below 0x80, and so count as overlong.
  constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  bool overlong = code_point < kSmallest[length];
  bool surrogate = code_point >= 0xD800 && code_point < 0xE000;
  // These sequences have the right shape, so they are taken whole and give a single U+FFFD.
  if (overlong || surrogate || code_point > 0x10FFFF) return {kReplacement, length};
  return {code_point, length};
}

}  // namespace

uint32_t WriteWideText(be_u16* units, uint32_t capacity, std::string_view text) {
  if (capacity == 0) return 0;
  uint32_t written = 0;
  while (!text.empty()) {
    Decoded decoded = DecodeUtf8(text);
    uint32_t needed = decoded.code_point >= 0x10000 ? 2 : 1;
    // Keeps one unit for the terminator: with capacity 4 and 2 units written, a pair no longer
    // fits and the text ends there.
    if (written + needed >= capacity) break;
    if (needed == 2) {
      // U+1F600 has offset 0xF600 and becomes D83D DE00.
      uint32_t offset = decoded.code_point - 0x10000;
      units[written++] = static_cast<uint16_t>(0xD800 + (offset >> 10));
      units[written++] = static_cast<uint16_t>(0xDC00 + (offset & 0x3FF));
    } else {
      units[written++] = static_cast<uint16_t>(decoded.code_point);
    }
    text.remove_prefix(decoded.length);
  }
  units[written] = 0;
  return written;
}

}  // namespace korvend::services
