// Directories, deletions and renames: only on the cache device, the one
// place the title may change.
#include "platform/kernel/cache_device.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/call_failure.h"
#include "platform/xapi/file.h"
#include "platform/xapi/file_object.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace korvend::xapi {
namespace {

uint32_t ErrorOfEntry(int error) {
  switch (error) {
    case EEXIST:
    case ENOTEMPTY: return kErrorAlreadyExists;
    case ENOENT:
    case ENOTDIR: return kErrorPathNotFound;
    case ENOSPC: return kErrorDiskFull;
    default: return kErrorAccessDenied;
  }
}

// The host path of a cache entry; false with the last error set for a path
// off the device (kErrorAccessDenied, as the read-only disc answers) or
// refused there (kErrorPathNotFound).
bool ResolveWritablePath(uint32_t path, const char* call, std::filesystem::path& host) {
  std::string guest_path;
  if (!ReadGuestPath(path, guest_path)) return false;
  if (!kernel::IsCacheDevicePath(guest_path)) {
    VELA_LOG("io", spdlog::level::warn, "{} \"{}\" refused: only cache:\\ is writable", call, guest_path);
    return FailWith(kErrorAccessDenied) != 0;
  }
  vela::system::GuestFileLookup lookup = kernel::ResolveCachePath(guest_path);
  if (lookup.path.empty()) return FailWith(kErrorPathNotFound) != 0;
  host = std::move(lookup.path);
  return true;
}

}  // namespace

uint32_t CreateDirectoryA(uint32_t path, uint32_t /*security*/) {
  std::filesystem::path host;
  if (!ResolveWritablePath(path, "CreateDirectoryA", host)) return 0;
  if (mkdir(host.c_str(), 0755) != 0) return FailWith(ErrorOfEntry(errno));
  return 1;
}

uint32_t DeleteFileA(uint32_t path) {
  std::filesystem::path host;
  if (!ResolveWritablePath(path, "DeleteFileA", host)) return 0;
  struct stat status {};
  if (lstat(host.c_str(), &status) != 0) return FailWith(kErrorFileNotFound);
  if (S_ISDIR(status.st_mode)) return FailWith(kErrorAccessDenied);
  if (unlink(host.c_str()) != 0) return FailWith(ErrorOfEntry(errno));
  return 1;
}

uint32_t MoveFileA(uint32_t existing_path, uint32_t new_path) {
  std::filesystem::path from;
  std::filesystem::path to;
  if (!ResolveWritablePath(existing_path, "MoveFileA", from)) return 0;
  if (!ResolveWritablePath(new_path, "MoveFileA", to)) return 0;
  struct stat status {};
  if (lstat(from.c_str(), &status) != 0) return FailWith(kErrorFileNotFound);
  // The console's rename never replaces an entry.
  if (lstat(to.c_str(), &status) == 0) return FailWith(kErrorAlreadyExists);
  if (std::rename(from.c_str(), to.c_str()) != 0) return FailWith(ErrorOfEntry(errno));
  return 1;
}

}  // namespace korvend::xapi
