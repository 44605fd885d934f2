// Guest paths come from data files, image texts and flags: whatever the text,
// a path that resolves names a regular file inside the game data folder, even
// where the folder holds a symbolic link that leads out of it.

#include "platform/kernel/game_path.h"
#include "platform/runtime/logging.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "data";
}

// A game data folder with nested files, a file beside it and links leading
// both inside and outside.
struct Fixture {
  fs::path base = fs::temp_directory_path() / ("korvend-path-fuzz-" + std::to_string(getpid()));
  fs::path root = base / "root";

  Fixture() {
    // Every refused path is logged; at the fuzzer's pace that would be most
    // of its work.
    vela::SetLogLevel(vela::RegisterLogCategory("io"), spdlog::level::off);
    fs::remove_all(base);
    WriteFile(root / "default.xex");
    WriteFile(root / "Data" / "Stage01.bin");
    WriteFile(root / "data" / "sound" / "se.bin");
    WriteFile(base / "outside.bin");
    fs::create_directory_symlink(base, root / "up");
    fs::create_symlink(base / "outside.bin", root / "escape.bin");
    fs::create_symlink(root / "default.xex", root / "alias.xex");
    root = fs::canonical(root);
  }
  ~Fixture() { fs::remove_all(base); }
};

bool InsideRoot(const fs::path& found, const fs::path& root) {
  std::error_code error;
  fs::path real = fs::canonical(found, error);
  if (error) return false;
  auto [root_end, real_it] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  return root_end == root.end() && fs::is_regular_file(real);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Fixture fixture;
  std::string_view path(reinterpret_cast<const char*>(data), size);
  vela::system::GuestFileLookup lookup = korvend::kernel::ResolveGamePath(fixture.root, path);
  if (!lookup.path.empty() && !InsideRoot(lookup.path, fixture.root)) std::abort();
  return 0;
}
