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
};

// Drops "game:\" or "d:\" (exact case), turns backslashes into slashes and
// joins the rest with `root`. When that is not a regular file, the last
// component is matched without regard to case inside its exact-case parent.
GuestFileLookup FindGuestFile(const std::filesystem::path& root, std::string_view guest_path);

}  // namespace vela::system
