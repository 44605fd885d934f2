// make_scene_package <folder>
// Writes the scene data banks of the demo data into <folder>: every bank
// DemoSceneBanks() lists, at its file name (the loader halts on a missing
// file, so all eleven are there).

#include "tools/archive_writer.h"
#include "tools/scene_package_writer.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
  using namespace korvend::tools;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_scene_package <folder>\n");
    return 2;
  }
  for (const auto& [name, spec] : DemoSceneBanks()) {
    std::filesystem::path path = std::filesystem::path(argv[1]) / name;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
      std::fprintf(stderr, "make_scene_package: cannot create %s: %s\n", path.parent_path().c_str(),
                   error.message().c_str());
      return 1;
    }
    if (std::string failure = WriteBinaryFile(path, BuildScenePackage(spec).bytes); !failure.empty()) {
      std::fprintf(stderr, "make_scene_package: %s\n", failure.c_str());
      return 1;
    }
  }
  return 0;
}
