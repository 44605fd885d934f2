/*
 * Reads and extends a text file of ids, opening it anew for each call, so no state is kept between
 * calls.
 */
#include "platform/runtime/system/achievement_record.h"

#include "platform/runtime/logging.h"

#include <charconv>
#include <fstream>
#include <string>
#include <system_error>

namespace vela::system {
namespace {

bool ParseId(const std::string& text, uint32_t& id) {
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, id);
  // The whole line must be digits that fit 32 bits: "12x", " 12", an empty line and 4294967296 are
  // all refused.
  return error == std::errc() && stop == end && !text.empty();
}

}  // namespace

std::vector<uint32_t> ReadAchievementRecord(const std::filesystem::path& file) {
  std::vector<uint32_t> ids;
  std::ifstream in(file);
  if (!in) return ids;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    uint32_t id = 0;
    if (ParseId(line, id)) {
      ids.push_back(id);
    } else {
      VELA_LOG("core", spdlog::level::err, "Achievement record {}: line {} is not an achievement id: '{}'",
               file.string(), number, line);
    }
  }
  return ids;
}

bool AppendAchievementRecord(const std::filesystem::path& file, uint32_t achievement_id) {
  std::error_code error;
  // The error is not looked at here: without the folder the open fails, and the check after the
  // write reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::app);
  out << achievement_id << '\n';
  // Flushing now brings out a write error that the destructor would swallow.
  if (!out.flush()) {
    VELA_LOG("core", spdlog::level::warn, "Achievement record {}: cannot add achievement {}", file.string(),
             achievement_id);
    return false;
  }
  return true;
}

}  // namespace vela::system
