/*
 * Reads files for the guest, either finishing on the calling thread or handing the work to the I/O
 * thread, depending on how the handle was opened. ReadFile checks the arguments, takes the offset
 * from the OVERLAPPED record or else the file pointer, and then picks one of the two ways. For a
 * queued read the record is the shared state: ReadFile marks it pending, the I/O thread fills it
 * in, and GetOverlappedResult reads it back, waiting if asked.
 */
#include "generated/default/guest_atomic.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/call_failure.h"
#include "platform/xapi/file.h"
#include "platform/xapi/file_io_thread.h"
#include "platform/xapi/file_object.h"

#include <sys/stat.h>

namespace korvend::xapi {
namespace {

constexpr uint32_t kErrorGenFailure = 31;

bool IsSectorMultiple(uint64_t value) { return value % kFileSectorSize == 0; }

uint64_t FileSize(const FileObject& file) {
  struct stat status {};
  if (fstat(file.descriptor(), &status) != 0) return 0;
  return static_cast<uint64_t>(status.st_size);
}

void SetBytesRead(GuestPtr<be_u32> bytes_read, uint32_t count) {
  if (bytes_read) *bytes_read = count;
}

// A handle opened without kFileFlagOverlapped reads on the caller's thread.
uint32_t ReadAtOnce(FileObject& file, uint8_t* destination, uint32_t count, uint64_t offset,
                    GuestPtr<be_u32> bytes_read, Overlapped* overlapped) {
  int64_t bytes = ReadFileBytes(file.descriptor(), destination, count, offset);
  if (bytes < 0) return FailWith(kErrorGenFailure);
  uint32_t moved = static_cast<uint32_t>(bytes);
  // The file pointer follows the read even when the offset came from a record: 512 bytes read at
  // 1024 leave it at 1536.
  file.position() = offset + moved;
  SetBytesRead(bytes_read, moved);
  if (overlapped) {
    overlapped->internal_high = moved;
    overlapped->internal = kStatusSuccess;
  }
  return 1;
}

uint32_t ErrorOfStatus(uint32_t status) {
  if (status == kStatusEndOfFile) return kErrorHandleEof;
  // Undoes the packing of the I/O thread: kStatusFromErrorBase | 995 gives back 995.
  if ((status & 0xFFFF0000) == kStatusFromErrorBase) return status & 0xFFFF;
  return kErrorGenFailure;
}

}  // namespace

uint32_t ReadFile(uint32_t handle, uint32_t buffer, uint32_t count, GuestPtr<be_u32> bytes_read,
                  GuestPtr<Overlapped> overlapped) {
  std::shared_ptr<FileObject> file = LookupFile(handle);
  if (!file) return 0;
  if (file->overlapped() && !overlapped) return FailWith(kErrorInvalidParameter);
  Overlapped* record = overlapped ? GuestRecord<Overlapped>(overlapped.address()) : nullptr;
  uint64_t offset = record ? (uint64_t{record->offset_high} << 32) | record->offset : file->position().load();
  if (file->no_buffering() && (!IsSectorMultiple(offset) || !IsSectorMultiple(count))) {
    return FailWith(kErrorInvalidParameter);
  }
  if (!vela::GuestMemory::IsCommitted(buffer, count)) return FailWith(kErrorNoAccess);
  uint8_t* destination = vela::GuestMemory::HostAddress(buffer);
  if (!file->overlapped()) return ReadAtOnce(*file, destination, count, offset, bytes_read, record);

  SetBytesRead(bytes_read, 0);
  AtomicStore(record->internal_high, 0);
  // A read that starts before the end but runs past it is still queued and comes back short.
  if (offset >= FileSize(*file)) {
    AtomicStore(record->internal, kStatusEndOfFile);
    return FailWith(kErrorHandleEof);
  }
  // Pending must be stored before queueing: the thread may finish at once, and a later store would
  // overwrite its final status and leave waiters blocked.
  AtomicStore(record->internal, kStatusPending);
  QueueFileRead({file, destination, count, offset, record, record->event});
  return FailWith(kErrorIoPending);
}

uint32_t GetOverlappedResult(uint32_t handle, GuestPtr<Overlapped> overlapped, GuestPtr<be_u32> transferred,
                             uint32_t wait) {
  if (!LookupFile(handle)) return 0;
  if (!overlapped) return FailWith(kErrorInvalidParameter);
  Overlapped& record = *GuestRecord<Overlapped>(overlapped.address());
  uint32_t status = AtomicLoad(record.internal);
  if (status == kStatusPending) {
    if (!wait) return FailWith(kErrorIoIncomplete);
    WaitForFileRead(record);
    status = AtomicLoad(record.internal);
  }
  // The count is read after the final status, so it belongs to the completed request; it is handed
  // out for a failed one too.
  if (transferred) *transferred = AtomicLoad(record.internal_high);
  if (status != kStatusSuccess) return FailWith(ErrorOfStatus(status));
  return 1;
}

}  // namespace korvend::xapi
