// make_title_image <output.xex> [--title-id 0xNNNNNNNN]
// Writes a minimal title image for a data folder or a test.

#include "tools/title_image_writer.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// Also printed after an unexpected argument, not only when no output is given.
constexpr const char* kUsage = "usage: make_title_image <output.xex> [--title-id 0xNNNNNNNN]\n";

// Hexadecimal, with or without "0x".
std::optional<uint32_t> ParseTitleId(std::string_view text) {
  // A bare "0x" keeps its prefix: the parse then stops at the x and the end check below refuses
  // it.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  uint32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // from_chars reports a value over 32 bits in error, but a partial parse such as "12G4" succeeds
  // with 0x12, so end has to be compared too. Signs and leading spaces are refused.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  korvend::tools::TitleImageFields fields;
  std::string_view output;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Without a value after it, --title-id falls through both branches and is reported as
    // unexpected, as is a second output path.
    if (arg == "--title-id" && i + 1 < argc) {
      fields.title_id = ParseTitleId(argv[++i]);
      if (!fields.title_id) {
        std::fprintf(stderr, "make_title_image: title id '%s' is not a 32-bit hexadecimal number\n", argv[i]);
        return 2;
      }
    } else if (output.empty() && !arg.starts_with("--")) {
      output = arg;
    } else {
      std::fprintf(stderr, "make_title_image: unexpected argument '%s'\n%s", argv[i], kUsage);
      return 2;
    }
  }
  if (output.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error = korvend::tools::WriteTitleImage(output, korvend::tools::BuildTitleImage(fields));
  if (!error.empty()) {
    std::fprintf(stderr, "make_title_image: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
