/*
 * Turns a guest path into a canonical host path in two stages. First the text alone is judged: the
 * device name is dropped and the rest is split into steps, which refuses escapes before the disk
 * is touched. Then the steps are walked from the root one directory at a time, and the end point
 * is compared with the root after links are resolved. Results tell refusal, plain absence and an
 * entry of the wrong kind apart.
 */
#include "platform/kernel/game_path.h"

#include "platform/runtime/filesystem.h"
#include "platform/runtime/logging.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace korvend::kernel {
namespace {

using vela::system::GuestFileLookup;

// Only the text is folded, so the prefix must be given in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string_view DropDevice(std::string_view guest_path) {
  for (std::string_view device : {"game:", "d:"}) {
    if (!StartsWithIgnoringCase(guest_path, device)) continue;
    std::string_view rest = guest_path.substr(device.size());
    // Just one separator goes with the device: "game:\a" becomes "a", while a second separator
    // stays in front and gets the path refused as absolute.
    if (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
    return rest;
  }
  return guest_path;
}

}  // namespace

// The steps are views into the text of relative, which must outlive them. They are appended, and a
// refusal at a .. step leaves the earlier ones in the vector.
std::optional<std::string> SplitGamePathSteps(std::string_view relative, std::vector<std::string_view>& steps) {
  if (relative.find('\0') != std::string_view::npos) return "a zero byte cuts it short";
  if (!relative.empty() && IsSeparator(relative.front())) return "an absolute path";
  if (relative.find(':') != std::string_view::npos) return "a drive or device name";
  size_t start = 0;
  // The bound includes size itself, so an empty path makes one pass with an empty step. For "a\b"
  // the passes start at 0 and 2, and start = 4 ends the loop.
  while (start <= relative.size()) {
    size_t end = start;
    while (end < relative.size() && !IsSeparator(relative[end])) ++end;
    std::string_view step = relative.substr(start, end - start);
    if (step == "..") return "a .. step";
    // Doubled or trailing separators and "." steps add nothing, so "a\\.\b" gives the steps a and
    // b.
    if (!step.empty() && step != ".") steps.push_back(step);
    start = end + 1;
  }
  return std::nullopt;
}

bool IsInsideFolder(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // Compares whole path elements, not characters, so /data/game2 is not inside /data/game. The
  // folder counts as inside itself.
  auto [folder_end, path_end] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return folder_end == folder.end();
}

namespace {

bool IsWanted(const std::filesystem::path& path, bool last, GamePathTarget target) {
  std::error_code error;
  // A step with more steps after it must be a directory, whatever the target is.
  if (!last) return std::filesystem::is_directory(path, error);
  if (std::filesystem::is_regular_file(path, error)) return true;
  return target == GamePathTarget::kFileOrDirectory && std::filesystem::is_directory(path, error);
}

// The entry of `folder` named `step`: exactly, else ignoring case.
std::filesystem::path FindStep(const std::filesystem::path& folder, std::string_view step, bool last,
                               GamePathTarget target) {
  std::filesystem::path exact = folder / vela::utf8_to_path(step);
  // An exact name of the wrong kind does not end the search: the scan below may still find a
  // usable entry that differs only in case.
  if (IsWanted(exact, last, target)) return exact;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!vela::string::utf8_equal_case(vela::path_to_utf8(entry.path().filename()), step)) continue;
    if (IsWanted(entry.path(), last, target)) return entry.path();
  }
  return {};
}

// What lies at the last step's name (exactly, else ignoring case) when it is
// no regular file, or nothing when the name is free.
std::optional<std::string_view> NonFileAt(const std::filesystem::path& folder, std::string_view step) {
  auto describe = [](const std::filesystem::path& path) -> std::optional<std::string_view> {
    std::error_code error;
    // symlink_status looks at the link itself, so a dangling link still counts as an entry here;
    // status then follows it and reports not_found.
    const std::filesystem::file_status linked = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::exists(linked)) return std::nullopt;
    switch (std::filesystem::status(path, error).type()) {
      case std::filesystem::file_type::directory: return "a directory";
      case std::filesystem::file_type::fifo: return "a FIFO";
      case std::filesystem::file_type::socket: return "a socket";
      case std::filesystem::file_type::block:
      case std::filesystem::file_type::character: return "a device";
      case std::filesystem::file_type::not_found: return "a symbolic link to nothing";
      default: return "another kind of entry";
    }
  };
  if (std::optional<std::string_view> kind = describe(folder / vela::utf8_to_path(step))) return kind;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!vela::string::utf8_equal_case(vela::path_to_utf8(entry.path().filename()), step)) continue;
    if (std::optional<std::string_view> kind = describe(entry.path())) return kind;
  }
  return std::nullopt;
}

GuestFileLookup Refused(std::string_view guest_path, std::string_view why) {
  std::string error = fmt::format("game data path {:?} refused: it leaves the game data folder ({})", guest_path, why);
  VELA_LOG("io", spdlog::level::warn, "{}", error);
  return {{}, std::move(error)};
}

}  // namespace

GuestFileLookup ResolveGamePath(const std::filesystem::path& root, std::string_view guest_path,
                                GamePathTarget target) {
  std::vector<std::string_view> steps;
  if (std::optional<std::string> why = SplitGamePathSteps(DropDevice(guest_path), steps)) return Refused(guest_path, *why);
  std::string not_found = fmt::format("no file {:?} in the game data folder", guest_path);
  // Only this result sets the third member, which marks plain absence; refusals and entries of the
  // wrong kind leave it at its default.
  const GuestFileLookup absent{{}, not_found, true};
  // A path without steps, such as "game:\", names the root itself and is answered as absent even
  // when directories are wanted.
  if (steps.empty()) return absent;

  std::filesystem::path found = root;
  for (size_t i = 0; i < steps.size(); ++i) {
    const bool last = i + 1 == steps.size();
    std::filesystem::path folder = found;
    found = FindStep(folder, steps[i], last, target);
    if (!found.empty()) continue;
    // Only the last step gets a reason for its failure; a missing or unsuitable step before it
    // makes the whole path absent.
    std::optional<std::string_view> kind = last ? NonFileAt(folder, steps[i]) : std::nullopt;
    if (!kind) return absent;
    return {{}, fmt::format("{:?} in the game data folder is {}, not a regular file", guest_path, *kind)};
  }
  // A symbolic link on the way may point anywhere; only where it ends counts.
  std::error_code error;
  // The root is made canonical too, since it may itself be reached through a link and the
  // comparison goes by path elements.
  std::filesystem::path real_root = std::filesystem::canonical(root, error);
  if (error) return absent;
  std::filesystem::path real_file = std::filesystem::canonical(found, error);
  if (error) return absent;
  if (!IsInsideFolder(real_file, real_root)) return Refused(guest_path, "a symbolic link points outside");
  return {real_file, {}};
}

}  // namespace korvend::kernel
