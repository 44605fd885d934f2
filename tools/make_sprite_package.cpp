// make_sprite_package <folder>
// Writes the sprite packages the start-up load requests (among them 5, 10 and
// 15, which the front end holds), the packages 6-9 the scene-layer show
// requests with the others it names, the ground refills' packages 1, 29, 40
// and 47 and the stage model packages 31 and 41 into
// <folder>/sprite (model "pkgNN.spm", texture pack "pkgNN.spt": 5 with its own
// id table, the others with generated ids) and the sprite name directory
// "names.dir", which names every element by its id.

#include "tools/demo_output.h"
#include "tools/demo_sprite_packages.h"
#include "tools/name_directory_writer.h"
#include "tools/sprite_package_writer.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace korvend::tools;

constexpr uint32_t kDemoPackages[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 21, 22, 24, 29, 31, 33, 36, 39, 40, 41, 42, 47};
constexpr uint32_t kDemoTextures = 2;

}  // namespace

int main(int argc, char** argv) {
  const DemoOutput out("make_sprite_package", argc, argv, "sprite");
  if (out.status() != 0) return out.status();
  std::vector<DirectoryName> names;
  for (uint32_t slot : kDemoPackages) {
    char base[8];
    std::snprintf(base, sizeof(base), "pkg%02u", slot);
    SpriteModelSpec model = DemoPackageModel(slot);
    for (uint32_t i = 0; i < model.elements.size(); ++i) {
      names.push_back({model.elements[i].name, static_cast<int32_t>(slot << 16 | i)});
    }
    std::vector<uint32_t> ids;
    for (uint32_t k = 0; k < kDemoTextures; ++k) ids.push_back(0x03000000 | slot << 16 | k);
    for (const auto& [suffix, bytes] : {std::pair{".spm", BuildSpriteModel(model).bytes},
                                        std::pair{".spt", DemoPackagePack(slot, ids)}}) {
      if (!out.Write(std::string(base) + suffix, bytes)) return 1;
    }
  }
  for (const DemoSpriteAlias& alias : DemoSpriteListAliases()) names.push_back({alias.name, alias.id});
  BuiltDirectory directory = BuildNameDirectory(names);
  if (!directory.error.empty()) return out.Fail("name directory: " + directory.error);
  return out.Write("names.dir", directory.bytes) ? 0 : 1;
}
