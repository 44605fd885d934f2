// make_char_map <output> GLYPH=CHARACTER...
// make_char_map <output> --demo
// Writes a character map of the given pairs (numbers in C notation, e.g.
// 0x82A0=0x3042), or the demo font's map: ASCII, the half-width katakana and
// the Shift-JIS blocks on the paged font's pages, each keyed by the
// character that code page 932 gives it.

#include "game/audio/sjis_conversion.h"
#include "tools/archive_writer.h"
#include "tools/char_map_writer.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using korvend::tools::CharMapPair;

constexpr const char* kUsage =
    "usage: make_char_map <output> GLYPH=CHARACTER...\n"
    "       make_char_map <output> --demo\n";

// The double-byte ranges of the paged font's blocks 2 to 5; block 6 holds
// the game's own glyphs, whose characters the game fixes itself.
struct SjisRange {
  uint16_t first, last;
};
constexpr SjisRange kDemoBlocks[] = {{0x8140, 0x84BE}, {0x889F, 0x9872}, {0x989F, 0x9FFC}, {0xE040, 0xEAA4}};

std::optional<uint16_t> ParseCode(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  unsigned long value = std::strtoul(text.c_str(), &end, 0);
  if (*end != '\0' || value > 0xFFFF) return std::nullopt;
  return static_cast<uint16_t>(value);
}

// The character of one two-byte Shift-JIS code, 0 without one.
uint16_t CharacterOf(uint16_t sjis) {
  const uint8_t src[2] = {static_cast<uint8_t>(sjis >> 8), static_cast<uint8_t>(sjis)};
  uint8_t u[3] = {};
  switch (korvend::audio::SjisCharToUtf8(u, src)) {
    case 2:
      return static_cast<uint16_t>((u[0] & 0x1F) << 6 | (u[1] & 0x3F));
    case 3:
      return static_cast<uint16_t>((u[0] & 0x0F) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F));
    default:
      return 0;
  }
}

std::vector<CharMapPair> DemoFontPairs() {
  std::vector<CharMapPair> pairs;
  for (uint16_t c = 0x20; c < 0x7F; ++c) pairs.push_back({c, c});
  // The half-width katakana are single bytes, which the game's conversion
  // keeps as they are; their characters follow in order from U+FF61.
  for (uint16_t b = 0xA1; b <= 0xDF; ++b) pairs.push_back({b, static_cast<uint16_t>(0xFF61 + (b - 0xA1))});
  for (const SjisRange& block : kDemoBlocks) {
    for (uint32_t code = block.first; code <= block.last; ++code) {
      const uint8_t trail = static_cast<uint8_t>(code);
      if (trail < 0x40 || trail == 0x7F || trail > 0xFC) continue;
      // A double-byte code that comes out as ASCII is no glyph of its own.
      if (uint16_t c = CharacterOf(static_cast<uint16_t>(code)); c >= 0x80) pairs.push_back({static_cast<uint16_t>(code), c});
    }
  }
  return pairs;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "make_char_map: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail(std::string("missing arguments\n") + kUsage);
  const std::string output = argv[1];
  std::vector<CharMapPair> pairs;
  if (argc == 3 && std::string_view(argv[2]) == "--demo") {
    pairs = DemoFontPairs();
  } else {
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      const size_t equals = arg.find('=');
      std::optional<uint16_t> glyph = ParseCode(arg.substr(0, equals));
      std::optional<uint16_t> character =
          equals == std::string::npos ? std::nullopt : ParseCode(arg.substr(equals + 1));
      if (!glyph || !character || *character == 0) {
        return Fail("'" + arg + "' is not GLYPH=CHARACTER with codes up to 0xFFFF and a non-zero character\n" + kUsage);
      }
      pairs.push_back({*glyph, *character});
    }
  }
  if (std::string failure = korvend::tools::WriteBinaryFile(output, korvend::tools::BuildCharMap(pairs));
      !failure.empty()) {
    std::fprintf(stderr, "make_char_map: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}
