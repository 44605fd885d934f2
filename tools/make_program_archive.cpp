// make_program_archive <output>
// Compiles every program of the shader groups and writes them as the
// program data archive ("FArC", one gzip entry per program).

#include "tools/program_archive_writer.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_program_archive <output>\n");
    return 2;
  }
  korvend::tools::BuiltArchive built = korvend::tools::BuildProgramArchive();
  if (built.error.empty()) built.error = korvend::tools::WriteBinaryFile(argv[1], built.bytes);
  if (!built.error.empty()) {
    std::fprintf(stderr, "make_program_archive: %s\n", built.error.c_str());
    return 1;
  }
  return 0;
}
