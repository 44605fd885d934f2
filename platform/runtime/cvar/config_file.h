#pragma once
// The configuration file's text, read whole and held to bounds before the
// TOML parser sees it: the parser recurses once per dotted part of a key, so
// a key of tens of thousands of parts ends the process on a stack overflow.
// No real configuration comes near either bound.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vela::cvar {

inline constexpr size_t kMaxConfigFileBytes = size_t{1} << 20;
inline constexpr size_t kMaxConfigKeyParts = 64;

struct ConfigFileText {
  std::optional<std::string> text;  // the whole file, when it may be parsed
  std::string refusal;              // else why not, a phrase after the file's name
};

ConfigFileText ReadConfigFileText(const std::filesystem::path& path);

// Why `text` is not handed to the parser ("a key at line 3 has more than 64
// dotted parts"), or nothing. Keys are those of table headers, of key/value
// pairs and of inline tables; dots inside strings and comments are no key's.
std::optional<std::string> ConfigKeyDepthFault(std::string_view text);

}  // namespace vela::cvar
