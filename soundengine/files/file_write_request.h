#pragma once
// A file write request: one file, one byte range of a source buffer, written
// in chunks through a file-function table by repeated steps, with an
// optional flush and close at the end. No failure codes and no events: the
// outcome is the final state and the byte count.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

enum WriteState : uint32_t {
  kWriteIdle = 0,
  kWriteOpening = 1,
  kWriteWriting = 2,
  kWriteFlushing = 3,
  kWriteClosing = 4,
  kWriteDone = 5,
  kWriteFailed = 6,
};

struct FileWriteRequest {
  be_u32 file_functions;
  be_u32 file;
  be_u32 state;
  be_u32 write_in_flight;
  be_u32 path;
  be_u32 unused;
  be_i64 start_offset;
  be_i64 total;
  be_i64 chunk_size;  // set by the owner; below 1 the default chunk size
  be_i64 current_chunk;
  be_i64 done;
  be_i64 result;  // bytes written once done, else 0
  be_i64 capacity;
  be_u32 buffer;
  uint8_t error;
  uint8_t must_exist;
  uint8_t flush_when_done;
  uint8_t close_when_done;
  uint8_t cancel;
  uint8_t padding[7];
};
KORVEND_RECORD_SIZE(FileWriteRequest, 96);
KORVEND_FIELD_AT(FileWriteRequest, state, 8);
KORVEND_FIELD_AT(FileWriteRequest, start_offset, 24);
KORVEND_FIELD_AT(FileWriteRequest, buffer, 80);
KORVEND_FIELD_AT(FileWriteRequest, cancel, 88);

struct FileWriteStart {
  uint32_t file_functions;
  uint32_t file;  // or 0 to open by path (creation mode 4, write access)
  uint8_t flush_when_done;
  uint8_t close_when_done;
  uint32_t path;
  uint8_t must_exist;
  int64_t start_offset;
  int64_t total;
  uint32_t buffer;
  int64_t capacity;
};

// 0, or -1 after a report (busy, or a capacity below the total), the request
// unchanged.
int32_t StartFileWriteRequest(uint32_t request, const FileWriteStart& start);
void StepFileWriteRequest(uint32_t request);
void CancelFileWriteRequest(uint32_t request);
int64_t GetFileWriteResult(uint32_t request);

std::span<const GuestFunctionDef> FileWriteRequestGuestFunctions();

}  // namespace korvend::soundengine
