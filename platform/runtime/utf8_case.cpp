// Case-insensitive comparison of UTF-8 names (file names found on
// case-sensitive file systems for a title that assumed a case-insensitive one).

#include "platform/runtime/filesystem.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vela::string {
namespace {

// Length of the sequence that a lead byte starts; 0 for a byte that cannot lead.
size_t SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Strict decoding: overlong forms, surrogates and values past U+10FFFF are invalid.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> code_points;
  code_points.reserve(text.size());
  size_t index = 0;
  while (index < text.size()) {
    auto lead = static_cast<uint8_t>(text[index]);
    size_t length = SequenceLength(lead);
    if (length == 0 || index + length > text.size()) return std::nullopt;
    char32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
      auto next = static_cast<uint8_t>(text[index + i]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      code_point = (code_point << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code_point < kSmallestOfLength[length] || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF)) {
      return std::nullopt;
    }
    code_points.push_back(code_point);
    index += length;
  }
  return code_points;
}

// In ranges where capital and small letters alternate, the capital is the
// code point of the given parity.
bool IsCapitalOfPair(char32_t c, char32_t first, char32_t last, bool capital_is_even) {
  return c >= first && c <= last && ((c % 2 == 0) == capital_is_even);
}

char32_t FoldLatin(char32_t c) {
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0xB5) return 0x3BC;  // micro sign folds to Greek small mu
  if (IsCapitalOfPair(c, 0x100, 0x12F, true) || IsCapitalOfPair(c, 0x132, 0x137, true) ||
      IsCapitalOfPair(c, 0x139, 0x148, false) || IsCapitalOfPair(c, 0x14A, 0x177, true) ||
      IsCapitalOfPair(c, 0x179, 0x17E, false)) {
    return c + 1;
  }
  if (c == 0x178) return 0xFF;  // Y with diaeresis
  if (c == 0x17F) return 's';   // long s
  return c;
}

char32_t FoldGreek(char32_t c) {
  if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 0x20;
  if (IsCapitalOfPair(c, 0x370, 0x373, true) || c == 0x376 || IsCapitalOfPair(c, 0x3D8, 0x3EF, true)) return c + 1;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if (c >= 0x3FD && c <= 0x3FF) return c - 0x82;
  switch (c) {
    case 0x37F: return 0x3F3;
    case 0x386: return 0x3AC;
    case 0x38C: return 0x3CC;
    case 0x3C2: return 0x3C3;  // final sigma
    case 0x3CF: return 0x3D7;
    case 0x3D0: return 0x3B2;
    case 0x3D1: return 0x3B8;
    case 0x3D5: return 0x3C6;
    case 0x3D6: return 0x3C0;
    case 0x3F0: return 0x3BA;
    case 0x3F1: return 0x3C1;
    case 0x3F4: return 0x3B8;
    case 0x3F5: return 0x3B5;
    case 0x3F7: return 0x3F8;
    case 0x3F9: return 0x3F2;
    case 0x3FA: return 0x3FB;
    default: return c;
  }
}

char32_t FoldCyrillic(char32_t c) {
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c == 0x4C0) return 0x4CF;
  if (IsCapitalOfPair(c, 0x460, 0x481, true) || IsCapitalOfPair(c, 0x48A, 0x4BF, true) ||
      IsCapitalOfPair(c, 0x4C1, 0x4CE, false) || IsCapitalOfPair(c, 0x4D0, 0x52F, true)) {
    return c + 1;
  }
  return c;
}

// Simple case folding (one code point to one) for the scripts file names of
// the supported titles use.
char32_t Fold(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
  if (c < 0x180) return FoldLatin(c);
  if (c >= 0x370 && c < 0x400) return FoldGreek(c);
  if (c >= 0x400 && c < 0x530) return FoldCyrillic(c);
  return c;
}

}  // namespace

bool utf8_equal_case(std::string_view a, std::string_view b) {
  std::optional<std::vector<char32_t>> decoded_a = DecodeUtf8(a);
  std::optional<std::vector<char32_t>> decoded_b = DecodeUtf8(b);
  if (!decoded_a || !decoded_b) return a == b;
  if (decoded_a->size() != decoded_b->size()) return false;
  for (size_t i = 0; i < decoded_a->size(); ++i) {
    if (Fold((*decoded_a)[i]) != Fold((*decoded_b)[i])) return false;
  }
  return true;
}

}  // namespace vela::string
