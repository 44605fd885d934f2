// The achievement record lies in the user's folder, where anything may have
// been written over it: whatever the file holds, reading it ends, and the ids
// it gives are exactly its lines that are whole decimal ids, in order.

#include "platform/runtime/logging.h"
#include "platform/runtime/system/achievement_record.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<uint32_t> IdLines(const std::string& text) {
  std::vector<uint32_t> ids;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    uint32_t id = 0;
    auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, id);
    if (end > start && error == std::errc() && stop == text.data() + end) ids.push_back(id);
    start = end + 1;
  }
  return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Every line that is no id is logged; at the fuzzer's pace the log would
  // fill the disk.
  static const fs::path file = [] {
    vela::SetLogLevel(vela::RegisterLogCategory("core"), spdlog::level::off);
    return fs::temp_directory_path() / ("korvend-achievement-fuzz-" + std::to_string(getpid()) + ".txt");
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  if (vela::system::ReadAchievementRecord(file) != IdLines(text)) std::abort();
  return 0;
}
