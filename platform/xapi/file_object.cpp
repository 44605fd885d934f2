/*
 * Backs file handles: reads guest paths, resolves handles to FileObjects, converts host times and
 * finishes a file when its last reference goes. The destructor does the finishing, so a replaced
 * file reaches its target only after every holder, queued requests included, has let go.
 */
#include "platform/xapi/file_object.h"

#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/call_failure.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace korvend::xapi {
namespace {

// 100-nanosecond intervals from 1601-01-01 to 1970-01-01.
constexpr uint64_t kUnixEpochAsFileTime = 116444736000000000ull;

}  // namespace

// A replacing write commits only whole: flushed, then renamed, then the
// folder's entry flushed; anything short of that leaves the old file.
FileObject::~FileObject() {
  if (target_.empty()) {
    close(descriptor_);
    return;
  }
  const bool flushed = !write_failed_ && fsync(descriptor_) == 0;
  close(descriptor_);
  std::error_code error;
  if (flushed) std::filesystem::rename(temporary_, target_, error);
  if (!flushed || error) {
    VELA_LOG("io", spdlog::level::warn, "\"{}\" not replaced: {}", guest_path_,
             flushed ? error.message() : std::string("a write failed"));
    std::filesystem::remove(temporary_, error);
    return;
  }
  int folder = open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
}

bool ReadGuestPath(uint32_t address, std::string& path) {
  if (address == 0) return FailWith(kErrorInvalidParameter) != 0;
  std::string_view text = ReadGuestString(address, kMaxPath);
  // A full-length result means no terminator was found within kMaxPath bytes, so the longest path
  // taken has kMaxPath - 1.
  if (text.size() == kMaxPath) return FailWith(kErrorFilenameExcedRange) != 0;
  path = text;
  return true;
}

std::shared_ptr<FileObject> LookupFile(uint32_t handle) {
  auto file = kernel::LookupHandleAs<FileObject>(handle);
  if (!file) FailWith(kErrorInvalidHandle);
  return file;
}

FileTime ToFileTime(const struct timespec& time) {
  // Seconds before 1970 count as 0; the nanoseconds are still added.
  int64_t seconds = time.tv_sec < 0 ? 0 : time.tv_sec;
  // One and a half seconds after the epoch adds 10000000 + 5000000 intervals.
  uint64_t value = kUnixEpochAsFileTime + static_cast<uint64_t>(seconds) * 10000000ull +
                   static_cast<uint64_t>(time.tv_nsec) / 100;
  FileTime result;
  result.low = static_cast<uint32_t>(value);
  result.high = static_cast<uint32_t>(value >> 32);
  return result;
}

}  // namespace korvend::xapi
