#pragma once
// The I/O thread that completes overlapped reads and writes, one at a time in
// the order they were started. A completed request publishes the bytes
// transferred, then its status (through the atomic helpers, so a poller that
// sees the status sees the count and the data), then signals the record's
// event. A write completes once its bytes are flushed to the storage.

#include "platform/xapi/file_object.h"
#include "platform/xapi/file_records.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace korvend::xapi {

struct FileReadRequest {
  std::shared_ptr<FileObject> file;  // keeps the file open until the request is done
  uint8_t* destination;              // a write's source
  uint32_t count;
  uint64_t offset;
  Overlapped* overlapped;  // its status is kStatusPending until the request completes
  uint32_t event;
  bool write = false;
};

void QueueFileRead(FileReadRequest request);
// The same queue: `request.write` is set, `destination` holds the bytes.
void QueueFileWrite(FileReadRequest request);

// Blocks until the read or write of `overlapped` is no longer pending.
void WaitForFileRead(Overlapped& overlapped);

// Ends the reads and writes of `file` still waiting (status aborted, error
// 995, no byte moved; a write so ended marks the file's write failed) and
// waits for one in progress; afterwards none of them touches guest memory
// again.
void CancelFileReads(const FileObject* file);

// For tests: while held, started reads stay pending; releasing completes them.
void HoldFileReads(bool hold);
// For tests: the next read to complete fails with `error`, moving no byte;
// 0 takes the failure back.
void FailNextFileRead(uint32_t error);

struct PendingFileRead {
  uint64_t offset;
  uint32_t count;
};
// For tests: the reads started and not yet completed (in progress, then the
// queued or held ones), oldest first.
std::vector<PendingFileRead> PendingFileReads();

// Reads up to `count` bytes at `offset`, stopping early only at the end of the
// file. The bytes read, or -1 with errno set.
int64_t ReadFileBytes(int descriptor, uint8_t* destination, uint32_t count, uint64_t offset);
// Writes all of `count` bytes at `offset`, fewer only when the storage takes
// no more. The bytes written, or -1 with errno set.
int64_t WriteFileBytes(int descriptor, const uint8_t* source, uint32_t count, uint64_t offset);

}  // namespace korvend::xapi
