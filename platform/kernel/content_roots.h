#pragma once
// The drive names that open content packages lend their folders to: while a
// package is open under a root name ("save"), the guest path "save:\name"
// names the file `name` in the package's folder. A path under a root names
// one file directly in that folder: its name is a plain file name (see
// IsPlainContentName), so no guest path reaches outside the package.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvend::kernel {

// 1..42 bytes of letters, digits, ' ', '_', '-' and '.', not beginning with
// '.' or ' ': no separators, drives, "." or "..", nothing a host reads as a
// path of its own.
bool IsPlainContentName(std::string_view name);

// Lends `folder` to `root` (replacing what it had); false for a root name
// that is not plain.
bool MapContentRoot(std::string_view root, const std::filesystem::path& folder);
// False when `root` had no folder.
bool UnmapContentRoot(std::string_view root);

// True when `guest_path` begins with a mapped root and a ':'.
bool IsContentRootPath(std::string_view guest_path);
// The host path of the file a mapped-root path names; nothing when the root
// is not mapped or the rest is not "\" (or "/") and one plain name.
std::optional<std::filesystem::path> ResolveContentRootPath(std::string_view guest_path);

}  // namespace korvend::kernel
