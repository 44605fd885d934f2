/*
 * Reads sound data from files in the background through source records taken from two block pools.
 * Opening a record resolves a name or registry entry number to a file, an offset and a pair of
 * sizes, and picks the worker that will serve it. A read starts the file request embedded in the
 * record and queues the record's work item, which StepSourceRecord advances until the request
 * settles and the completion callback runs. The record's atomic state ties these together: open
 * and read are refused while it is kSourceReading. An operation lock keeps open, read, cancel and
 * size queries apart, and a separate step lock keeps two workers from stepping one record.
 */
#include "soundengine/files/source_record.h"

#include "generated/default/guest_atomic.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/core/object_words.h"
#include "soundengine/core/worker_set.h"
#include "soundengine/files/file_calls.h"
#include "soundengine/files/file_texts.h"
#include "soundengine/files/path_text.h"
#include "soundengine/files/registry.h"
#include "soundengine/files/registry_lookup.h"
#include "soundengine/setup/block_pool.h"
#include "soundengine/setup/memory_hooks.h"
#include "streamplayer/object_words.h"

#include <chrono>
#include <cstring>
#include <limits>

namespace korvend::soundengine {

// A pool address of 0 means that pool was not made. name_length becomes the name capacity of each
// record created afterwards.
GuestGlobal<SourcePoolState> gSourcePools{"gSourcePools"};
GuestGlobal<SourceHook> gSourceHook{"gSourceHook"};
GuestGlobal<SourceRetrySwitches> gSourceRetrySwitches{"gSourceRetrySwitches"};

namespace {

// ReadSourceRecord refuses lengths and capacities above this because StartSourceRead narrows both
// to 32 bits for the file request.
constexpr int64_t kLargestLength = std::numeric_limits<int32_t>::max();
constexpr uint32_t kDestroyPollMs = 10;
constexpr uint32_t kBusyStepSleepMs = 1;
// A failure value that makes RetrySourceRead try again even when the matching retry switch is off.
constexpr int32_t kFailureValueRetry = -2;
constexpr auto kStuckLogInterval = std::chrono::seconds(1);

// Source hook events.
constexpr uint32_t kHookReadKeepsFile = 1;
constexpr uint32_t kHookReadStarts = 2;
constexpr uint32_t kHookReadCloses = 3;
constexpr uint32_t kHookFirstRequestEvent = 4;  // request events 1..6 become 4..9

SourceRecord& Source(uint32_t record) { return *GuestRecord<SourceRecord>(record); }

uint32_t Field(uint32_t record, size_t offset) { return record + static_cast<uint32_t>(offset); }

// Atomic because the state is shared between the calling threads and the workers that step the
// record.
uint32_t StateOf(uint32_t record) { return AtomicLoad(Source(record).state); }
void SetState(uint32_t record, uint32_t state) { AtomicExchangeWord(Field(record, offsetof(SourceRecord, state)), state); }

// The exchange returns the old value, so 0 means the lock was free and is now held. It does not
// wait and does not nest: a second attempt by the holder fails too.
bool TryLock(uint32_t word) { return AtomicExchangeWord(word, 1u) == 0u; }
void Unlock(uint32_t word) { AtomicExchangeWord(word, 0u); }
uint32_t OperationLock(uint32_t record) { return Field(record, offsetof(SourceRecord, operation_lock)); }
uint32_t StepLock(uint32_t record) { return Field(record, offsetof(SourceRecord, step_lock)); }
uint32_t WorkItem(uint32_t record) { return Field(record, offsetof(SourceRecord, work_item)); }

// A count of 0 costs no bytes at all. CalcSourcePoolsSize and InitPools both add up these values,
// so a buffer sized by the first passes the check in the second.
int32_t PoolSize(int32_t name_length, int32_t count) {
  return count != 0 ? static_cast<int32_t>(CalcBlockPoolSize(SourceRecordSize(name_length), count)) : 0;
}

// Does nothing without a hook, and drops the hook's return value. The hook gets the entry number
// and copied path as set by the last open.
void CallHook(uint32_t record, uint32_t event, int64_t length, int64_t offset) {
  const SourceHook& hook = *gSourceHook;
  if (hook.hook == 0u) return;
  const SourceRecord& s = Source(record);
  CallGuest<uint32_t>(uint32_t{hook.hook}, uint32_t{hook.context}, static_cast<uint32_t>(int32_t{s.priority}), event,
                      int32_t{s.entry_number}, uint32_t{s.path_copy}, length, offset, record);
}

// ReadSourceRecord calls this with no lock held, but StepSourceRecord still holds the step lock. A
// callback run from a step must therefore not destroy the record, since DestroySourceRecord waits
// for that same lock.
void CallCompletion(uint32_t record) {
  const SourceRecord& s = Source(record);
  if (s.callback != 0u) CallGuest<uint32_t>(uint32_t{s.callback}, uint32_t{s.callback_context}, record);
}

int32_t InitPools(SourcePoolParams params, uint32_t buffer, int32_t size) {
  const int32_t needed = PoolSize(params.name_length, params.first_count) + PoolSize(params.name_length, params.second_count);
  if (size < needed) {
    ReportErrorCode(kTextSourcePoolsTooSmall, kEngineErrorMemory);
    return kEngineErrorState;
  }
  // Reached with 0 only when both pools are empty, which counts as success and leaves both pool
  // addresses alone.
  if (size == 0) return 0;
  SourcePoolState& pools = *gSourcePools;
  std::memset(GuestRecord<uint8_t>(buffer), 0, static_cast<size_t>(size));
  const int32_t record_size = SourceRecordSize(params.name_length);
  // The buffer is split front to back: the first pool starts at its beginning and the second
  // directly after the first pool's calculated size, taking whatever is left.
  uint32_t at = buffer;
  if (params.first_count > 0) {
    pools.first_pool = InitBlockPool(record_size, params.first_count, at, static_cast<uint32_t>(size));
    if (pools.first_pool == 0u) return kEngineErrorState;
    at += static_cast<uint32_t>(PoolSize(params.name_length, params.first_count));
  }
  if (params.second_count > 0) {
    pools.second_pool = InitBlockPool(record_size, params.second_count, at, buffer + static_cast<uint32_t>(size) - at);
    if (pools.second_pool == 0u) return kEngineErrorState;
  }
  pools.name_length = params.name_length;
  return 0;
}

// Copies a resolved location into the record. A location with an open base file sets file_given,
// which keeps reads and DestroySourceRecord from closing a file that belongs to someone else.
void TakeSourceLocation(SourceRecord& s, const SourceLocation& l) {
  s.start_offset = static_cast<int64_t>(uint64_t{l.offset});
  s.file_path = l.path_text;
  s.base_file = l.base;
  s.holder_id = l.holder_id;
  s.owner_word = l.tail[0];
  s.data_size = static_cast<int64_t>(uint64_t{l.extracted_size});
  s.stored_size = static_cast<int64_t>(uint64_t{l.stored_size});
  s.file_given = l.base != 0u ? 1 : 0;
}

// Resolves the reference under the record's registry node: an entry number
// must be found; a name not found falls back to the path (the joined or
// copied name in the name storage).
bool BindRegistryReference(uint32_t record, uint32_t path) {
  SourceRecord& s = Source(record);
  // One scratch block holds three things in a row: the 64-byte location, the found flag at byte 64
  // and two words of node info at byte 68, 76 bytes in all.
  GuestStackScratch scratch(sizeof(SourceLocation) + 12);
  const uint32_t location = scratch.address();
  const uint32_t found = location + sizeof(SourceLocation);
  const uint32_t info = found + 4;
  *GuestRecord<be_u32>(found) = 0u;
  // Any negative entry number means lookup by name. The found flag was cleared above and alone
  // decides the outcome; the resolvers' return values are not used.
  if (s.entry_number < 0) {
    // The record's own name storage is the output path, the same buffer BindSourceRecord copied
    // the name into.
    ResolveSourcePath(s.registry_node, path, location, s.name_storage,
                      static_cast<uint32_t>(int32_t{s.name_capacity}), found);
    GetRegistryNodeInfo(s.registry_node, info);
    if (*GuestRecord<be_u32>(found) != 0u) {
      TakeSourceLocation(s, *GuestRecord<SourceLocation>(location));
      return true;
    }
    // A miss is expected under a directory node whose second info word is 0, so the warning is
    // left out there. The source falls back to the path either way.
    const auto* words = GuestRecord<be_u32>(info);
    if (words[0] != kRegistryNodeKindDirectory || words[1] != 0u)
      ReportEngineErrorWithValue(kReportWarning, kTextSourceNotResolved.address(), path);
    s.file_path = s.path_copy;
    return true;
  }
  ResolveSourceByIndex(s.registry_node, static_cast<uint32_t>(int32_t{s.entry_number}), location, found);
  if (*GuestRecord<be_u32>(found) == 0u) {
    ReportEngineErrorWithValue(kReportError, kTextSourceEntryNotFound.address(),
                               static_cast<uint32_t>(int32_t{s.entry_number}));
    return false;
  }
  TakeSourceLocation(s, *GuestRecord<SourceLocation>(location));
  return true;
}

// Resets the record and points it at a new source. Callers hold the operation lock. A failure
// after the reset leaves the record in kSourceFailed, while a refusal because of a running read
// changes nothing.
int32_t BindSourceRecord(uint32_t record, uint32_t registry_node, uint32_t path, int32_t entry_number,
                         uint32_t base_file) {
  SourceRecord& s = Source(record);
  if (StateOf(record) == kSourceReading) return ReportStateError(kTextSourceReading);
  s.registry_node = registry_node;
  s.worker = 0u;
  s.decompression_worker = 0u;
  s.worker_index = 0;
  s.file_functions = 0u;
  s.holder_id = 0u;
  s.path_copy = CopyPathWithBackslashes(s.name_storage, static_cast<uint32_t>(int32_t{s.name_capacity}), path);
  s.entry_number = entry_number;
  s.base_file = base_file;
  // -1 marks a size as unknown. With both sizes at -1 they compare equal, so StartSourceRead
  // treats a plain path as uncompressed, and the negative data_size also turns off its clamping.
  s.stored_size = -1;
  s.start_offset = 0;
  s.file_path = 0u;
  s.data_size = -1;
  s.owner_word = 0u;
  SetState(record, kSourceIdle);
  s.cancelled = 0;
  // Stays 0 even when the caller passes a base_file; only a registry location with a base sets it.
  s.file_given = 0;
  bool bound = true;
  if (registry_node != 0u) {
    bound = BindRegistryReference(record, path);
  } else {
    s.file_path = s.path_copy;
  }
  if (bound && s.file_path == 0u) {
    ReportStateError(kTextSourceNoPath);
    bound = false;
  }
  if (bound) {
    // Writes the worker index and the file functions through their guest addresses. The index is
    // checked below before it is used to fetch a worker.
    SelectFileFunctions(s.file_path, Field(record, offsetof(SourceRecord, worker_index)),
                        Field(record, offsetof(SourceRecord, file_functions)));
    if (s.worker_index >= 0 && s.worker_index < kSharedWorkerCount) {
      s.worker = GetSetWorker(s.worker_index);
      s.decompression_worker = GetExtraWorkerEntry(0);
      return 0;
    }
  }
  SetState(record, kSourceFailed);
  return kEngineErrorState;
}

// Waits out a running step and any queued read, cancelling it.
void WaitUntilNotReading(uint32_t record) {
  auto next_log = std::chrono::steady_clock::now() + kStuckLogInterval;
  auto log_if_due = [&](const char* what) {
    if (std::chrono::steady_clock::now() < next_log) return;
    VELA_LOG("sound", spdlog::level::warn, "sound file source 0x{:08X} still waits for {}", record, what);
    next_log += kStuckLogInterval;
  };
  // The cancel is repeated on each pass because it can be refused while another thread holds the
  // operation lock. The workers are woken so that one of them steps the item and moves the state
  // on; the cancel alone does not end the read.
  while (StateOf(record) == kSourceReading) {
    CancelSourceRecord(record);
    WakeWorkerSet();
    WakeExtraWorker();
    SleepForMilliseconds(kDestroyPollMs);
    log_if_due("its read to end");
  }
  // The state changes before the step finishes, with the completion callback still to run. Waiting
  // for the step lock as well keeps the record from being freed under a worker.
  while (AtomicLoad(Source(record).step_lock) != 0u) {
    SleepForMilliseconds(kDestroyPollMs);
    log_if_due("its step to end");
  }
}

}  // namespace

// The name follows the header and is rounded up to a multiple of 8, which keeps the record size
// aligned: a name length of 260 takes 264 bytes, and 264 stays 264.
int32_t SourceRecordSize(int32_t name_length) {
  return static_cast<int32_t>(kSourceRecordHeader) + ((name_length + 7) & ~7);
}

int32_t CalcSourcePoolsSize(SourcePoolParams params, uint32_t size_out) {
  if (params.first_count < 0 || params.second_count < 0 || params.name_length < 0 || size_out == 0u) {
    return ReportErrorCode(kTextSourcePoolsArgument, kEngineErrorArgument);
  }
  *GuestRecord<be_i32>(size_out) =
      PoolSize(params.name_length, params.first_count) + PoolSize(params.name_length, params.second_count);
  return 0;
}

int32_t InitSourcePools(SourcePoolParams params, uint32_t buffer, int32_t size) {
  if (params.first_count < 0 || params.second_count < 0) {
    return ReportErrorCode(kTextSourcePoolsArgument, kEngineErrorArgument);
  }
  if (gSourcePools->initialised != 0u) return ReportStateError(kTextSourcePoolsInitialised);
  // Set before the pools are made because ShutdownSourcePools refuses to run without it, and it is
  // what cleans up when only the first pool could be created.
  gSourcePools->initialised = 1u;
  const int32_t result = InitPools(params, buffer, size);
  if (result != 0) ShutdownSourcePools();
  return result;
}

int32_t ShutdownSourcePools() {
  SourcePoolState& pools = *gSourcePools;
  if (pools.initialised == 0u) return ReportStateError(kTextSourcePoolsNotInitialised);
  pools.name_length = 0;
  // Pools go in the reverse order of their creation. A pool that was never made is skipped, so
  // this also serves a half-finished initialisation.
  for (be_u32* pool : {&pools.second_pool, &pools.first_pool}) {
    if (*pool != 0u) DestroyBlockPool(*pool);
    *pool = 0u;
  }
  pools.initialised = 0u;
  return 0;
}

// Selector 0 takes the first pool and any other value the second. An exhausted or absent pool
// fails without trying the other, and record_out then holds 0.
int32_t CreateSourceRecord(uint32_t record_out, int32_t pool_selector) {
  const SourcePoolState& pools = *gSourcePools;
  if (pools.initialised == 0u) return ReportStateError(kTextSourcePoolsNotInitialised);
  if (record_out == 0u) return ReportErrorCode(kTextSourceArgument, kEngineErrorArgument);
  *GuestRecord<be_u32>(record_out) = 0u;
  const uint32_t pool = pool_selector == 0 ? uint32_t{pools.first_pool} : uint32_t{pools.second_pool};
  const uint32_t record = pool != 0u ? AllocPoolBlock(pool) : 0u;
  if (record == 0u) return ReportStateError(kTextSourcePoolEmpty);
  SourceRecord& s = Source(record);
  const uint32_t request = Field(record, offsetof(SourceRecord, read_request));
  InitFileReadRequest(request);
  s.request = request;
  s.pool = pool;
  s.name_storage = record + kSourceRecordHeader;
  // By default a read closes its file when done; SetSourceCloseFlag can change this.
  s.close_when_done = 1;
  s.name_capacity = pools.name_length;
  // Request events arrive at ForwardSourceEvent with the record as their context, which is how
  // they reach the source hook.
  SetFileReadRequestCallback(request, GuestAddressOf<&ForwardSourceEvent>(), record);
  *GuestRecord<be_u32>(record_out) = record;
  return 0;
}

// Blocks the calling thread until no worker uses the record, then releases its request and returns
// the block to the pool it came from.
int32_t DestroySourceRecord(uint32_t record) {
  if (record == 0u) return ReportErrorCode(kTextSourceArgument, kEngineErrorArgument);
  WaitUntilNotReading(record);
  SourceRecord& s = Source(record);
  if (s.request != 0u) {
    // True only when the request still holds a file, the registry did not supply it and the record
    // is set to close its files.
    if (s.file_given == 0 && s.close_when_done != 0 && GetWordAtFour(s.request) != 0u) {
      // A read of nothing makes the request close the file it kept.
      s.base_file = GetWordAtFour(s.request);
      // Offset 0 and length 0 pass the checks for compressed sources too. This is an ordinary read
      // to the rest of the code, so the hook and the completion callback can both be called during
      // destruction, and it may need a worker, hence the second wait.
      ReadSourceRecord(record, 0, 0, 0u, 0);
      WaitUntilNotReading(record);
    }
    DestroyFileReadRequest(s.request);
    s.request = 0u;
  }
  FreePoolBlock(s.pool, record);
  return 0;
}

int32_t OpenSourceRecord(uint32_t record, uint32_t registry_node, uint32_t path, int32_t entry_number,
                         uint32_t base_file) {
  if (!TryLock(OperationLock(record))) return ReportErrorCode(kTextSourceBusy, kEngineErrorBusy);
  const int32_t result = BindSourceRecord(record, registry_node, path, entry_number, base_file);
  Unlock(OperationLock(record));
  return result;
}

// Checks the read and starts the request, but does not queue the work item. A result of 0 with the
// state at kSourceReading leaves the queueing to the caller, as ReadSourceRecord does.
int32_t StartSourceRead(uint32_t record, int64_t offset, int64_t length, uint32_t buffer, int64_t capacity) {
  SourceRecord& s = Source(record);
  if (StateOf(record) == kSourceReading) return ReportStateError(kTextSourceReading);
  if (offset < 0 || length < 0 || capacity < 0) {
    ReportErrorCode(kTextSourceNegativeRead, kEngineErrorArgument);
    return kEngineErrorState;
  }
  bool decompress = false;
  uint32_t scratch = 0u;
  // Differing sizes mean compressed data, which can only be read whole from its start. With 600
  // stored bytes for 1000 extracted, a length of 500 or an offset of 100 is refused, while a
  // length of 600 is accepted.
  if (s.stored_size != s.data_size) {
    const GuestGlobalBase* refusal = nullptr;
    if (offset != 0) {
      refusal = &kTextSourceCompressedOffset;
    } else if (length > 0 && length < s.stored_size) {
      refusal = &kTextSourceCompressedLength;
    } else if (capacity > 0 && capacity < s.stored_size) {
      refusal = &kTextSourceCompressedCapacity;
    }
    if (refusal != nullptr) {
      ReportEngineError(kReportError, refusal->address());
      SetState(record, kSourceFailed);
      return kEngineErrorState;
    }
    // A zero length or capacity passes the checks above and needs no decompression, so neither the
    // scratch entry nor the decompression worker is required.
    decompress = length != 0 && capacity != 0;
    if (decompress) scratch = GetAuxiliaryEntry(0);
  }
  if (s.worker == 0u || (decompress && s.decompression_worker == 0u)) {
    ReportEngineError(kReportError, kTextSourceNoWorker.address());
    SetState(record, kSourceFailed);
    return kEngineErrorState;
  }
  // Cuts the read at the end of the entry so that it does not run into what follows in a shared
  // file: with a data size of 1000, offset 900 and length 200 become length 100.
  if (s.no_clamp == 0 && s.data_size >= 0 && offset + length > s.data_size) length = s.data_size - offset;
  SetState(record, kSourceIdle);
  s.cancelled = 0;
  // A file supplied by the registry is never closed here, whatever the record's flag says.
  const uint8_t close = s.file_given != 0 ? uint8_t{0} : s.close_when_done;
  // Through ReadSourceRecord this runs under the operation lock, so a hook that opens, reads or
  // cancels the same record gets the busy error.
  CallHook(record, length > 0 ? kHookReadStarts : (close != 0 ? kHookReadCloses : kHookReadKeepsFile), length, offset);
  FileReadStart start{};
  start.file_functions = s.file_functions;
  start.file = s.base_file;
  start.close_when_done = close;
  start.owner_word = s.owner_word;
  start.compressed = decompress ? 1 : 0;
  start.scratch = scratch;
  start.path = s.file_path;
  start.check_existence = s.check_existence;
  // The caller's offset is relative to the entry; the request needs the position in the containing
  // file.
  start.start_offset = s.start_offset + offset;
  start.requested = static_cast<int32_t>(length);
  start.buffer = buffer;
  start.capacity = static_cast<int32_t>(capacity);
  if (const int32_t result = StartFileReadRequest(s.request, start); result != 0) {
    SetState(record, kSourceFailed);
    return result;
  }
  // The request can finish without a worker. The file it holds is then taken over at once, and
  // ReadSourceRecord runs the completion callback on the calling thread.
  if (GetWordAtTwelve(s.request) == kRequestDone) {
    s.base_file = GetWordAtFour(s.request);
    SetState(record, kSourceDone);
  } else {
    // Prepared before the state becomes kSourceReading, since that state is what makes
    // ReadSourceRecord queue the item.
    InitEngineWorkItem(WorkItem(record), s.priority, GuestAddressOf<&StepSourceRecord>(), record);
    SetState(record, kSourceReading);
  }
  return 0;
}

// A range or busy refusal returns without calling the completion callback. A start that fails and
// leaves the record in kSourceFailed does call it.
int32_t ReadSourceRecord(uint32_t record, int64_t offset, int64_t length, uint32_t buffer, int64_t capacity) {
  if (length > kLargestLength || capacity > kLargestLength) {
    ReportEngineError(kReportError, kTextSourceReadRange.address());
    return kEngineErrorArgument;
  }
  if (!TryLock(OperationLock(record))) return ReportErrorCode(kTextSourceBusy, kEngineErrorBusy);
  const int32_t result = StartSourceRead(record, offset, length, buffer, capacity);
  // Released before queueing or completing, so the completion callback can start the next read on
  // this record without finding it busy.
  Unlock(OperationLock(record));
  if (StateOf(record) == kSourceReading) {
    QueueWorkerItem(Source(record).worker, WorkItem(record));
  } else {
    CallCompletion(record);
  }
  return result;
}

int32_t ReadSourceRecordChecked(uint32_t record, int64_t offset, int64_t length, uint32_t buffer, int64_t capacity) {
  if (record == 0u) return ReportErrorCode(kTextSourceArgument, kEngineErrorArgument);
  return ReadSourceRecord(record, offset, length, buffer, capacity);
}

// Opens by name only, with no base file. If the open fails nothing is read and the completion
// callback is not called.
int32_t OpenAndReadSourceRecord(uint32_t record, uint32_t registry_node, uint32_t path, int64_t offset, int64_t length,
                                uint32_t buffer, int64_t capacity) {
  if (record == 0u) return ReportErrorCode(kTextSourceArgument, kEngineErrorArgument);
  const int32_t result = OpenSourceRecord(record, registry_node, path, -1, 0u);
  return result != 0 ? result : ReadSourceRecord(record, offset, length, buffer, capacity);
}

// The work item's function. It advances the request one step and tells the worker whether to drop
// the item, queue it again or run it next. An item that finds the record no longer reading is
// dropped.
uint32_t StepSourceRecord(uint32_t record) {
  if (StateOf(record) != kSourceReading) return kWorkDone;
  // Another worker can pick the item up while the step that queued it is still finishing, because
  // the item is handed over before the lock is released. The short sleep keeps this from spinning.
  if (!TryLock(StepLock(record))) {
    SleepForMilliseconds(kBusyStepSleepMs);
    return kWorkQueueAgain;
  }
  SourceRecord& s = Source(record);
  StepFileReadRequest(s.request);
  uint32_t result = kWorkDone;
  const uint32_t state = GetWordAtTwelve(s.request);
  switch (state) {
    case kRequestOpening:
    case kRequestFinishing: result = kWorkQueueAgain; break;
    case kRequestReading:
      result = streamplayer::GetWordAtSixteen(s.request) == 1u ? kWorkRunNext : kWorkQueueAgain;
      break;
    case kRequestRejected:
    // The item moves to the decompression worker by hand, so the result stays kWorkDone and the
    // current worker lets go of it. The record remains in kSourceReading.
    case kRequestDecompressing: QueueWorkerItem(s.decompression_worker, WorkItem(record)); break;
    case kRequestDone:
    case kRequestIdle:
      s.base_file = GetWordAtFour(s.request);
      // The state is final before the callback runs, so the callback sees the outcome and can
      // start another read, which kSourceReading would refuse.
      SetState(record, state == kRequestDone ? kSourceDone : kSourceIdle);
      CallCompletion(record);
      break;
    default:
      // States not listed above are reported and then handled as failures, retry included.
      if (state != kRequestFailed) ReportEngineError(kReportError, kTextSourceBadRequestState.address());
      if (RetrySourceRead(record) != 0u) {
        SetState(record, kSourceReading);
        // Goes back to the record's main worker, as this step may have run on the decompression
        // worker.
        QueueWorkerItem(s.worker, WorkItem(record));
      } else {
        s.base_file = GetWordAtFour(s.request);
        SetState(record, kSourceFailed);
        CallCompletion(record);
      }
      break;
  }
  Unlock(StepLock(record));
  return result;
}

// Restarts a failed request and returns 1, or returns 0 to let the failure stand. Only open and
// read failures qualify, each with its own switch. Attempts are not counted here, so with a switch
// on the read repeats for as long as it fails that way.
uint32_t RetrySourceRead(uint32_t record) {
  SourceRecord& s = Source(record);
  GuestStackScratch failure(8);
  GetFileReadRequestFailure(s.request, failure.address(), failure.address() + 4);
  const uint32_t code = *GuestRecord<be_u32>(failure.address());
  const int32_t value = *GuestRecord<be_i32>(failure.address() + 4);
  const SourceRetrySwitches& switches = *gSourceRetrySwitches;
  bool retry = false;
  if (code == kRequestOpenFailed) retry = switches.open_failure != 0u || value == kFailureValueRetry;
  if (code == kRequestReadFailed) retry = switches.read_failure != 0u || value == kFailureValueRetry;
  if (!retry) return 0u;
  RestartFileReadRequest(s.request, s.file_path, s.base_file);
  // Sleeps on the worker's thread with the step lock held, so other items of that worker wait as
  // well.
  SleepForMilliseconds(*kSourceRetryDelay);
  return 1u;
}

// For a running read this only asks the request to stop; the state stays kSourceReading until a
// worker steps it. Otherwise the record goes straight to kSourceIdle, which discards a done or
// failed outcome.
int32_t CancelSourceRecord(uint32_t record) {
  if (record == 0u) return ReportErrorCode(kTextSourceArgument, kEngineErrorArgument);
  if (!TryLock(OperationLock(record))) return ReportErrorCode(kTextSourceBusy, kEngineErrorBusy);
  if (StateOf(record) == kSourceReading) {
    CancelFileReadRequest(Source(record).request);
    Source(record).cancelled = 1;
  } else {
    SetState(record, kSourceIdle);
  }
  Unlock(OperationLock(record));
  return 0;
}

int32_t GetSourceState(uint32_t record, uint32_t state_out) {
  if (record == 0u || state_out == 0u) return ReportErrorCode(kTextSourceArgument, kEngineErrorArgument);
  uint32_t state = StateOf(record);
  // A cancelled read may still end as done or failed, and callers are shown idle instead. The mark
  // lasts until the next read starts or the record is opened again.
  if ((state == kSourceDone || state == kSourceFailed) && Source(record).cancelled != 0) state = kSourceIdle;
  *GuestRecord<be_u32>(state_out) = state;
  return 0;
}

// An idle record gives 0 rather than the request's length. A null length_out is accepted and
// simply receives nothing, unlike in GetSourceLength64.
int32_t GetSourceLength(uint32_t record, uint32_t length_out) {
  if (record == 0u) return ReportErrorCode(kTextSourceArgument, kEngineErrorArgument);
  if (length_out != 0u) {
    *GuestRecord<be_i32>(length_out) =
        StateOf(record) != kSourceIdle ? GetFileReadRequestLength(Source(record).request) : 0;
  }
  return 0;
}

int32_t GetSourceLength64(uint32_t record, uint32_t length_out) {
  if (record == 0u || length_out == 0u) return ReportErrorCode(kTextSourceArgument, kEngineErrorArgument);
  *GuestRecord<be_i64>(length_out) =
      StateOf(record) != kSourceIdle ? int64_t{GetFileReadRequestLength(Source(record).request)} : 0;
  return 0;
}

int32_t GetSourceFile(uint32_t record, uint32_t file_out) {
  if (record == 0u) return ReportErrorCode(kTextSourceArgument, kEngineErrorArgument);
  // Taken from the request itself, because base_file is only brought up to date when a read
  // settles.
  if (file_out != 0u) *GuestRecord<be_u32>(file_out) = GetWordAtFour(Source(record).request);
  return 0;
}

// Gives the stored size, which for compressed data differs from the extracted one. Without a known
// size it asks the open file, so a source opened by path with no file open yet yields -1 and an
// error.
int32_t GetSourceFileSize(uint32_t record, uint32_t size_out) {
  if (record == 0u || size_out == 0u) return ReportErrorCode(kTextSourceArgument, kEngineErrorArgument);
  // Keeps an open or a new read from changing the sizes, file and file functions while they are
  // used here.
  if (!TryLock(OperationLock(record))) return ReportErrorCode(kTextSourceBusy, kEngineErrorBusy);
  const SourceRecord& s = Source(record);
  int32_t result = 0;
  if (s.stored_size > 0) {
    *GuestRecord<be_i64>(size_out) = s.stored_size;
  } else if (s.file_functions != 0u && s.base_file != 0u) {
    GuestStackScratch size(8);
    if (CallGetSize(s.file_functions, s.base_file, size.address()) == 0 && *size.as<be_i64>() >= 0) {
      *GuestRecord<be_i64>(size_out) = *size.as<be_i64>();
    } else {
      result = kEngineErrorState;
    }
  } else {
    *GuestRecord<be_i64>(size_out) = -1;
    result = kEngineErrorState;
  }
  Unlock(OperationLock(record));
  return result;
}

// Looked at when a read starts and on destruction, so a change during a running read does not
// affect that read.
int32_t SetSourceCloseFlag(uint32_t record, uint32_t flag) {
  if (record == 0u) return ReportErrorCode(kTextSourceArgument, kEngineErrorArgument);
  Source(record).close_when_done = static_cast<uint8_t>(flag);
  return 0;
}

uint32_t ForwardSourceEvent(uint32_t record, uint32_t /*request*/, uint32_t event, uint32_t /*path*/, int64_t position,
                            int32_t count) {
  if (gSourceHook->hook == 0u) return 0u;
  const bool known = event >= kEventOpenBegins && event <= kEventCloseEnded;
  // The first request event becomes 4 and the following ones count on to 9; an unknown event
  // reaches the hook as 0.
  const uint32_t mapped = known ? event - kEventOpenBegins + kHookFirstRequestEvent : 0u;
  // The read position counts from the start of the file and is turned into one within the entry:
  // with the entry at 4096, position 5120 becomes 1024. Other events pass their position
  // unchanged.
  if (event == kEventReadEnded) position -= Source(record).start_offset;
  CallHook(record, mapped, count, position);
  return 0u;
}

std::span<const GuestFunctionDef> SourceRecordGuestFunctions() {
  // Static because the returned span only points at the table, which has to outlive the call.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(SourceRecordSize),     GUEST_FUNCTION(ShutdownSourcePools),
      GUEST_FUNCTION(CreateSourceRecord),   GUEST_FUNCTION(DestroySourceRecord),
      GUEST_FUNCTION(OpenSourceRecord),     GUEST_FUNCTION(ReadSourceRecord),
      GUEST_FUNCTION(ReadSourceRecordChecked), GUEST_FUNCTION(StartSourceRead),
      GUEST_FUNCTION(OpenAndReadSourceRecord), GUEST_FUNCTION(StepSourceRecord),
      GUEST_FUNCTION(RetrySourceRead),      GUEST_FUNCTION(CancelSourceRecord),
      GUEST_FUNCTION(GetSourceState),       GUEST_FUNCTION(GetSourceLength),
      GUEST_FUNCTION(GetSourceLength64),    GUEST_FUNCTION(GetSourceFile),
      GUEST_FUNCTION(GetSourceFileSize),    GUEST_FUNCTION(SetSourceCloseFlag),
      GUEST_FUNCTION(ForwardSourceEvent),
  };
  return functions;
}

std::span<GuestGlobalBase* const> SourceRecordGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gSourcePools, &gSourceHook, &gSourceRetrySwitches};
  return globals;
}

}  // namespace korvend::soundengine
