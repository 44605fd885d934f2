// make_name_directory <output> [--headerless | --hashed M [--hash sum|x31]] NAME=VALUE...
// Writes a name directory of the given names, in the order given.

#include "tools/archive_writer.h"
#include "tools/name_directory_writer.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Turns the command line into directory options and a list of names with values, has the directory
// built in memory, then writes it to the output path. Parsing stops at the first bad argument, and
// the file is written only after the whole line has parsed and the build has reported no error.
// Failures leave through Fail, which gives exit status 2.
constexpr const char* kUsage =
    "usage: make_name_directory <output> [--headerless | --hashed M [--hash sum|x31]] NAME=VALUE...\n"
    "  (default)      header and buckets by first byte (organisation 0)\n"
    "  --headerless   the bucket table alone\n"
    "  --hashed M     header and a table of M slots (organisation 2, or 1 with --hash sum)\n"
    "  NAME=VALUE     a name (split at the last '=') and its signed 32-bit value\n";

// The end check refuses trailing text, so "12x" gives nullopt, as do "+5" and a number outside T's
// range.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "make_name_directory: %s\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvend::tools;
  DirectoryOptions options;
  std::string output;
  std::vector<DirectoryName> names;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // An option that needs a value but comes last fails this test and falls through to the "--"
    // branch, which rejects it.
    bool has_value = i + 1 < argc;
    if (arg == "--headerless") {
      options.form = DirectoryForm::kHeaderless;
    } else if (arg == "--hashed" && has_value) {
      std::optional<uint32_t> slots = ParseNumber<uint32_t>(argv[++i]);
      if (!slots) return Fail("slot count '" + std::string(argv[i]) + "' is not a number\n" + kUsage);
      options.form = DirectoryForm::kHashed;
      options.slot_count = *slots;
    } else if (arg == "--hash" && has_value) {
      std::string_view hash = argv[++i];
      if (hash != "sum" && hash != "x31") return Fail("hash '" + std::string(hash) + "' is neither sum nor x31");
      options.hash = hash == "sum" ? DirectoryHash::kByteSum : DirectoryHash::kTimes31;
    } else if (arg.starts_with("--")) {
      return Fail("unexpected argument '" + std::string(arg) + "'\n" + kUsage);
    } else if (output.empty()) {
      // The first bare argument becomes the output path even if it looks like A=1, so the path
      // must precede the names.
      output = arg;
    } else {
      // Searching from the right lets a name contain '=': "a=b=5" gives the name "a=b" and the
      // value 5.
      size_t equals = arg.rfind('=');
      std::optional<int32_t> value =
          equals == std::string_view::npos ? std::nullopt : ParseNumber<int32_t>(arg.substr(equals + 1));
      if (!value) return Fail("'" + std::string(arg) + "' is not NAME=VALUE with a signed 32-bit value");
      names.push_back({std::string(arg.substr(0, equals)), *value});
    }
  }
  if (output.empty()) return Fail(std::string("no output file\n") + kUsage);
  BuiltDirectory built = BuildNameDirectory(names, options);
  if (!built.error.empty()) return Fail(built.error);
  if (std::string error = WriteBinaryFile(output, built.bytes); !error.empty()) return Fail(error);
  return 0;
}
