#pragma once
// Finding the host file behind a guest path such as "game:\default.xex". The
// guest path comes from outside input, so a path that would leave the game
// data folder is refused rather than resolved.

#include <filesystem>
#include <string>
#include <string_view>

namespace vela::system {

struct GuestFileLookup {
  std::filesystem::path path;  // empty when not found or refused
  std::string error;           // why, when `path` is empty
  bool absent = false;         // nothing at all lies at the path (not refused, not some other entry)
};

// The guest path relative to the game data folder: "game:\" or "d:\" (exact
// case) dropped, backslashes turned into slashes.
std::string GuestRelativePath(std::string_view guest_path);

// `full` when it is a regular file; else the first regular file in its
// exact-case parent folder whose name equals its name without regard to case;
// else empty. Only the last component is matched that way.
std::filesystem::path FindFileIgnoringNameCase(const std::filesystem::path& full);

// The game data folder's one path resolution, korvend::kernel::ResolveGamePath.
GuestFileLookup FindGuestFile(const std::filesystem::path& root, std::string_view guest_path);

}  // namespace vela::system
