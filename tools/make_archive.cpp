// make_archive <output> [--compressed] [entry options] FILE...
// Writes a game archive of the given files, in the order given.

#include "tools/archive_writer.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: make_archive <output> [--compressed] [entry options] FILE...\n"
    "  --compressed   write \"FArC\" (default \"FArc\", every entry stored plain)\n"
    "  --gzip         following files become gzip members (\"FArC\" only)\n"
    "  --stored       following files are stored plain (the default)\n"
    "  --flags N      gzip header flag bits of following members (0..31, e.g. 0x1E)\n"
    "  --level N      deflate level of following members (0..9, default 6)\n"
    "  --name NAME    entry name of the next file (default: its file name)\n";

// Accepts decimal or 0x-prefixed hex and refuses text with anything left over, so 0x1E gives 30
// while 12k gives nothing. A leading zero alone does not mean octal: 010 is ten.
std::optional<unsigned> ParseNumber(std::string_view text, unsigned limit) {
  int base = 10;
  // A bare 0x keeps its prefix, parses as 0 and is refused for the x left behind.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  unsigned value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > limit) return std::nullopt;
  return value;
}

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return bytes;
}

// Returns exit code 2 for main to pass on; a failed write of the output returns 1 instead.
int Fail(const std::string& message) {
  std::fprintf(stderr, "make_archive: %s\n", message.c_str());
  return 2;
}

}  // namespace

// Arguments are handled in one pass from left to right, so --gzip, --stored, --flags and --level
// affect only the files after them. Each file is read at once, but the archive is built and
// written only after the whole command line has been accepted.
int main(int argc, char** argv) {
  using namespace korvend::tools;
  // Used only after the loop, so --compressed covers the whole archive wherever it stands.
  ArchiveKind kind = ArchiveKind::kPlain;
  std::string output;
  std::vector<ArchiveFile> files;
  bool gzip = false;
  GzipOptions gzip_options;
  std::optional<std::string> next_name;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // A value option at the end of the line falls through to the -- branch and is refused as
    // unexpected.
    bool has_value = i + 1 < argc;
    if (arg == "--compressed") {
      kind = ArchiveKind::kCompressed;
    } else if (arg == "--gzip" || arg == "--stored") {
      gzip = arg == "--gzip";
    } else if ((arg == "--flags" || arg == "--level") && has_value) {
      std::optional<unsigned> value = ParseNumber(argv[++i], arg == "--flags" ? kGzipAllFlags : 9);
      if (!value) return Fail(std::string(arg) + " value '" + argv[i] + "' is out of range\n" + kUsage);
      if (arg == "--flags") gzip_options.flags = static_cast<uint8_t>(*value);
      else gzip_options.level = static_cast<int>(*value);
    } else if (arg == "--name" && has_value) {
      next_name = argv[++i];
    } else if (arg.starts_with("--")) {
      return Fail("unexpected argument '" + std::string(arg) + "'\n" + kUsage);
    } else if (output.empty()) {
      output = arg;
    } else {
      std::optional<std::vector<uint8_t>> data = ReadFile(argv[i]);
      if (!data) return Fail("cannot read '" + std::string(arg) + "'");
      std::string name = next_name.value_or(std::filesystem::path(arg).filename().string());
      // Cleared so that a name serves one file only; flags and level stay in force.
      next_name.reset();
      gzip_options.name = name;
      files.push_back({name, std::move(*data), gzip, gzip_options});
    }
  }
  if (output.empty()) return Fail(std::string("no output file\n") + kUsage);
  if (next_name) return Fail("--name '" + *next_name + "' names no file");

  BuiltArchive archive;
  try {
    // Failures arrive in two ways, as an exception or as text in archive.error, and both end the
    // run before the output is written.
    archive = BuildArchive(kind, files);
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
  if (!archive.error.empty()) return Fail(archive.error);
  std::string error = WriteBinaryFile(output, archive.bytes);
  if (!error.empty()) {
    std::fprintf(stderr, "make_archive: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
