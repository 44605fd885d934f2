#pragma once
// A file read request: one file, one byte range, one destination buffer,
// read in chunks through a file-function table by repeated steps that never
// block, so a table may finish its reads later. The same record opens a file
// only (nothing to read: the file is handed back open) or closes one only. A
// callback hears each open, chunk read and close.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

enum RequestState : uint32_t {
  kRequestIdle = 0,
  kRequestOpening = 1,
  kRequestReading = 2,
  kRequestFinishing = 3,
  kRequestRejected = 4,
  kRequestDecompressing = 5,
  kRequestDone = 6,
  kRequestFailed = 7,
};

enum RequestFailure : uint32_t {
  kRequestFileMissing = 1,
  kRequestOpenFailed = 2,
  kRequestReadFailed = 3,
  kRequestRejectedFailure = 5,
  kRequestDecompressFailed = 6,
};

// Events of the callback (context, request, event, path, s64 position, s32 count).
enum RequestEvent : uint32_t {
  kEventOpenBegins = 1,
  kEventOpenEnded = 2,
  kEventReadBegins = 3,
  kEventReadEnded = 4,
  kEventCloseBegins = 5,
  kEventCloseEnded = 6,
};

struct FileReadRequest {
  be_u32 file_functions;
  be_u32 file;
  be_u32 scratch;  // 260 bytes for decompression
  be_u32 state;
  be_u32 read_in_flight;
  be_u32 failure_code;
  be_i32 failure_value;
  be_u32 owner_word;
  be_u32 path;
  be_u32 unused_a;
  be_i64 file_size;
  be_i64 start_offset;
  be_i32 requested;
  be_i32 chunk_size;
  be_i32 current_chunk;
  be_i32 done;
  be_i32 result_length;
  be_i32 capacity;
  be_u32 buffer;
  uint8_t error;
  uint8_t check_existence;
  uint8_t close_when_done;
  uint8_t cancel;
  uint8_t reject;
  uint8_t compressed;
  uint8_t opened_here;
  uint8_t open_mode_flag;  // 1: creation mode 10, else 3
  be_u32 callback;
  be_u32 callback_context;
  be_u32 unused_b;
};
KORVEND_RECORD_SIZE(FileReadRequest, 104);
KORVEND_FIELD_AT(FileReadRequest, read_in_flight, 16);
KORVEND_FIELD_AT(FileReadRequest, file_size, 40);
KORVEND_FIELD_AT(FileReadRequest, buffer, 80);
KORVEND_FIELD_AT(FileReadRequest, callback, 92);

// While non-zero, no open or chunk read starts (nothing sets it yet).
extern GuestGlobal<be_u32> gFileReadHold;

struct FileReadStart {
  uint32_t file_functions;
  uint32_t file;  // or 0 to open by path
  uint8_t close_when_done;
  uint8_t reject;
  uint32_t owner_word;
  uint8_t compressed;
  uint32_t scratch;
  uint32_t path;
  uint8_t check_existence;
  int64_t start_offset;
  int32_t requested;
  uint32_t buffer;
  int32_t capacity;
};

void InitFileReadRequest(uint32_t request);
void SetFileReadRequestCallback(uint32_t request, uint32_t callback, uint32_t context);
// 0, or -1 after a report (busy, or a capacity below the request), the
// request unchanged.
int32_t StartFileReadRequest(uint32_t request, const FileReadStart& start);
void StepFileReadRequest(uint32_t request);
void CancelFileReadRequest(uint32_t request);
void RestartFileReadRequest(uint32_t request, uint32_t path, uint32_t file);
// Cancels and steps a busy request until it is idle, then zeroes it; a file
// kept open in state done stays open.
void DestroyFileReadRequest(uint32_t request);
void GetFileReadRequestFailure(uint32_t request, uint32_t code_out, uint32_t value_out);
int32_t GetFileReadRequestLength(uint32_t request);

std::span<const GuestFunctionDef> FileReadRequestGuestFunctions();
std::span<GuestGlobalBase* const> FileReadRequestGuestGlobals();

}  // namespace korvend::soundengine
