#pragma once
// The I/O thread that completes overlapped reads, one at a time in the order
// they were started. A completed read publishes the bytes transferred, then
// its status (through the atomic helpers, so a poller that sees the status
// sees the count and the data), then signals the record's event.

#include "platform/xapi/file_object.h"
#include "platform/xapi/file_records.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace korvend::xapi {

struct FileReadRequest {
  std::shared_ptr<FileObject> file;  // keeps the file open until the read is done
  uint8_t* destination;
  uint32_t count;
  uint64_t offset;
  Overlapped* overlapped;  // its status is kStatusPending until the read completes
  uint32_t event;
};

void QueueFileRead(FileReadRequest request);

// Blocks until the read of `overlapped` is no longer pending.
void WaitForFileRead(Overlapped& overlapped);

// Ends the reads of `file` still waiting (status aborted, error 995, no byte
// moved) and waits for one in progress; afterwards none of them writes guest
// memory again.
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

}  // namespace korvend::xapi
