/*
 * Drives one file write request to its end on a shared worker. A start checks its arguments, picks
 * the worker by the path's device, starts the request and queues the transfer as a work item. The
 * worker then calls the step function until the request ends, which settles the state and calls
 * the owner back. Callers and worker meet at the state word, which is read and written atomically;
 * the locks are only tried, so nobody waits on them.
 */
#include "soundengine/files/write_transfer.h"

#include "generated/default/guest_atomic.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/object_words.h"
#include "soundengine/core/worker_set.h"
#include "soundengine/files/file_calls.h"
#include "soundengine/files/file_texts.h"
#include "soundengine/files/file_write_request.h"
#include "soundengine/setup/memory_hooks.h"

namespace korvend::soundengine {
namespace {

FileWriteTransfer& Transfer(uint32_t transfer) { return *GuestRecord<FileWriteTransfer>(transfer); }

uint32_t Word(uint32_t transfer, size_t offset) { return transfer + static_cast<uint32_t>(offset); }

// The exchange stores 1 and returns the old word: 0 means the lock was free and is now held, 1
// that another holder keeps it. Unlock does not check who holds the word, so call it only after a
// TryLock that succeeded.
bool TryLock(uint32_t word) { return AtomicExchangeWord(word, 1u) == 0u; }
void Unlock(uint32_t word) { AtomicExchangeWord(word, 0u); }

int32_t NoTransfer() {
  ReportEngineErrorByCode(kReportError, kTextWriteTransferArgument.address(), kEngineErrorArgument);
  return kEngineErrorArgument;
}

int32_t Locked() {
  ReportEngineErrorByCode(kReportError, kTextWriteTransferLocked.address(), kEngineErrorBusy);
  return kEngineErrorBusy;
}

uint32_t StateOf(uint32_t transfer) { return AtomicLoad(Transfer(transfer).state); }
void SetState(uint32_t transfer, uint32_t state) { AtomicExchangeWord(Word(transfer, offsetof(FileWriteTransfer, state)), state); }

// StartFileWriteTransfer calls this after releasing its lock, so a callback that cancels or starts
// again is not refused because of the very call it came from.
void CallCompletion(uint32_t transfer) {
  const FileWriteTransfer& t = Transfer(transfer);
  if (t.callback != 0u) CallGuest<uint32_t>(uint32_t{t.callback}, uint32_t{t.callback_context}, transfer);
}

// Runs under the operation lock. An active transfer or a negative argument is refused before the
// state is touched; later failures leave it idle or failed.
int32_t SetUp(uint32_t transfer, int64_t start_offset, int64_t total, uint32_t buffer, int64_t capacity) {
  FileWriteTransfer& t = Transfer(transfer);
  if (StateOf(transfer) == kTransferActive) {
    ReportEngineError(kReportError, kTextWriteTransferBusy.address());
    return kEngineErrorState;
  }
  if (start_offset < 0 || total < 0 || capacity < 0) {
    ReportEngineErrorByCode(kReportError, kTextWriteTransferArgument.address(), kEngineErrorArgument);
    return kEngineErrorState;
  }
  // Drops the previous outcome, so a request that refuses to start below leaves the transfer idle,
  // not done or failed from the last run.
  SetState(transfer, kTransferIdle);
  t.cancelled = 0;
  SelectFileFunctions(t.path, Word(transfer, offsetof(FileWriteTransfer, device_index)),
                      Word(transfer, offsetof(FileWriteTransfer, file_functions)));
  // The index comes from the path, so it has to be range-checked before it selects a worker.
  if (t.device_index < 0 || t.device_index >= kSharedWorkerCount) {
    ReportEngineErrorWithValue(kReportError, kTextWriteTransferDevice.address(), static_cast<uint32_t>(int32_t{t.device_index}));
    SetState(transfer, kTransferFailed);
    return kEngineErrorState;
  }
  t.worker = GetSetWorker(t.device_index);
  FileWriteStart start{};
  start.file_functions = t.file_functions;
  start.file = t.file;
  start.flush_when_done = t.flush_when_done;
  start.close_when_done = t.close_when_done;
  start.path = t.path;
  start.must_exist = t.must_exist;
  start.start_offset = start_offset;
  start.total = total;
  start.buffer = buffer;
  start.capacity = capacity;
  if (const int32_t result = StartFileWriteRequest(t.write_request, start); result != 0) return result;
  // The state must be active before the caller queues the item: a step that finds another state
  // returns kWorkDone without advancing the request.
  InitEngineWorkItem(transfer, t.priority, GuestAddressOf<&RunTransferStep>(), transfer);
  SetState(transfer, kTransferActive);
  return 0;
}

}  // namespace

int32_t StartFileWriteTransfer(uint32_t transfer, int64_t start_offset, int64_t total, uint32_t buffer,
                               int64_t capacity) {
  if (transfer == 0u) return NoTransfer();
  const uint32_t lock = Word(transfer, offsetof(FileWriteTransfer, operation_lock));
  if (!TryLock(lock)) return Locked();
  const bool was_active = StateOf(transfer) == kTransferActive;
  const int32_t result = SetUp(transfer, start_offset, total, buffer, capacity);
  const uint32_t state = StateOf(transfer);
  Unlock(lock);
  if (state == kTransferActive) {
    // A start refused because the transfer is already running also arrives here with an active
    // state; its item must not be queued a second time.
    if (!was_active) QueueWorkerItem(Transfer(transfer).worker, transfer);
  } else {
    // A failed start is also announced through the callback, if there is one, before the error is
    // returned.
    CallCompletion(transfer);
  }
  return result;
}

// Advances the request by one step and turns its state into an answer for the worker. Opening,
// flushing and closing ask for another turn; idle, done and failed end the item and are copied to
// the transfer's state.
uint32_t RunTransferStep(uint32_t transfer) {
  if (StateOf(transfer) != kTransferActive) return kWorkDone;
  const uint32_t lock = Word(transfer, offsetof(FileWriteTransfer, step_lock));
  if (!TryLock(lock)) return kWorkQueueAgain;
  FileWriteTransfer& t = Transfer(transfer);
  StepFileWriteRequest(t.write_request);
  uint32_t result = kWorkDone;
  switch (GetWordAtEight(t.write_request)) {
    case kWriteIdle: SetState(transfer, kTransferIdle); break;
    case kWriteOpening:
    case kWriteFlushing:
    case kWriteClosing: result = kWorkQueueAgain; break;
    case kWriteWriting: result = GetWordAtTwelve(t.write_request) == 1u ? kWorkRunNext : kWorkQueueAgain; break;
    case kWriteDone: SetState(transfer, kTransferDone); break;
    case kWriteFailed: SetState(transfer, kTransferFailed); break;
    // An unknown request state counts as a failure, so the item ends and the owner is still called
    // back.
    default:
      ReportEngineError(kReportError, kTextWriteTransferBadState.address());
      SetState(transfer, kTransferFailed);
      break;
  }
  if (result == kWorkDone) t.file = GetWordAtFour(t.write_request);
  Unlock(lock);
  if (StateOf(transfer) != kTransferActive) CallCompletion(transfer);
  return result;
}

// An active transfer only gets the request's cancel and a mark here; it stays active until a step
// sees the request end. In other states the old outcome is cleared to idle at once.
int32_t CancelFileWriteTransfer(uint32_t transfer) {
  if (transfer == 0u) return NoTransfer();
  const uint32_t lock = Word(transfer, offsetof(FileWriteTransfer, operation_lock));
  if (!TryLock(lock)) return Locked();
  if (StateOf(transfer) == kTransferActive) {
    CancelFileWriteRequest(Transfer(transfer).write_request);
    Transfer(transfer).cancelled = 1;
  } else {
    SetState(transfer, kTransferIdle);
  }
  Unlock(lock);
  return 0;
}

int32_t GetTransferState(uint32_t transfer, uint32_t state_out) {
  if (transfer == 0u) return NoTransfer();
  uint32_t state = StateOf(transfer);
  // A cancelled transfer reads as idle once it is over: state 3 with the mark set gives 0. The
  // stored state stays 3, and the next accepted start clears the mark.
  if ((state == kTransferDone || state == kTransferFailed) && Transfer(transfer).cancelled != 0) state = kTransferIdle;
  *GuestRecord<be_u32>(state_out) = state;
  return 0;
}

// Tests the stored state, so a cancelled transfer that has ended still gives the request's result,
// although GetTransferState calls it idle.
int32_t GetTransferWritten(uint32_t transfer, uint32_t written_out) {
  if (transfer == 0u) return NoTransfer();
  if (written_out != 0u) {
    *GuestRecord<be_i64>(written_out) =
        StateOf(transfer) != kTransferIdle ? GetFileWriteResult(Transfer(transfer).write_request) : 0;
  }
  return 0;
}

int32_t GetTransferFile(uint32_t transfer, uint32_t file_out) {
  if (transfer == 0u) return NoTransfer();
  if (file_out != 0u) *GuestRecord<be_u32>(file_out) = GetWordAtFour(Transfer(transfer).write_request);
  return 0;
}

// SetUp copies the flag into the request's start values, so set it before starting. Only the low
// byte is kept: 256 is stored as 0.
int32_t SetTransferFlushFlag(uint32_t transfer, uint32_t flag) {
  if (transfer == 0u) return NoTransfer();
  Transfer(transfer).flush_when_done = static_cast<uint8_t>(flag);
  return 0;
}

int32_t SetTransferCloseFlag(uint32_t transfer, uint32_t flag) {
  if (transfer == 0u) return NoTransfer();
  Transfer(transfer).close_when_done = static_cast<uint8_t>(flag);
  return 0;
}

std::span<const GuestFunctionDef> WriteTransferGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(StartFileWriteTransfer), GUEST_FUNCTION(CancelFileWriteTransfer),
      GUEST_FUNCTION(GetTransferState),       GUEST_FUNCTION(GetTransferWritten),
      GUEST_FUNCTION(GetTransferFile),        GUEST_FUNCTION(SetTransferFlushFlag),
      GUEST_FUNCTION(SetTransferCloseFlag),   GUEST_FUNCTION(RunTransferStep),
  };
  return functions;
}

}  // namespace korvend::soundengine
