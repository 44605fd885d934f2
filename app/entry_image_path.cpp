/*
 * Turns a guest path into a relative one and finds the matching host file, trying the exact name
 * before scanning the folder.
 */
#include "app/entry_image_path.h"

#include "platform/runtime/filesystem.h"

#include <algorithm>
#include <system_error>

namespace vela {

// For example, "game:\media\a.xex" becomes "media/a.xex"; a path with neither prefix only has its
// slashes changed.
std::string EntryRelativePath(std::string_view entry) {
  std::string relative;
  if (entry.size() > 5 && entry.substr(0, 6) == "game:\\") {
    relative = entry.substr(6);
  } else if (entry.size() >= 3 && entry.substr(0, 3) == "d:\\") {
    relative = entry.substr(3);
  } else {
    relative = entry;
  }
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return relative;
}

std::filesystem::path FindEntryImage(const std::filesystem::path& full) {
  std::error_code error;
  if (std::filesystem::is_regular_file(full, error)) return full;
  std::filesystem::path parent = full.parent_path();
  if (!std::filesystem::is_directory(parent, error)) return {};
  std::string wanted = path_to_utf8(full.filename());
  // A folder that cannot be opened yields no entries, so the result is empty. Directory order is
  // unspecified, which matters if two names differ only in case.
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
    if (!entry.is_regular_file(error)) continue;
    if (string::utf8_equal_case(path_to_utf8(entry.path().filename()), wanted)) return entry.path();
  }
  return {};
}

}  // namespace vela
