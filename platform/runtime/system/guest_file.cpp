#include "platform/runtime/system/guest_file.h"

#include "platform/runtime/filesystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

namespace vela::system {
namespace {

std::string RelativeGuestPath(std::string_view guest_path) {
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

bool LeavesRoot(const std::filesystem::path& relative) {
  if (relative.has_root_path()) return true;
  return std::any_of(relative.begin(), relative.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

// The first regular file in `folder` named `name` without regard to case.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    if (string::utf8_equal_case(path_to_utf8(entry.path().filename()), name)) return entry.path();
  }
  return {};
}

}  // namespace

GuestFileLookup FindGuestFile(const std::filesystem::path& root, std::string_view guest_path) {
  std::filesystem::path relative = utf8_to_path(RelativeGuestPath(guest_path));
  if (LeavesRoot(relative)) return {{}, "the path leaves the game data folder"};
  std::filesystem::path full = root / relative;
  std::string not_found = fmt::format("no file {}", path_to_utf8(full));
  if (!relative.has_filename()) return {{}, not_found};

  std::error_code error;
  if (std::filesystem::is_regular_file(full, error)) return {full, {}};
  if (!std::filesystem::is_directory(full.parent_path(), error)) return {{}, not_found};
  std::filesystem::path found = FindIgnoringCase(full.parent_path(), path_to_utf8(full.filename()));
  if (found.empty()) return {{}, not_found};
  return {found, {}};
}

}  // namespace vela::system
