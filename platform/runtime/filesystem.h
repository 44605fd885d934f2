#pragma once
// Host paths and text the shell needs.

#include <filesystem>
#include <string>
#include <string_view>

namespace vela::filesystem {

// Folder of the running executable.
std::filesystem::path GetExecutableFolder();
// The user's data folder: $XDG_DATA_HOME, else $HOME/.local/share.
std::filesystem::path GetUserFolder();

}  // namespace vela::filesystem

namespace vela {

std::string path_to_utf8(const std::filesystem::path& path);
std::filesystem::path utf8_to_path(std::string_view text);

}  // namespace vela

namespace vela::string {

// Equal under simple case folding of Latin, Greek and Cyrillic letters.
bool utf8_equal_case(std::string_view a, std::string_view b);

}  // namespace vela::string
