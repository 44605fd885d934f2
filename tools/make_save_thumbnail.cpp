// Writes the PNG the save packages carry as their thumbnail.
//   make_save_thumbnail <file>

#include "tools/demo_save_thumbnail.h"
#include "tools/png_writer.h"

#include <cstdio>
#include <fstream>
#include <string>

// Makes the picture and encodes it as PNG in memory before opening the output, so an error in
// making the picture exits with 1 and leaves an existing file untouched.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_save_thumbnail <file>\n");
    return 2;
  }
  std::string error;
  const korvend::tools::PackImage picture = korvend::tools::DemoSaveThumbnail(&error);
  // The error text, not the returned picture, decides whether encoding goes ahead.
  if (!error.empty()) {
    std::fprintf(stderr, "make_save_thumbnail: %s\n", error.c_str());
    return 1;
  }
  const std::vector<uint8_t> png = korvend::tools::EncodePng(picture);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out) {
    std::fprintf(stderr, "make_save_thumbnail: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
