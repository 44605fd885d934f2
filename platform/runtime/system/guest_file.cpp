#include "platform/runtime/system/guest_file.h"

#include "platform/runtime/filesystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace vela::system {
namespace {

bool LeavesRoot(const std::filesystem::path& relative) {
  if (relative.has_root_path()) return true;
  return std::any_of(relative.begin(), relative.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

std::string GuestRelativePath(std::string_view guest_path) {
  std::string relative;
  if (guest_path.size() > 5 && guest_path.substr(0, 6) == "game:\\") {
    relative = guest_path.substr(6);
  } else if (guest_path.size() >= 3 && guest_path.substr(0, 3) == "d:\\") {
    relative = guest_path.substr(3);
  } else {
    relative = guest_path;
  }
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return relative;
}

std::filesystem::path FindFileIgnoringNameCase(const std::filesystem::path& full) {
  std::error_code error;
  if (std::filesystem::is_regular_file(full, error)) return full;
  std::filesystem::path parent = full.parent_path();
  if (!std::filesystem::is_directory(parent, error)) return {};
  std::string name = path_to_utf8(full.filename());
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
    if (!entry.is_regular_file(error)) continue;
    if (string::utf8_equal_case(path_to_utf8(entry.path().filename()), name)) return entry.path();
  }
  return {};
}

GuestFileLookup FindGuestFile(const std::filesystem::path& root, std::string_view guest_path) {
  std::filesystem::path relative = utf8_to_path(GuestRelativePath(guest_path));
  if (LeavesRoot(relative)) return {{}, "the path leaves the game data folder"};
  std::filesystem::path full = root / relative;
  std::string not_found = fmt::format("no file {}", path_to_utf8(full));
  if (!relative.has_filename()) return {{}, not_found};

  std::filesystem::path found = FindFileIgnoringNameCase(full);
  if (found.empty()) return {{}, not_found};
  return {found, {}};
}

}  // namespace vela::system
