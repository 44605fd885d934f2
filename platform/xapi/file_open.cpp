#include "platform/kernel/cache_device.h"
#include "platform/kernel/content_roots.h"
#include "platform/kernel/game_files.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/call_failure.h"
#include "platform/xapi/file.h"
#include "platform/xapi/file_object.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace korvend::xapi {
namespace {

constexpr uint32_t kWriteAccess = kGenericWrite | kGenericAll;

// The host's open flags for a disposition of the cache device, or -1.
int CacheOpenFlags(uint32_t disposition) {
  switch (disposition) {
    case kCreateNew: return O_CREAT | O_EXCL;
    case kCreateAlways: return O_CREAT | O_TRUNC;
    case kOpenExisting: return 0;
    case kOpenAlways: return O_CREAT;
    case kTruncateExisting: return O_TRUNC;
    default: return -1;
  }
}

uint32_t ErrorOfOpen(int error) {
  switch (error) {
    case EEXIST: return kErrorFileExists;
    case EACCES:
    case EISDIR:
    case ELOOP: return kErrorAccessDenied;
    case ENOTDIR: return kErrorPathNotFound;
    default: return kErrorFileNotFound;
  }
}

uint32_t OpenOnCacheDevice(std::string guest_path, uint32_t access, uint32_t disposition, uint32_t flags) {
  const int open_flags = CacheOpenFlags(disposition);
  if (open_flags < 0) return FailWith(kErrorInvalidParameter, kInvalidHandleValue);
  vela::system::GuestFileLookup lookup = kernel::ResolveCachePath(guest_path);
  if (lookup.path.empty()) {
    VELA_LOG("io", spdlog::level::debug, "CreateFileA \"{}\": {}", guest_path, lookup.error);
    return FailWith(kErrorFileNotFound, kInvalidHandleValue);
  }
  const bool reads = (access & (kGenericRead | kGenericAll)) != 0;
  const bool writes = (access & kWriteAccess) != 0;
  const int mode = writes ? (reads ? O_RDWR : O_WRONLY) : O_RDONLY;
  // A link at the last step could point anywhere: it is never followed.
  int descriptor = open(lookup.path.c_str(), mode | open_flags | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0) {
    const int error = errno;
    const bool missing_folder = error == ENOENT && !std::filesystem::is_directory(lookup.path.parent_path());
    VELA_LOG("io", spdlog::level::debug, "CreateFileA \"{}\": cannot open {}: errno {}", guest_path,
             lookup.path.string(), error);
    return FailWith(missing_folder ? kErrorPathNotFound : ErrorOfOpen(error), kInvalidHandleValue);
  }
  return kernel::CreateHandle(std::make_shared<FileObject>(descriptor, std::move(guest_path),
                                                           (flags & kFileFlagOverlapped) != 0,
                                                           (flags & kFileFlagNoBuffering) != 0, writes));
}

const char* KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// A package's file opens only as a regular file: never through a link, and
// never waiting on a pipe (O_NONBLOCK does nothing to a regular file's
// reads and writes). The descriptor, or -1 with the last error set and the
// host file and the reason logged.
int OpenPlainFile(const std::string& guest_path, const std::filesystem::path& host_path, int mode) {
  int descriptor = open(host_path.c_str(), mode | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (descriptor < 0) {
    const int error = errno;
    const auto level = error == ENOENT ? spdlog::level::debug : spdlog::level::warn;
    VELA_LOG("io", level, "CreateFileA \"{}\": {} not opened: {}", guest_path, vela::path_to_utf8(host_path),
             std::strerror(error));
    FailWith(ErrorOfOpen(error));
    return -1;
  }
  struct stat status {};
  const char* refusal = nullptr;
  if (fstat(descriptor, &status) != 0) {
    refusal = std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    refusal = KindOfFile(status.st_mode);
  }
  if (refusal != nullptr) {
    VELA_LOG("io", spdlog::level::warn, "CreateFileA \"{}\": {} refused: {}", guest_path,
             vela::path_to_utf8(host_path), refusal);
    close(descriptor);
    FailWith(kErrorAccessDenied);
    return -1;
  }
  return descriptor;
}

// A file of an open content package: read as it is, or written whole in
// place of the old one (a temporary file renamed over it on the last close),
// so a write stopped at any point leaves the previous file.
uint32_t OpenInContentPackage(std::string guest_path, uint32_t access, uint32_t disposition, uint32_t flags) {
  std::optional<std::filesystem::path> target = kernel::ResolveContentRootPath(guest_path);
  if (!target) {
    VELA_LOG("io", spdlog::level::warn, "CreateFileA \"{}\" refused: not one plain file name in the package",
             guest_path);
    return FailWith(kErrorFileNotFound, kInvalidHandleValue);
  }
  const bool writes = (access & kWriteAccess) != 0;
  if (writes != (disposition == kCreateAlways) || (!writes && disposition != kOpenExisting)) {
    VELA_LOG("io", spdlog::level::warn, "CreateFileA \"{}\": access 0x{:08X} with disposition {} is not taken",
             guest_path, access, disposition);
    return FailWith(kErrorInvalidParameter, kInvalidHandleValue);
  }
  // A folder in the file's place would refuse the rename only at the close,
  // after the write was reported done.
  std::error_code error;
  if (writes && std::filesystem::is_directory(std::filesystem::symlink_status(*target, error))) {
    VELA_LOG("io", spdlog::level::warn, "CreateFileA \"{}\": {} refused: a folder", guest_path,
             vela::path_to_utf8(*target));
    return FailWith(kErrorAccessDenied, kInvalidHandleValue);
  }
  std::filesystem::path opened = *target;
  if (writes) opened += ".tmp";
  const int mode = writes ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY;
  int descriptor = OpenPlainFile(guest_path, opened, mode);
  if (descriptor < 0) return kInvalidHandleValue;
  auto file = std::make_shared<FileObject>(descriptor, std::move(guest_path), (flags & kFileFlagOverlapped) != 0,
                                           false, writes);
  if (writes) file->ReplaceOnClose(opened, *target);
  return kernel::CreateHandle(std::move(file));
}

}  // namespace

uint32_t CreateFileA(uint32_t path, uint32_t access, uint32_t /*share_mode*/, uint32_t /*security*/,
                     uint32_t disposition, uint32_t flags, uint32_t /*template_file*/) {
  std::string guest_path;
  if (!ReadGuestPath(path, guest_path)) return kInvalidHandleValue;
  if (kernel::IsCacheDevicePath(guest_path)) return OpenOnCacheDevice(std::move(guest_path), access, disposition, flags);
  if (kernel::IsContentRootPath(guest_path)) {
    return OpenInContentPackage(std::move(guest_path), access, disposition, flags);
  }
  // The game data folder is read-only, like the disc it stands for.
  if ((access & kWriteAccess) != 0 || disposition != kOpenExisting) {
    VELA_LOG("io", spdlog::level::warn, "CreateFileA \"{}\" refused: access 0x{:08X} with disposition {} would write",
             guest_path, access, disposition);
    return FailWith(kErrorAccessDenied, kInvalidHandleValue);
  }
  vela::system::GuestFileLookup lookup = kernel::FindGameFile(guest_path);
  if (lookup.path.empty()) {
    VELA_LOG("io", spdlog::level::debug, "CreateFileA \"{}\": {}", guest_path, lookup.error);
    return FailWith(kErrorFileNotFound, kInvalidHandleValue);
  }
  int descriptor = open(lookup.path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    VELA_LOG("io", spdlog::level::warn, "CreateFileA \"{}\": cannot open {}: errno {}", guest_path,
             lookup.path.string(), errno);
    return FailWith(errno == EACCES ? kErrorAccessDenied : kErrorFileNotFound, kInvalidHandleValue);
  }
  return kernel::CreateHandle(std::make_shared<FileObject>(descriptor, std::move(guest_path),
                                                           (flags & kFileFlagOverlapped) != 0,
                                                           (flags & kFileFlagNoBuffering) != 0));
}

}  // namespace korvend::xapi
