/*
 * Keeps one process-wide table from lower-cased root names to host folders and turns paths such as
 * "save:\name" into files of those folders. Mapping, unmapping and lookup fold the name the same
 * way and take the same mutex, so the case of a root never matters. Root names and file names pass
 * one shared check.
 */
#include "platform/kernel/content_roots.h"

#include "platform/runtime/filesystem.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace korvend::kernel {
namespace {

constexpr size_t kMaxContentName = 42;

struct RootTable {
  std::mutex lock;
  std::map<std::string, std::filesystem::path> folders;  // by lower-case root name
};

RootTable& Table() {
  static RootTable table;
  return table;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // tolower is undefined for negative values, so bytes above 0x7F go through unsigned char first.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return lower;
}

bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ' || c == '_' || c == '-' || c == '.';
}

std::optional<std::filesystem::path> FolderOf(std::string_view root) {
  RootTable& table = Table();
  std::lock_guard guard(table.lock);
  auto found = table.folders.find(Lower(root));
  if (found == table.folders.end()) return std::nullopt;
  // The folder is copied out before the guard is released, so a later unmap cannot pull it from
  // under the caller.
  return found->second;
}

}  // namespace

bool IsPlainContentName(std::string_view name) {
  if (name.empty() || name.size() > kMaxContentName) return false;
  if (name.front() == '.' || name.front() == ' ') return false;
  return std::all_of(name.begin(), name.end(), IsNameCharacter);
}

bool MapContentRoot(std::string_view root, const std::filesystem::path& folder) {
  if (!IsPlainContentName(root)) return false;
  RootTable& table = Table();
  std::lock_guard guard(table.lock);
  table.folders[Lower(root)] = folder;
  return true;
}

bool UnmapContentRoot(std::string_view root) {
  RootTable& table = Table();
  std::lock_guard guard(table.lock);
  return table.folders.erase(Lower(root)) != 0;
}

bool IsContentRootPath(std::string_view guest_path) {
  size_t colon = guest_path.find(':');
  // Judges only the text before the first colon: "save:" alone gives true while mapped, though
  // resolving it yields nothing.
  return colon != std::string_view::npos && FolderOf(guest_path.substr(0, colon)).has_value();
}

std::optional<std::filesystem::path> ResolveContentRootPath(std::string_view guest_path) {
  size_t colon = guest_path.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::optional<std::filesystem::path> folder = FolderOf(guest_path.substr(0, colon));
  if (!folder) return std::nullopt;
  std::string_view rest = guest_path.substr(colon + 1);
  if (rest.empty() || (rest.front() != '\\' && rest.front() != '/')) return std::nullopt;
  rest.remove_prefix(1);
  // One separator is gone by now, so "save:\a\b" leaves "a\b", whose backslash fails the check.
  if (!IsPlainContentName(rest)) return std::nullopt;
  return *folder / vela::utf8_to_path(rest);
}

}  // namespace korvend::kernel
