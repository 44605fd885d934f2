// make_model_package <folder>
// Writes the demo stage model file <folder>/model/stage.mdl, which the
// start-up load reads and every stage start copies into model banks 1 and 2.

#include "tools/archive_writer.h"
#include "tools/model_package_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
  using namespace korvend::tools;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_model_package <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "model";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "make_model_package: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  const BuiltModelPackage built = BuildModelPackage(DemoModelPackage());
  if (std::string failure = WriteBinaryFile(folder / "stage.mdl", built.bytes); !failure.empty()) {
    std::fprintf(stderr, "make_model_package: %s\n", failure.c_str());
    return 1;
  }
  return 0;
}
