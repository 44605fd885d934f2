/*
 * Moves a write request through its states, with all progress kept in the guest record, so the
 * owner has to go on stepping until the state is idle, done or failed. Starting only fills the
 * record; the first step opens the file or takes the one handed in. At most one write is
 * outstanding at a time. Cancelling only sets a flag, which a step applies both before and after
 * its own work, so a cancelled request still needs stepping.
 */
#include "soundengine/files/file_write_request.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/files/engine_file.h"
#include "soundengine/files/file_calls.h"
#include "soundengine/files/file_texts.h"

#include <algorithm>

namespace korvend::soundengine {
namespace {

FileWriteRequest& Request(uint32_t request) { return *GuestRecord<FileWriteRequest>(request); }

// A request whose owner set no chunk size writes in default chunks rather
// than finishing with nothing written.
int64_t ChunkLimit(const FileWriteRequest& r) {
  return r.chunk_size > 0 ? int64_t{r.chunk_size} : int64_t{*kDefaultReadChunkSize};
}

// True when the state is flushing with nothing left to write (the step goes
// on at once).
bool WriteStep(uint32_t request) {
  FileWriteRequest& r = Request(request);
  if (r.write_in_flight == 0u && r.cancel == 0) {
    // With a total of 100 and a chunk size of 40 the chunks are 40, 40 and 20. The limit fits 32
    // bits, which makes the narrowing in the write call lossless.
    const int64_t chunk = std::min<int64_t>(r.total - r.done, ChunkLimit(r));
    r.current_chunk = chunk;
    if (chunk == 0) {
      r.state = kWriteFlushing;
      return true;
    }
    const int32_t result = CallWrite(r.file_functions, r.file, r.start_offset + r.done, static_cast<int32_t>(chunk),
                                     r.buffer + static_cast<uint32_t>(r.done),
                                     static_cast<int32_t>(r.capacity - r.done));
    if (result != 0) {
      // The state goes to closing, not straight to failed, so that close_when_done is still
      // honoured.
      r.error = 1;
      r.state = kWriteClosing;
      return false;
    }
    r.write_in_flight = 1u;
  }
  // A cancelled request starts no new chunk but still polls one already in flight.
  if (r.write_in_flight == 0u) return false;
  GuestStackScratch scratch(16);
  *scratch.as<be_u32>() = 0u;
  CallIsWriteDone(r.file_functions, r.file, scratch.address());
  if (*scratch.as<be_u32>() == 0u) return false;
  r.write_in_flight = 0u;
  // The done flag takes the start of the scratch block and the 64-bit count its second half.
  const uint32_t count_word = scratch.address() + 8;
  CallGetWriteCount(r.file_functions, r.file, count_word);
  const int64_t count = *GuestRecord<be_i64>(count_word);
  if (count < 0) {
    r.error = 1;
    r.state = kWriteClosing;
    return false;
  }
  // Only the reported count is added. If 30 of 40 bytes were written, the next chunk starts 30
  // bytes further on in both file and buffer.
  r.done = r.done + count;
  if (r.done >= r.total || r.done >= r.capacity) r.state = kWriteFlushing;
  return false;
}

void OpenStep(uint32_t request) {
  FileWriteRequest& r = Request(request);
  if (r.must_exist != 0) {
    GuestStackScratch flag(sizeof(be_u32));
    *flag.as<be_u32>() = 0u;
    CallExists(r.file_functions, r.path, flag.address());
    if (*flag.as<be_u32>() == 0u) {
      r.state = kWriteFailed;
      return;
    }
  }
  // The table stores the handle directly in the request, and success needs both a zero result and
  // a non-zero handle.
  const int32_t result = CallOpen(r.file_functions, r.path, kCreateOpenAlwaysToo, kAccessWrite,
                                  request + offsetof(FileWriteRequest, file));
  r.state = result == 0 && r.file != 0u ? kWriteWriting : kWriteFailed;
}

// Moves a cancelled request towards idle without abandoning a write in flight or skipping the
// close. Writing waits for the outstanding chunk, flushing drops the flush, and closing is left to
// run; the done state it ends in is then turned into idle with a result of 0.
void ApplyCancel(FileWriteRequest& r) {
  switch (r.state) {
    case kWriteDone: r.result = 0; [[fallthrough]];
    case kWriteOpening:
    case kWriteFailed:
      r.state = kWriteIdle;
      r.write_in_flight = 0u;
      return;
    case kWriteFlushing: r.state = kWriteClosing; return;
    case kWriteWriting:
      if (r.write_in_flight == 0u) r.state = kWriteClosing;
      return;
    default: return;
  }
}

void RunStep(uint32_t request) {
  FileWriteRequest& r = Request(request);
  if (r.state == kWriteOpening) {
    if (r.file == 0u) {
      OpenStep(request);
      return;
    }
    r.state = kWriteWriting;
  }
  if (r.state == kWriteWriting && !WriteStep(request)) return;
  if (r.state == kWriteFlushing) {
    // Set before the flush so that it is issued once; the close then waits for the next step.
    r.state = kWriteClosing;
    if (r.flush_when_done != 0) {
      CallFlush(r.file_functions, r.file);
      return;
    }
  }
  if (r.state == kWriteClosing) {
    if (r.close_when_done != 0) {
      CallClose(r.file_functions, r.file);
      r.file = 0u;
    }
    // After an error the result keeps the 0 that the start gave it, even if some chunks were
    // written.
    if (r.error != 0) {
      r.state = kWriteFailed;
    } else {
      r.result = r.done;
      r.state = kWriteDone;
    }
  }
}

}  // namespace

int32_t StartFileWriteRequest(uint32_t request, const FileWriteStart& start) {
  FileWriteRequest& r = Request(request);
  if (r.state != kWriteIdle && r.state != kWriteDone && r.state != kWriteFailed) {
    ReportEngineError(kReportError, kTextWriteRequestBusy.address());
    return kEngineErrorState;
  }
  if (start.capacity < start.total) {
    ReportEngineError(kReportError, kTextWriteRequestCapacity.address());
    return kEngineErrorState;
  }
  // The chunk size is not copied here, so the owner's value lasts from one start to the next.
  r.file_functions = start.file_functions;
  r.file = start.file;
  r.path = start.path;
  r.flush_when_done = start.flush_when_done;
  r.close_when_done = start.close_when_done;
  r.must_exist = start.must_exist;
  r.start_offset = start.start_offset;
  r.total = start.total;
  r.buffer = start.buffer;
  r.capacity = start.capacity;
  r.cancel = 0;
  r.done = 0;
  r.result = 0;
  r.write_in_flight = 0u;
  r.error = 0;
  r.state = kWriteOpening;
  return 0;
}

void StepFileWriteRequest(uint32_t request) {
  FileWriteRequest& r = Request(request);
  if (r.cancel != 0) ApplyCancel(r);
  RunStep(request);
  if (r.cancel != 0) ApplyCancel(r);
}

void CancelFileWriteRequest(uint32_t request) { Request(request).cancel = 1; }

int64_t GetFileWriteResult(uint32_t request) { return Request(request).result; }

std::span<const GuestFunctionDef> FileWriteRequestGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(StepFileWriteRequest),
      GUEST_FUNCTION(CancelFileWriteRequest),
      GUEST_FUNCTION(GetFileWriteResult),
  };
  return functions;
}

}  // namespace korvend::soundengine
