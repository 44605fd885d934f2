// make_stream_bank <bank> <file>...
// Writes a stream bank holding the files in order, one entry each.
// make_stream_bank --demo <folder>
// Writes the demo folder's stream/music.bnk, one entry per music code.
// make_stream_bank --damaged <kind> <bank>
// Writes a bank broken by one rule (bad_signature, count_above_limit,
// count_65536, count_top_bit, ends_before_entries, entry_too_large).

#include "tools/demo_music_streams.h"
#include "tools/stream_bank_writer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

bool WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::fprintf(stderr, "make_stream_bank: cannot write %s\n", path);
  return static_cast<bool>(out);
}

int Damaged(const char* kind, const char* path) {
  using namespace korvend::tools;
  for (StreamBankDamage damage : kAllStreamBankDamages) {
    if (std::string_view(kind) == StreamBankDamageName(damage)) return WriteFile(path, BuildDamagedStreamBank(damage)) ? 0 : 1;
  }
  std::fprintf(stderr, "make_stream_bank: unknown damage %s\n", kind);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvend::tools;
  if (argc == 4 && std::strcmp(argv[1], "--damaged") == 0) return Damaged(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "--demo") == 0) {
    const std::string folder = std::string(argv[2]) + "/stream";
    std::filesystem::create_directories(folder);
    return WriteFile((folder + "/music.bnk").c_str(), BuildStreamBank(DemoMusicBank())) ? 0 : 1;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_stream_bank <bank> <file>...\n       make_stream_bank --demo <folder>\n       make_stream_bank --damaged <kind> <bank>\n");
    return 2;
  }
  StreamBankSpec spec;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "make_stream_bank: cannot read %s\n", argv[i]);
      return 1;
    }
    spec.entries.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return WriteFile(argv[1], BuildStreamBank(spec)) ? 0 : 1;
}
