/*
 * Runs one file read as a state machine that its owner advances by calling StepFileReadRequest
 * until it is idle, done or failed. Opening leads to reading, which moves one chunk at a time;
 * finishing closes the file where needed and chooses between done, rejected, decompressing and
 * failed. File access goes through the table given at the start, and an optional callback is told
 * about opens, reads and closes. A request must be initialised before its callback is set and it
 * is started. Cancelling only sets a byte, which the stepping thread acts on.
 */
#include "soundengine/files/file_read_request.h"

#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/decoders/backward_lz.h"
#include "soundengine/files/engine_file.h"
#include "soundengine/files/file_calls.h"
#include "soundengine/files/file_texts.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <limits>

namespace korvend::soundengine {

// While this is nonzero, requests neither open files nor start new chunks; they keep their state
// and try again at the next step. A read already in flight is still polled to its end.
GuestGlobal<be_u32> gFileReadHold{"gFileReadHold"};

namespace {

constexpr int64_t kLargestChunkRoom = std::numeric_limits<int32_t>::max();
constexpr auto kStuckLogInterval = std::chrono::seconds(1);

FileReadRequest& Request(uint32_t request) { return *GuestRecord<FileReadRequest>(request); }
// A source's cancel sets the byte from its caller's thread while a worker
// steps the request.
std::atomic_ref<uint8_t> CancelByte(FileReadRequest& r) { return std::atomic_ref<uint8_t>(r.cancel); }

uint32_t FileField(uint32_t request) { return request + offsetof(FileReadRequest, file); }

void SendEvent(uint32_t request, RequestEvent event, int64_t position, int32_t count) {
  const FileReadRequest& r = Request(request);
  if (r.callback == 0u) return;
  CallGuest<uint32_t>(uint32_t{r.callback}, uint32_t{r.callback_context}, request, static_cast<uint32_t>(event),
                      uint32_t{r.path}, position, count);
}

void CloseWithEvents(uint32_t request) {
  FileReadRequest& r = Request(request);
  SendEvent(request, kEventCloseBegins, 0, 0);
  CallClose(r.file_functions, r.file);
  // The file word is cleared after this event, so the callback still sees the file in the request
  // during both close events.
  SendEvent(request, kEventCloseEnded, 0, 0);
  r.file = 0u;
}

void Fail(FileReadRequest& r, RequestFailure code, int32_t value) {
  r.failure_value = value;
  r.failure_code = code;
  r.state = kRequestFailed;
}

void QuerySize(uint32_t request) {
  FileReadRequest& r = Request(request);
  // The size is written straight into the request. A table without this entry stores -1 there.
  CallGetSize(r.file_functions, r.file, request + offsetof(FileReadRequest, file_size));
}

void OpenStep(uint32_t request) {
  FileReadRequest& r = Request(request);
  // A file supplied by the caller skips the hold, the existence check and the open. The
  // opened_here mark stays 0, so an error later won't close the caller's file unless
  // close_when_done is set.
  if (r.file != 0u) {
    QuerySize(request);
    r.state = kRequestReading;
    return;
  }
  if (*gFileReadHold != 0u) return;
  if (r.check_existence != 0) {
    GuestStackScratch flag(sizeof(be_u32));
    *flag.as<be_u32>() = 0u;
    CallExists(r.file_functions, r.path, flag.address());
    // The flag starts at 0 and the call's result is ignored, so a check that fails without writing
    // counts as a missing file.
    if (*flag.as<be_u32>() == 0u) {
      Fail(r, kRequestFileMissing, 0);
      return;
    }
  }
  SendEvent(request, kEventOpenBegins, 0, 0);
  const int32_t mode = r.open_mode_flag == 1 ? kCreateOpenExistingToo : kCreateOpenExisting;
  const int32_t result = CallOpen(r.file_functions, r.path, mode, kAccessRead, FileField(request));
  SendEvent(request, kEventOpenEnded, 0, 0);
  // Both tests are needed: an entry may answer 0 without giving a file, and then there is nothing
  // to read from.
  if (result != 0 || r.file == 0u) {
    Fail(r, kRequestOpenFailed, result);
    return;
  }
  // Marks the file as this request's own, which lets FinishStep close it after an error even when
  // the caller asked to keep it.
  r.opened_here = 1;
  QuerySize(request);
  r.state = kRequestReading;
}

void ReadStep(uint32_t request) {
  FileReadRequest& r = Request(request);
  // A new chunk starts only when none is in flight, because the request tracks a single read. A
  // cancelled request starts none, but falls through so that a running one can be polled.
  if (r.read_in_flight == 0u && CancelByte(r).load() == 0) {
    const int64_t position = r.start_offset + int64_t{r.done};
    // The distance to the file's end is 64-bit and is capped to the range of the signed 32-bit
    // count that the read takes.
    const int64_t room = std::min<int64_t>(r.file_size - position, kLargestChunkRoom);
    // Takes the least of what is still wanted, the chunk size and the rest of the file. With
    // 100000 requested, 65536 done and a chunk size of 65536, 34464 are left; if the file has just
    // 20000 more, the chunk is 20000.
    const int64_t chunk = std::min<int64_t>(std::min<int32_t>(r.requested - r.done, r.chunk_size), room);
    r.current_chunk = static_cast<int32_t>(chunk);
    if (chunk == 0) {
      r.state = kRequestFinishing;
      return;
    }
    if (*gFileReadHold != 0u) return;
    SendEvent(request, kEventReadBegins, position, r.current_chunk);
    const int32_t result =
        CallRead(r.file_functions, r.file, position, r.current_chunk, r.buffer + r.done, r.capacity - r.done);
    // The error goes by way of finishing instead of straight to failed, so that the file can still
    // be closed. FinishStep sets the failure code.
    if (result != 0) {
      r.failure_value = result;
      r.error = 1;
      r.state = kRequestFinishing;
      return;
    }
    r.read_in_flight = 1u;
  }
  if (r.read_in_flight == 0u) return;
  GuestStackScratch scratch(16);
  *scratch.as<be_u32>() = 0u;
  // Polled in the same step that started the read, so functions that finish at once complete a
  // chunk per step. Otherwise the request stays in this state and the next step asks again.
  CallIsReadDone(r.file_functions, r.file, scratch.address());
  if (*scratch.as<be_u32>() == 0u) return;
  r.read_in_flight = 0u;
  const uint32_t count_word = scratch.address() + 8;
  CallGetReadCount(r.file_functions, r.file, count_word);
  const int64_t count = *GuestRecord<be_i64>(count_word);
  // Sent before the progress is advanced, so its position matches the one in the event that began
  // the chunk.
  SendEvent(request, kEventReadEnded, r.start_offset + int64_t{r.done}, static_cast<int32_t>(count));
  if (count < 0) {
    r.error = 1;
    r.failure_value = -1;
    r.state = kRequestFinishing;
    return;
  }
  r.done = r.done + static_cast<int32_t>(count);
  // Reaching the request, the buffer's capacity or the end of the file ends the reading, so a file
  // shorter than the request finishes with fewer bytes and no error. In other cases the state
  // stays and the next step takes the next chunk.
  if (r.done >= r.requested || r.done >= r.capacity || r.start_offset + int64_t{r.done} >= r.file_size) {
    r.state = kRequestFinishing;
  }
}

void FinishStep(uint32_t request) {
  FileReadRequest& r = Request(request);
  // After a clean read, a file opened here stays open in the request unless close_when_done is
  // set.
  if (r.close_when_done != 0 || (r.opened_here != 0 && r.error != 0)) {
    CloseWithEvents(request);
    r.opened_here = 0;
  }
  // The order sets the priority: an error wins over a rejection, and a rejection over
  // decompression, so incomplete data from a failed read is never decompressed.
  if (r.error != 0) {
    r.failure_code = kRequestReadFailed;
    r.state = kRequestFailed;
  } else if (r.reject != 0) {
    r.state = kRequestRejected;
  } else if (r.compressed != 0) {
    r.state = kRequestDecompressing;
  } else {
    r.result_length = r.done;
    r.state = kRequestDone;
  }
}

void RejectStep(FileReadRequest& r) {
  ReportEngineError(kReportError, kTextReadRequestRejected.address());
  r.failure_code = kRequestRejectedFailure;
  r.state = kRequestFailed;
}

const GuestGlobalBase* DecompressFailure(FileReadRequest& r) {
  GuestStackScratch size_word(sizeof(be_i32));
  const int32_t size = GetDecompressedSize(r.buffer, static_cast<uint32_t>(r.requested), size_word.address());
  if (size <= 0) return &kTextDecompressedSizeNotPositive;
  // Checked before any decompression, because the output goes into the same buffer as the input
  // and would run past its end.
  if (size > r.capacity) return &kTextDecompressedSizeTooLarge;
  const uint32_t length = DecompressSoundFileInPlace(r.scratch, r.buffer, static_cast<uint32_t>(r.done), r.buffer,
                                                     static_cast<uint32_t>(size));
  // A length that differs from the announced size is a failure, though the compressed data in the
  // buffer may already be overwritten by then.
  if (length != static_cast<uint32_t>(size)) return &kTextDecompressedLengthDiffers;
  r.result_length = size;
  r.state = kRequestDone;
  return nullptr;
}

void DecompressStep(FileReadRequest& r) {
  if (const GuestGlobalBase* text = DecompressFailure(r)) {
    ReportEngineError(kReportError, text->address());
    r.failure_code = kRequestDecompressFailed;
    r.state = kRequestFailed;
  }
}

void ApplyCancel(uint32_t request) {
  FileReadRequest& r = Request(request);
  switch (r.state) {
    case kRequestReading:
      // A read in flight may still be writing to the buffer, so the cancel waits here until
      // ReadStep has seen it end.
      if (r.read_in_flight == 0u) r.state = kRequestFinishing;
      return;
    case kRequestFinishing:
      if (r.close_when_done != 0 || r.opened_here != 0) {
        // Closes without events, unlike CloseWithEvents, so the callback hears nothing of a close
        // made here.
        CallClose(r.file_functions, r.file);
        r.file = 0u;
      }
      r.state = kRequestIdle;
      return;
    default:
      // A finished result is withdrawn as well: the length becomes 0, so the owner can't take the
      // data of a cancelled request as valid.
      if (r.state == kRequestDone) r.result_length = 0;
      r.read_in_flight = 0u;
      r.state = kRequestIdle;
      return;
  }
}

void RunStep(uint32_t request) {
  FileReadRequest& r = Request(request);
  switch (r.state) {
    case kRequestOpening: OpenStep(request); break;
    case kRequestReading: ReadStep(request); break;
    case kRequestFinishing: FinishStep(request); break;
    case kRequestRejected: RejectStep(r); break;
    case kRequestDecompressing: DecompressStep(r); break;
    default: break;
  }
}

bool IsIdleDoneOrFailed(uint32_t state) {
  return state == kRequestIdle || state == kRequestDone || state == kRequestFailed;
}

// Resets the results of a run but not its settings, and leaves the file and the cancel byte to the
// callers.
void ClearProgress(FileReadRequest& r) {
  r.done = 0;
  r.result_length = 0;
  r.read_in_flight = 0u;
  r.failure_code = 0u;
  r.failure_value = 0;
  r.error = 0;
  r.opened_here = 0;
}

}  // namespace

void InitFileReadRequest(uint32_t request) {
  std::memset(GuestRecord<uint8_t>(request), 0, sizeof(FileReadRequest));
  // Starting a request doesn't set the chunk size, so this has to come first: with a chunk size of
  // 0, ReadStep would compute an empty chunk and finish without reading.
  Request(request).chunk_size = int32_t{*kDefaultReadChunkSize};
}

void SetFileReadRequestCallback(uint32_t request, uint32_t callback, uint32_t context) {
  Request(request).callback = callback;
  Request(request).callback_context = context;
}

int32_t StartFileReadRequest(uint32_t request, const FileReadStart& start) {
  FileReadRequest& r = Request(request);
  // Both this check and the capacity check come before any field is written, so a refused start
  // leaves the request as it was.
  if (!IsIdleDoneOrFailed(r.state)) {
    ReportEngineError(kReportError, kTextReadRequestBusy.address());
    return kEngineErrorState;
  }
  if (start.capacity < start.requested) {
    ReportEngineError(kReportError, kTextReadRequestCapacity.address());
    return kEngineErrorState;
  }
  r.file_functions = start.file_functions;
  r.file = start.file;
  r.close_when_done = start.close_when_done;
  r.reject = start.reject;
  r.owner_word = start.owner_word;
  r.compressed = start.compressed;
  r.scratch = start.scratch;
  r.path = start.path;
  r.check_existence = start.check_existence;
  r.start_offset = start.start_offset;
  r.requested = start.requested;
  r.buffer = start.buffer;
  r.capacity = start.capacity;
  ClearProgress(r);
  // A cancel left over from an earlier run would otherwise drop the new request at its first step.
  CancelByte(r).store(0);
  // With nothing to read, the flags decide: a given file that is to be closed is closed right
  // here, and a file to keep, or a close without a file, is done at once. None of these needs a
  // step.
  if (start.requested > 0 && start.capacity > 0) {
    r.state = kRequestOpening;
  } else if (start.file != 0u && start.close_when_done != 0) {
    CloseWithEvents(request);
    r.state = kRequestDone;
  } else if (start.file != 0u || start.close_when_done != 0) {
    r.state = kRequestDone;
  } else {
    r.state = kRequestOpening;  // open only: the file is kept
  }
  return 0;
}

void StepFileReadRequest(uint32_t request) {
  // The byte is tested on both sides of the step, so a cancel that arrives while the step runs is
  // handled in the same call. A cancel can still take several steps, as when a read is in flight.
  if (CancelByte(Request(request)).load() != 0) ApplyCancel(request);
  RunStep(request);
  if (CancelByte(Request(request)).load() != 0) ApplyCancel(request);
}

void CancelFileReadRequest(uint32_t request) { CancelByte(Request(request)).store(1); }

// Reuses the function table, buffer, offset and lengths of the last start, so a request must have
// been started once before.
void RestartFileReadRequest(uint32_t request, uint32_t path, uint32_t file) {
  FileReadRequest& r = Request(request);
  r.path = path;
  r.file = file;
  ClearProgress(r);
  r.state = kRequestOpening;
}

void DestroyFileReadRequest(uint32_t request) {
  FileReadRequest& r = Request(request);
  // Relies on the busy states being numbered without gaps from opening to decompressing.
  if (r.state >= kRequestOpening && r.state <= kRequestDecompressing) {
    ReportEngineError(kReportWarning, kTextReadRequestDestroyBusy.address());
    // A read always ends with the default functions; a table whose read
    // never completes shows here.
    auto next_log = std::chrono::steady_clock::now() + kStuckLogInterval;
    while (r.state != kRequestIdle) {
      const uint32_t before = r.state;
      // Set on each round, so a request that reaches done or failed is also brought to idle, the
      // one state that ends the loop.
      CancelByte(r).store(1);
      StepFileReadRequest(request);
      // Sleeps only when the step changed nothing, which means that it is waiting; while states
      // still change, the loop goes on at once.
      if (r.state == kRequestIdle || r.state != before) continue;
      SleepForMilliseconds(1);
      if (std::chrono::steady_clock::now() >= next_log) {
        VELA_LOG("sound", spdlog::level::warn, "file read request 0x{:08X} still waits for its read in state {}",
                 request, uint32_t{r.state});
        next_log += kStuckLogInterval;
      }
    }
  }
  // This also clears the callback and the chunk size, so the request must be initialised again
  // before another start.
  std::memset(GuestRecord<uint8_t>(request), 0, sizeof(FileReadRequest));
}

void GetFileReadRequestFailure(uint32_t request, uint32_t code_out, uint32_t value_out) {
  // Either output may be left out by passing 0.
  if (code_out != 0u) *GuestRecord<be_u32>(code_out) = Request(request).failure_code;
  if (value_out != 0u) *GuestRecord<be_i32>(value_out) = Request(request).failure_value;
}

int32_t GetFileReadRequestLength(uint32_t request) { return Request(request).result_length; }

std::span<const GuestFunctionDef> FileReadRequestGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(InitFileReadRequest),       GUEST_FUNCTION(SetFileReadRequestCallback),
      GUEST_FUNCTION(StepFileReadRequest),       GUEST_FUNCTION(CancelFileReadRequest),
      GUEST_FUNCTION(RestartFileReadRequest),    GUEST_FUNCTION(DestroyFileReadRequest),
      GUEST_FUNCTION(GetFileReadRequestFailure), GUEST_FUNCTION(GetFileReadRequestLength),
  };
  return functions;
}

std::span<GuestGlobalBase* const> FileReadRequestGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gFileReadHold};
  return globals;
}

}  // namespace korvend::soundengine
