#pragma once
// Where a guest path names a file of the game data folder. Paths come from
// data files, image texts and flags, so a path that would leave the folder
// (a ".." step, an absolute or drive path, a symbolic link pointing outside)
// is refused and logged, and looks to the caller like a missing file.

#include "platform/runtime/system/guest_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::kernel {

// `guest_path` is "game:\..." or "d:\..." (device names ignoring case) or a
// path relative to `root`, separated by backslashes or slashes. Each step is
// matched by its exact name first, else by the first entry whose name equals
// it without regard to case; the last step must be a regular file (or, with
// kFileOrDirectory, a directory too). A found path always lies inside `root`
// once symbolic links are followed.
enum class GamePathTarget { kRegularFile, kFileOrDirectory };
vela::system::GuestFileLookup ResolveGamePath(const std::filesystem::path& root, std::string_view guest_path,
                                              GamePathTarget target = GamePathTarget::kRegularFile);

// The steps of a path relative to a device folder, or why the path is
// refused (a zero byte, an absolute or drive path, a ".." step).
std::optional<std::string> SplitGamePathSteps(std::string_view relative, std::vector<std::string_view>& steps);

// True when `path` lies inside `folder` (both canonical).
bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace korvend::kernel
