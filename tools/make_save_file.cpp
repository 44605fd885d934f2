// Writes one save content file as the platform layer stores it.
//   make_save_file <fresh|played|damaged|ranked|loudest> <file>

#include "tools/save_file_writer.h"

#include <cstdio>
#include <fstream>

// Builds the content for the kind named by the first argument, then writes its bytes to the
// second; an unknown kind exits with 2 before any file is opened.
int main(int argc, char** argv) {
  korvend::tools::SaveFileKind kind;
  if (argc != 3 || !korvend::tools::SaveFileKindFromName(argv[1], kind)) {
    std::fprintf(stderr, "usage: make_save_file <fresh|played|damaged|ranked|loudest> <file>\n");
    return 2;
  }
  korvend::tools::SaveBytes file = korvend::tools::BuildSaveFile(kind);
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  // A failed open also ends here, since the stream stays failed through write.
  if (!out) {
    std::fprintf(stderr, "make_save_file: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
