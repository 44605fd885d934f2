#pragma once
// The profiles' saved content as host files: one file per controller slot's
// profile in the user data folder. A write goes to a temporary file that is
// flushed to the disk and then renamed over the old one, so a write stopped
// at any point leaves the previous file whole.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace korvend::xam {

// The folder the content files live in; created on the first write. Empty
// (the default) refuses every read and write.
void SetUserContentFolder(std::filesystem::path folder);
std::filesystem::path UserContentPath(uint32_t user);
const std::filesystem::path& UserContentFolder();

// The two halves of a write: the temporary file, flushed to the disk, then
// the rename over the previous file. False (logged) when either fails, the
// previous file then being untouched.
bool WriteUserContentTemporary(uint32_t user, std::span<const uint8_t> bytes);
bool CommitUserContent(uint32_t user);
bool WriteUserContent(uint32_t user, std::span<const uint8_t> bytes);

// The whole file when it exists and holds at most `limit` bytes; nothing
// (logged) otherwise, so no file size reaches an allocation unchecked.
std::optional<std::vector<uint8_t>> ReadUserContent(uint32_t user, size_t limit);

}  // namespace korvend::xam
