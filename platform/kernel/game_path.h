#pragma once
// Where a guest path names a file of the game data folder. Paths come from
// data files, image texts and flags, so a path that would leave the folder
// (a ".." step, an absolute or drive path, a symbolic link pointing outside)
// is refused and logged, and looks to the caller like a missing file.

#include "platform/runtime/system/guest_file.h"

#include <filesystem>
#include <string_view>

namespace korvend::kernel {

// `guest_path` is "game:\..." or "d:\..." (device names ignoring case) or a
// path relative to `root`, separated by backslashes or slashes. Each step is
// matched by its exact name first, else by the first entry whose name equals
// it without regard to case; the last step must be a regular file. A found
// path always lies inside `root` once symbolic links are followed.
vela::system::GuestFileLookup ResolveGamePath(const std::filesystem::path& root, std::string_view guest_path);

}  // namespace korvend::kernel
