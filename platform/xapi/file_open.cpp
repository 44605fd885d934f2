#include "platform/kernel/game_files.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/call_failure.h"
#include "platform/xapi/file.h"
#include "platform/xapi/file_object.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

namespace korvend::xapi {
namespace {

constexpr uint32_t kWriteAccess = kGenericWrite | kGenericAll;

}  // namespace

uint32_t CreateFileA(uint32_t path, uint32_t access, uint32_t /*share_mode*/, uint32_t /*security*/,
                     uint32_t disposition, uint32_t flags, uint32_t /*template_file*/) {
  std::string guest_path;
  if (!ReadGuestPath(path, guest_path)) return kInvalidHandleValue;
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
