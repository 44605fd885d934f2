// make_sprite_anim_table <folder>
// Writes the demo sprite-animation file <folder>/model/sprite.anm, which the
// start-up load reads and converts into the sprite-animation table.

#include "tools/archive_writer.h"
#include "tools/sprite_anim_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
  using namespace korvend::tools;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sprite_anim_table <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "model";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "make_sprite_anim_table: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  if (std::string failure = WriteBinaryFile(folder / "sprite.anm", BuildSpriteAnimTable(DemoSpriteAnimTable()));
      !failure.empty()) {
    std::fprintf(stderr, "make_sprite_anim_table: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}
