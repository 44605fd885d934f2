/*
 * Writes guest memory to open files, sets a file's end at its current position and flushes it to
 * the disk. Each call first resolves its handle through LookupWritableFile and returns 0 when that
 * gives null. WriteFile then takes one of two paths: on an overlapped handle it queues the write
 * and returns at once, otherwise it writes before returning and moves the file's position.
 */
#include "generated/default/guest_atomic.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/call_failure.h"
#include "platform/xapi/file.h"
#include "platform/xapi/file_io_thread.h"
#include "platform/xapi/file_object.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace korvend::xapi {
namespace {

constexpr uint32_t kErrorGenFailure = 31;

std::shared_ptr<FileObject> LookupWritableFile(uint32_t handle) {
  std::shared_ptr<FileObject> file = LookupFile(handle);
  if (file && !file->writable()) {
    FailWith(kErrorAccessDenied);
    return nullptr;
  }
  return file;
}

}  // namespace

uint32_t WriteFile(uint32_t handle, uint32_t buffer, uint32_t count, GuestPtr<be_u32> bytes_written,
                   GuestPtr<Overlapped> overlapped) {
  if (bytes_written) *bytes_written = 0u;
  std::shared_ptr<FileObject> file = LookupWritableFile(handle);
  if (!file) return 0;
  if (file->overlapped() && !overlapped) return FailWith(kErrorInvalidParameter);
  if (!vela::GuestMemory::IsCommitted(buffer, count)) return FailWith(kErrorNoAccess);
  Overlapped* record = overlapped ? GuestRecord<Overlapped>(overlapped.address()) : nullptr;
  // A record brings its own 64-bit offset: offset_high 1 with offset 0x10 gives 0x100000010.
  // Without one the write starts at the file's position.
  const uint64_t offset = record ? (uint64_t{record->offset_high} << 32) | record->offset : file->position().load();
  if (file->overlapped()) {
    // The I/O thread writes and flushes; the caller polls the record.
    AtomicStore(record->internal_high, 0);
    // Pending has to be stored before the request is queued; stored later, it could overwrite the
    // final status of a write that had already finished.
    AtomicStore(record->internal, kStatusPending);
    QueueFileWrite({file, vela::GuestMemory::HostAddress(buffer), count, offset, record, record->event});
    // A queued write also returns 0, so the caller tells it from a real failure by this code.
    return FailWith(kErrorIoPending);
  }
  const int64_t written = WriteFileBytes(file->descriptor(), vela::GuestMemory::HostAddress(buffer), count, offset);
  if (written < 0 || written < count) file->MarkWriteFailed();
  if (written < 0) {
    VELA_LOG("io", spdlog::level::warn, "WriteFile \"{}\": errno {}", file->guest_path(), errno);
    return FailWith(errno == ENOSPC ? kErrorDiskFull : kErrorGenFailure);
  }
  const uint32_t moved = static_cast<uint32_t>(written);
  // The position moves by what was written, even when that is short: 1000 of 4096 bytes at offset
  // 0 leave it at 1000, and the call then fails with kErrorDiskFull.
  file->position() = offset + moved;
  if (bytes_written) *bytes_written = moved;
  if (record) {
    record->internal_high = moved;
    // The status goes last, because a poller takes it as the sign that internal_high is filled in.
    AtomicStore(record->internal, kStatusSuccess);
  }
  if (moved < count) return FailWith(kErrorDiskFull);
  return 1;
}

uint32_t SetEndOfFile(uint32_t handle) {
  std::shared_ptr<FileObject> file = LookupWritableFile(handle);
  if (!file) return 0;
  // Works both ways: a position below the size cuts the file, one beyond it extends the file with
  // zeros.
  if (ftruncate(file->descriptor(), static_cast<off_t>(file->position().load())) != 0) {
    return FailWith(errno == ENOSPC ? kErrorDiskFull : kErrorGenFailure);
  }
  return 1;
}

uint32_t FlushFileBuffers(uint32_t handle) {
  std::shared_ptr<FileObject> file = LookupWritableFile(handle);
  if (!file) return 0;
  if (fsync(file->descriptor()) != 0) return FailWith(kErrorGenFailure);
  return 1;
}

}  // namespace korvend::xapi
