/*
 * Turns guest paths into relative host paths and finds host files whose names differ from the
 * wanted one in case.
 */
#include "platform/runtime/system/guest_file.h"

#include "platform/kernel/game_path.h"
#include "platform/runtime/filesystem.h"

#include <algorithm>
#include <system_error>

namespace vela::system {

std::string GuestRelativePath(std::string_view guest_path) {
  std::string relative;
  // "game:\media\a.bin" gives "media/a.bin"; a path with neither prefix is kept whole, apart from
  // its slashes.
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
  // A folder that cannot be opened gives an empty iteration, and so an empty result.
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
    if (!entry.is_regular_file(error)) continue;
    // Directory order is unspecified, so when two names differ just in case, either may be the one
    // returned.
    if (string::utf8_equal_case(path_to_utf8(entry.path().filename()), name)) return entry.path();
  }
  return {};
}

GuestFileLookup FindGuestFile(const std::filesystem::path& root, std::string_view guest_path) {
  return korvend::kernel::ResolveGamePath(root, guest_path);
}

}  // namespace vela::system
