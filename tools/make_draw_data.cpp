// make_draw_data <folder>
// Writes the image banks the program loads at start-up into <folder>/image:
// banks 2, 3, 4, 7 and 10 with their pictures, banks 5, 6 and 8 that the
// game flow loads into asset slots 5, 6 and 8 and bank 12 that the options'
// scene loads into asset slot 12 (BuildDemoPictureBank); and the
// screen effects' texture pack into <folder>/effect/screen.txp.

#include "tools/archive_writer.h"
#include "tools/demo_picture_banks.h"
#include "tools/demo_screen_effect_pack.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace korvend::tools;

constexpr uint32_t kDemoBanks[] = {2, 3, 4, 5, 6, 7, 8, 10, 12};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_draw_data <folder>\n");
    return 2;
  }
  std::filesystem::path folder = std::filesystem::path(argv[1]) / "image";
  const std::filesystem::path effects = std::filesystem::path(argv[1]) / "effect";
  for (const std::filesystem::path& made : {folder, effects}) {
    std::error_code error;
    std::filesystem::create_directories(made, error);
    if (error) {
      std::fprintf(stderr, "make_draw_data: cannot create %s: %s\n", made.c_str(), error.message().c_str());
      return 1;
    }
  }
  for (uint32_t bank : kDemoBanks) {
    char name[16];
    std::snprintf(name, sizeof(name), "bank%02u.bnk", bank);
    std::string error;
    const std::vector<uint8_t> bytes = BuildDemoPictureBank(bank, &error);
    if (!error.empty()) {
      std::fprintf(stderr, "make_draw_data: bank %u: %s\n", bank, error.c_str());
      return 1;
    }
    if (std::string failure = WriteBinaryFile((folder / name).string(), bytes); !failure.empty()) {
      std::fprintf(stderr, "make_draw_data: %s\n", failure.c_str());
      return 1;
    }
  }
  if (std::string failure = WriteBinaryFile((effects / "screen.txp").string(), BuildScreenEffectPack());
      !failure.empty()) {
    std::fprintf(stderr, "make_draw_data: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}
