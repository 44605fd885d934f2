// make_pad_demo <folder>
// Writes the demo stages' pad recordings <folder>/demo/demo0000.bin ..
// demo0005.bin, which the stage director's demo stages replay on pad 0.

#include "tools/archive_writer.h"
#include "tools/pad_demo_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
  using namespace korvend::tools;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pad_demo <folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "demo";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "make_pad_demo: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  for (uint32_t n = 0; n < kPadDemoCount; ++n) {
    char name[16];
    std::snprintf(name, sizeof(name), "demo%04u.bin", n);
    if (std::string failure = WriteBinaryFile(folder / name, BuildPadDemo(n)); !failure.empty()) {
      std::fprintf(stderr, "make_pad_demo: %s\n", failure.c_str());
      return 1;
    }
  }
  return 0;
}
