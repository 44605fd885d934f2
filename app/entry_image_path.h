#pragma once
// Finding the title image's host file from its guest path.

#include <filesystem>
#include <string>
#include <string_view>

namespace vela {

// The guest path relative to the game data folder: "game:\" or "d:\" (exact
// case) dropped, backslashes turned into slashes.
std::string EntryRelativePath(std::string_view entry);

// `full` when it is a regular file; else the first regular file in its
// exact-case parent folder whose name equals its name without regard to case;
// else empty. Only the last component is matched that way.
std::filesystem::path FindEntryImage(const std::filesystem::path& full);

}  // namespace vela
