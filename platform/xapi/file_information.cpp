/*
 * Answers size, attribute and position calls on files, by open handle or by guest path, from the
 * host's file status. Handle calls go through LookupFile to a FileObject and use fstat on its
 * descriptor; path calls read the guest string, resolve it to a host path and query that. Both
 * pointer-moving calls share MoveFilePointer, which changes the position kept in the FileObject,
 * not the host descriptor's offset. Failures set the last error and return a failure value that
 * differs between functions.
 */
#include "platform/kernel/cache_device.h"
#include "platform/kernel/game_files.h"
#include "platform/runtime/filesystem.h"
#include "platform/xapi/call_failure.h"
#include "platform/xapi/file.h"
#include "platform/xapi/file_object.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

namespace korvend::xapi {
namespace {

constexpr uint32_t kErrorGenFailure = 31;

uint32_t High(uint64_t value) { return static_cast<uint32_t>(value >> 32); }
uint32_t Low(uint64_t value) { return static_cast<uint32_t>(value); }

// Both description records start the same way: attributes, three times and
// the size; the rest is zero until a caller fills it.
template <typename Record>
void FillFileDescription(Record& out, const struct stat& status) {
  uint64_t size = static_cast<uint64_t>(status.st_size);
  // Assigning an empty record clears the fields not set below, so a caller must add its own, such
  // as the link count or the name, after this call.
  out = {};
  out.attributes = kGameFileAttributes;
  // The modification time stands in for the creation time, which POSIX stat does not carry.
  out.creation_time = ToFileTime(status.st_mtim);
  out.last_access_time = ToFileTime(status.st_atim);
  out.last_write_time = ToFileTime(status.st_mtim);
  // A size of 0x100000005 bytes is stored as high 1 and low 5.
  out.size_high = High(size);
  out.size_low = Low(size);
}

}  // namespace

namespace {

// The new position of the file pointer, or FALSE with the last error set.
uint32_t MoveFilePointer(uint32_t handle, int64_t distance, uint32_t method, uint64_t& moved) {
  std::shared_ptr<FileObject> file = LookupFile(handle);
  if (!file) return 0;
  int64_t base = 0;
  switch (method) {
    case kFileBegin: break;
    case kFileCurrent: base = static_cast<int64_t>(file->position().load()); break;
    case kFileEnd: {
      struct stat status {};
      if (fstat(file->descriptor(), &status) != 0) return FailWith(kErrorGenFailure);
      base = status.st_size;
      break;
    }
    default: return FailWith(kErrorInvalidParameter);
  }
  int64_t position = 0;
  // A position past the end of the file is accepted; only overflow and a negative result are
  // refused, and the old position then stays. Seeking -10 from the end of a 4-byte file gives -6
  // and fails.
  if (__builtin_add_overflow(base, distance, &position) || position < 0) return FailWith(kErrorNegativeSeek);
  file->position() = static_cast<uint64_t>(position);
  moved = static_cast<uint64_t>(position);
  return 1;
}

}  // namespace

uint32_t SetFilePointerLarge(uint32_t handle, int64_t distance, GuestPtr<be_u64> new_position, uint32_t method) {
  uint64_t moved = 0;
  if (MoveFilePointer(handle, distance, method, moved) == 0) return 0;
  if (new_position) *new_position = moved;
  return 1;
}

uint32_t SetFilePointer(uint32_t handle, int32_t distance, GuestPtr<be_i32> distance_high, uint32_t method) {
  int64_t whole = distance;
  if (distance_high) {
    // Both halves go through uint32_t so that no sign bits spread upward: high 1 with distance -1
    // makes 0x1FFFFFFFF, and high -1 with distance -1 makes -1. Without a high word the 32-bit
    // distance is sign-extended instead.
    const uint64_t high = static_cast<uint32_t>(int32_t{*distance_high});
    whole = static_cast<int64_t>((high << 32) | static_cast<uint32_t>(distance));
  }
  uint64_t moved = 0;
  if (MoveFilePointer(handle, whole, method, moved) == 0) return kInvalidFileSize;
  if (distance_high) *distance_high = static_cast<int32_t>(moved >> 32);
  // The low word of a valid position can equal kInvalidFileSize, so a cleared last error marks
  // success.
  SetLastError(0);
  return Low(moved);
}

uint32_t GetFileSize(uint32_t handle, GuestPtr<be_u32> size_high) {
  std::shared_ptr<FileObject> file = LookupFile(handle);
  if (!file) return kInvalidFileSize;
  struct stat status {};
  if (fstat(file->descriptor(), &status) != 0) return FailWith(kErrorGenFailure, kInvalidFileSize);
  const uint64_t size = static_cast<uint64_t>(status.st_size);
  if (size_high) *size_high = High(size);
  // A low word of all ones is told from a failure by the last error.
  SetLastError(0);
  return Low(size);
}

uint32_t GetFileInformationByHandle(uint32_t handle, GuestPtr<ByHandleFileInformation> information) {
  std::shared_ptr<FileObject> file = LookupFile(handle);
  if (!file) return 0;
  if (!information) return FailWith(kErrorInvalidParameter);
  struct stat status {};
  if (fstat(file->descriptor(), &status) != 0) return FailWith(kErrorGenFailure);
  ByHandleFileInformation& out = *information;
  FillFileDescription(out, status);
  out.number_of_links = 1u;
  return 1;
}

uint32_t GetFileAttributesA(uint32_t path) {
  std::string guest_path;
  if (!ReadGuestPath(path, guest_path)) return kInvalidFileAttributes;
  const bool on_cache = kernel::IsCacheDevicePath(guest_path);
  vela::system::GuestFileLookup lookup =
      on_cache ? kernel::ResolveCachePath(guest_path) : kernel::FindGameEntry(guest_path);
  struct stat status {};
  // lstat does not follow a link at the last step, so a link is neither folder nor regular file
  // and is reported as not found.
  if (lookup.path.empty() || lstat(lookup.path.c_str(), &status) != 0) {
    return FailWith(kErrorFileNotFound, kInvalidFileAttributes);
  }
  if (S_ISDIR(status.st_mode)) return kFileAttributeDirectory;
  if (!S_ISREG(status.st_mode)) return FailWith(kErrorFileNotFound, kInvalidFileAttributes);
  return on_cache ? kFileAttributeNormal : kGameFileAttributes;
}

uint32_t FindFirstFileA(uint32_t path, GuestPtr<Win32FindData> data) {
  std::string guest_path;
  if (!ReadGuestPath(path, guest_path)) return kInvalidHandleValue;
  if (!data) return FailWith(kErrorInvalidParameter, kInvalidHandleValue);
  vela::system::GuestFileLookup lookup = kernel::FindGameFile(guest_path);
  struct stat status {};
  if (lookup.path.empty() || stat(lookup.path.c_str(), &status) != 0) {
    return FailWith(kErrorFileNotFound, kInvalidHandleValue);
  }
  Win32FindData& out = *data;
  FillFileDescription(out, status);
  std::string name = vela::path_to_utf8(lookup.path.filename());
  // One byte less than kMaxPath is copied, so a longer name is cut and the cleared byte after it
  // still ends the string.
  std::strncpy(out.file_name, name.c_str(), kMaxPath - 1);
  return kernel::CreateHandle(std::make_shared<FindObject>());
}

}  // namespace korvend::xapi
