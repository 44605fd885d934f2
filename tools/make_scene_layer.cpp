// make_scene_layer <folder>
// Writes the demo scene <folder>/layer/show.lyr, which scene mode 9 plays,
// and the stage intro scenes intro_a.lyr .. intro_i.lyr of modes 28..36.

#include "tools/archive_writer.h"
#include "tools/scene_layer_writer.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
  using namespace korvend::tools;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_scene_layer <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "layer";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "make_scene_layer: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  if (std::string failure = WriteBinaryFile(folder / "show.lyr", WriteSceneLayer(DemoShowScene())); !failure.empty()) {
    std::fprintf(stderr, "make_scene_layer: %s\n", failure.c_str());
    return 1;
  }
  for (int i = 0; i < kIntroSceneCount; ++i) {
    const std::filesystem::path file = folder / (std::string(kIntroSceneNames[i]) + ".lyr");
    if (std::string failure = WriteBinaryFile(file, WriteSceneLayer(DemoIntroScene(i))); !failure.empty()) {
      std::fprintf(stderr, "make_scene_layer: %s\n", failure.c_str());
      return 1;
    }
  }
  return 0;
}
