/*
 * Maps guest paths on the cache device to host paths inside one registered folder.
 * ResolveCachePath strips the device name, splits the rest into steps, matches each step against
 * the directory without regard to case, and finally resolves links and checks that the result is
 * still inside the folder. The folder is process-wide state behind a lock, and until
 * SetCacheDeviceFolder registers one, every cache path fails with an error.
 */
#include "platform/kernel/cache_device.h"

#include "platform/kernel/game_path.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/logging.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace korvend::kernel {
namespace {

// Must stay lower case: IsCacheDevicePath lowers only the characters of the guest path before
// comparing.
constexpr std::string_view kCacheDevice = "cache:";

struct CacheSlot {
  std::mutex lock;
  std::filesystem::path folder;
};

// A function-local static is built on first use, and C++ makes that initialisation thread-safe, so
// there is no start-up order to observe.
CacheSlot& Slot() {
  static CacheSlot slot;
  return slot;
}

vela::system::GuestFileLookup Refused(std::string_view guest_path, std::string_view why) {
  std::string error = fmt::format("cache path {:?} refused: it leaves the cache folder ({})", guest_path, why);
  VELA_LOG("io", spdlog::level::warn, "{}", error);
  return {{}, std::move(error)};
}

// The entry of `folder` named `step`: exactly, else ignoring case; else the
// step's own name (nothing there yet).
std::filesystem::path FindOrName(const std::filesystem::path& folder, std::string_view step) {
  // The exact name wins, so on a case-sensitive host "Save" and "save" can exist side by side and
  // each is reached by its own spelling.
  std::filesystem::path exact = folder / vela::utf8_to_path(step);
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(exact, error))) return exact;
  // If the folder does not exist, the iterator is at its end at once and the step keeps its own
  // name. That lets a path with several new levels resolve.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (vela::string::utf8_equal_case(vela::path_to_utf8(entry.path().filename()), step)) return entry.path();
  }
  return exact;
}

}  // namespace

// An empty path unregisters the folder. A failed creation is only logged and the folder is
// registered all the same. The directory work is done before the lock is taken, so readers do not
// wait for the disk.
void SetCacheDeviceFolder(const std::filesystem::path& folder) {
  if (!folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
      VELA_LOG("io", spdlog::level::warn, "cache folder {} cannot be created: {}", vela::path_to_utf8(folder),
               error.message());
    }
  }
  CacheSlot& slot = Slot();
  std::lock_guard guard(slot.lock);
  slot.folder = folder;
}

// Returns a copy made under the lock, so a later change of folder does not affect the caller's
// path.
std::filesystem::path CacheDeviceFolder() {
  CacheSlot& slot = Slot();
  std::lock_guard guard(slot.lock);
  return slot.folder;
}

bool IsCacheDevicePath(std::string_view guest_path) {
  // The comparison below reads as many characters as the device name has, so a shorter path must
  // be turned away first.
  if (guest_path.size() < kCacheDevice.size()) return false;
  return std::equal(kCacheDevice.begin(), kCacheDevice.end(), guest_path.begin(), [](char lower, char c) {
    return std::tolower(static_cast<unsigned char>(c)) == lower;
  });
}

vela::system::GuestFileLookup ResolveCachePath(std::string_view guest_path) {
  if (!IsCacheDevicePath(guest_path)) return {{}, fmt::format("{:?} is not on the cache device", guest_path)};
  // Taken once, so the whole lookup uses the same root even if another thread registers a new
  // folder meanwhile.
  const std::filesystem::path root = CacheDeviceFolder();
  if (root.empty()) return {{}, "no cache folder is registered", true};
  std::string_view relative = guest_path.substr(kCacheDevice.size());
  // Only one separator is dropped: "cache:\a" and "cache:a" both leave "a".
  if (!relative.empty() && (relative.front() == '\\' || relative.front() == '/')) relative.remove_prefix(1);
  std::vector<std::string_view> steps;
  if (std::optional<std::string> why = SplitGamePathSteps(relative, steps)) return Refused(guest_path, *why);

  std::filesystem::path found = root;
  for (std::string_view step : steps) found = FindOrName(found, step);
  // Links on the way may point anywhere: where the existing part ends counts.
  std::error_code error;
  // The root is resolved as well, because it may itself be reached through a link, and comparing a
  // resolved path with an unresolved root would then refuse valid files.
  std::filesystem::path real_root = std::filesystem::canonical(root, error);
  if (error) return {{}, fmt::format("the cache folder is missing: {}", error.message()), true};
  // Unlike canonical, this accepts a path whose last parts do not exist, which a file about to be
  // created needs.
  std::filesystem::path real_path = std::filesystem::weakly_canonical(found, error);
  if (error) return {{}, fmt::format("{:?}: {}", guest_path, error.message()), true};
  if (!IsInsideFolder(real_path, real_root)) return Refused(guest_path, "a symbolic link points outside");
  return {real_path, {}};
}

}  // namespace korvend::kernel
