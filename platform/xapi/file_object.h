#pragma once
// The kernel objects behind file and search handles.

#include "platform/kernel/object_table.h"
#include "platform/xapi/file_records.h"

#include <time.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace korvend::xapi {

class FileObject final : public kernel::KernelObject {
 public:
  FileObject(int descriptor, std::string guest_path, bool overlapped, bool no_buffering, bool writable = false)
      : descriptor_(descriptor),
        guest_path_(std::move(guest_path)),
        overlapped_(overlapped),
        no_buffering_(no_buffering),
        writable_(writable) {}
  ~FileObject() override;
  FileObject(const FileObject&) = delete;
  FileObject& operator=(const FileObject&) = delete;

  int descriptor() const { return descriptor_; }
  const std::string& guest_path() const { return guest_path_; }
  bool overlapped() const { return overlapped_; }
  bool no_buffering() const { return no_buffering_; }
  // Only files of the cache device opened with write access.
  bool writable() const { return writable_; }
  // The file pointer of synchronous reads and SetFilePointerLarge.
  std::atomic<uint64_t>& position() { return position_; }

  // A file written in place of `target`: the descriptor is a temporary file
  // that the last close flushes and renames over `target`, unless a write
  // failed or fell short (then the temporary goes and `target` stays).
  void ReplaceOnClose(std::filesystem::path temporary, std::filesystem::path target) {
    temporary_ = std::move(temporary);
    target_ = std::move(target);
  }
  void MarkWriteFailed() { write_failed_ = true; }

 private:
  const int descriptor_;
  const std::string guest_path_;
  const bool overlapped_;
  const bool no_buffering_;
  const bool writable_;
  std::atomic<uint64_t> position_{0};
  std::filesystem::path temporary_;
  std::filesystem::path target_;
  std::atomic<bool> write_failed_{false};
};

// A finished exact-name search: nothing to continue, only to close.
class FindObject final : public kernel::KernelObject {};

// The guest path at `address`; false, with the last error set, for a null
// address (kErrorInvalidParameter) or a path that does not fit kMaxPath with
// its terminator (kErrorFilenameExcedRange): cutting it could name another
// file.
bool ReadGuestPath(uint32_t address, std::string& path);

// Null, with kErrorInvalidHandle as the last error, for a handle that is not
// an open file.
std::shared_ptr<FileObject> LookupFile(uint32_t handle);

// Files are read-only, as the disc's are.
constexpr uint32_t kGameFileAttributes = kFileAttributeReadonly;

// The host time as the console's FILETIME.
FileTime ToFileTime(const struct timespec& time);

}  // namespace korvend::xapi
