/*
 * Reads files through the overlapped block of their record, either started and then polled or
 * waited for on the spot. PrepareRead aims the block at an offset, ReadFile starts the transfer,
 * and CompleteRead advances the position and marks the record done, at once or from a later
 * GetFileIoResult. A record has one block and one event, so a new read must not be started on it
 * while another is in flight.
 */
#include "game/data/file_layer.h"

#include "game/data/file_layer_support.h"
#include "generated/default/guest_thread.h"
#include "platform/xapi/file.h"
#include "platform/xapi/last_error.h"
#include "platform/xapi/sleep.h"

#include <cstring>

namespace korvend::data {
namespace {

// Clears the record's overlapped block for a read at `position`.
void PrepareRead(FileLayerRecord& record, uint64_t position) {
  std::memset(static_cast<void*>(&record.overlapped), 0, sizeof(record.overlapped));
  // Position 0x120000000 is split into offset 0x20000000 and offset_high 1.
  record.overlapped.offset = static_cast<uint32_t>(position);
  record.overlapped.offset_high = static_cast<uint32_t>(position >> 32);
  record.overlapped.event = uint32_t{record.event};
}

// Counts the bytes that came, not those asked for: a read of 100 at position 1000 that yields 40
// leaves the position at 1040.
void CompleteRead(FileLayerRecord& record, uint32_t bytes) {
  record.position = uint64_t{record.position} + bytes;
  record.state = kFileReadDone;
}

GuestPtr<xapi::Overlapped> OverlappedOf(FileLayerRecord& record) { return GuestPtrTo(&record.overlapped); }

}  // namespace

uint32_t StartFileRead(int32_t id, uint64_t position, uint32_t count, uint32_t buffer) {
  FileLayerRecord* record = FindFileRecord(id);
  if (!record) return 0;
  PrepareRead(*record, position);
  // CompleteRead adds to this value, so it must hold the start of the read.
  record->position = position;
  GuestStackScratch bytes_read(sizeof(be_u32));
  GuestPtr<be_u32> bytes(bytes_read.address());
  *bytes = 0u;
  if (xapi::ReadFile(record->handle, buffer, count, bytes, OverlappedOf(*record))) {
    CompleteRead(*record, *bytes);
    return 1;
  }
  record->state = kFileReading;
  StoreFileLayerError();
  // ReadFile also returns 0 for a read that was merely queued, so the error tells the cases apart:
  // pending is a successful start, and end of file is a finished read.
  switch (uint32_t{gFileLayerLastError->last_error}) {
    case xapi::kErrorHandleEof: CompleteRead(*record, *bytes); return 1;
    case xapi::kErrorIoPending: return 1;
    default: return 0;
  }
}

int32_t GetFileIoResult(int32_t id) {
  FileLayerRecord* record = FindFileRecord(id);
  if (!record) return kFileReadDone;
  int32_t state = record->state;
  // A finished read is not asked about again, so its bytes are added to the position only once.
  if (state != kFileReading && state != kFileReadFailed) return state;

  GuestStackScratch transferred_word(sizeof(be_u32));
  GuestPtr<be_u32> transferred(transferred_word.address());
  *transferred = 0u;
  // The final 0 asks without waiting; a transfer still running reports kErrorIoIncomplete and
  // leaves the state at kFileReading.
  uint32_t done = xapi::GetOverlappedResult(record->handle, OverlappedOf(*record), transferred, 0);
  uint32_t error = 0;
  if (!done) {
    StoreFileLayerError();
    error = gFileLayerLastError->last_error;
  }
  if (done || error == xapi::kErrorHandleEof) {
    CompleteRead(*record, *transferred);
  } else if (error != xapi::kErrorIoIncomplete) {
    record->state = kFileReadFailed;
  }
  return record->state;
}

uint32_t ReadLayerFileSync(int32_t id, uint32_t count, uint32_t buffer) {
  FileLayerRecord* record = FindFileRecord(id);
  if (!record) return 0;
  PrepareRead(*record, record->position);
  GuestStackScratch bytes_read(sizeof(be_u32));
  GuestPtr<be_u32> bytes(bytes_read.address());
  *bytes = 0u;
  bool done = xapi::ReadFile(record->handle, buffer, count, bytes, OverlappedOf(*record)) != 0;
  record->state = kFileReading;
  if (!done) {
    StoreFileLayerError();
    uint32_t error = gFileLayerLastError->last_error;
    // A read that starts at the end of the file is a complete read of nothing.
    if (error == xapi::kErrorHandleEof) {
      CompleteRead(*record, 0);
      return 1;
    }
    if (error != xapi::kErrorIoPending) return 0;
    // The final 1 waits for the transfer. The count stored in `bytes` goes unused on this path,
    // since the poll below fetches it again and advances the position.
    if (!xapi::GetOverlappedResult(record->handle, OverlappedOf(*record), bytes, 1)) {
      StoreFileLayerError();
      if (gFileLayerLastError->last_error != xapi::kErrorHandleEof) {
        record->state = kFileReadFailed;
        return 0;
      }
    }
    // The read is over; the poll records how it ended and advances the position.
    do {
      xapi::Sleep(1);
    } while (GetFileIoResult(id) == kFileReading);
    return record->state == kFileReadDone ? 1 : 0;
  }
  // ReadFile finished at once, so `bytes` already holds the count and no poll is needed.
  if (record->state == kFileReading) CompleteRead(*record, *bytes);
  return 1;
}

}  // namespace korvend::data
