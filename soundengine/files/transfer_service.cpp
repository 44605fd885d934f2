/*
 * Copies a file from a read source to a write transfer through a ring buffer the caller supplies.
 * Job blocks sit in a pool laid behind the service record, and a pass steps both sides of the
 * running jobs as small state machines: idle, opening, copying, closing, complete. The source
 * pushes read_total ahead and the sink follows with written_total; the gap between them is the
 * data waiting in the ring. In threaded mode a looping worker runs the passes and is woken by an
 * event, while the other modes create no thread and need RunTransferPass called. Stopping a
 * running job just marks it, and later passes cancel, close and free it.
 */
#include "soundengine/files/transfer_service.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_lock.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/core/worker_set.h"
#include "soundengine/files/file_texts.h"
#include "soundengine/files/source_record.h"
#include "soundengine/files/write_transfer.h"
#include "soundengine/setup/block_pool.h"

#include <cstring>

namespace korvend::soundengine {

// Lives in guest memory because InitTransferService hands the guest address of its service word to
// CreateTransferService, which stores the new record there.
GuestGlobal<TransferServiceState> gTransferService{"gTransferService"};

namespace {

constexpr int32_t kLargeJobSize = 192;
constexpr int32_t kSmallJobSize = 120;
// Bytes asked for on top of the job pool. Threaded mode needs what locked mode needs plus the
// event and thread buffers: 108 + 72 + 144 = 324. Enlarging a piece that CreateTransferService
// places before the pool means raising these too.
constexpr uint32_t kThreadedExtras = 324;
constexpr uint32_t kLockedExtras = 108;
constexpr uint32_t kPlainExtras = 36;
constexpr uint32_t kEventBufferSize = 72;
constexpr uint32_t kThreadBufferSize = 144;
constexpr int32_t kServiceThreadPriority = 1;
constexpr int32_t kServiceThreadProcessor = 5;

TransferJob& Job(uint32_t job) { return *GuestRecord<TransferJob>(job); }
TransferService& Service(uint32_t service) { return *GuestRecord<TransferService>(service); }

int32_t JobSize(int32_t mode) { return mode == kTransferServicePlain ? kSmallJobSize : kLargeJobSize; }

uint32_t Extras(int32_t mode) {
  switch (mode) {
    case kTransferServiceThreaded: return kThreadedExtras;
    case kTransferServiceLocked: return kLockedExtras;
    default: return kPlainExtras;
  }
}

int32_t BadArgument() {
  ReportEngineErrorByCode(kReportError, kTextTransferServiceArgument.address(), kEngineErrorArgument);
  return kEngineErrorArgument;
}

// The scratch word starts as idle, so a query that writes nothing reads as idle.
uint32_t SourceStateOf(uint32_t source) {
  GuestStackScratch state(sizeof(be_u32));
  *state.as<be_u32>() = kSourceIdle;
  GetSourceState(source, state.address());
  return *state.as<be_u32>();
}

uint32_t SinkStateOf(uint32_t sink) {
  GuestStackScratch state(sizeof(be_u32));
  *state.as<be_u32>() = kTransferIdle;
  GetTransferState(sink, state.address());
  return *state.as<be_u32>();
}

// Starts from 0, which StopSide takes to mean that the side has no open file.
uint32_t WordOf(uint32_t (*query)(uint32_t, uint32_t), uint32_t object) {
  GuestStackScratch word(sizeof(be_u32));
  *word.as<be_u32>() = 0u;
  query(object, word.address());
  return *word.as<be_u32>();
}

int64_t WideOf(int32_t (*query)(uint32_t, uint32_t), uint32_t object) {
  GuestStackScratch word(sizeof(be_i64));
  *word.as<be_i64>() = 0;
  query(object, word.address());
  return *word.as<be_i64>();
}

uint32_t SourceFile(uint32_t source, uint32_t out) { return static_cast<uint32_t>(GetSourceFile(source, out)); }
uint32_t SinkFile(uint32_t sink, uint32_t out) { return static_cast<uint32_t>(GetTransferFile(sink, out)); }

// The position wraps to 0 and drops any overshoot, so steps must land exactly on the ring's end.
// With a ring of 8192 and steps of 4096 it goes 0, 4096, 0, while the total keeps growing.
void Advance(be_i64& position, be_i64& total, int64_t count, int64_t ring_size) {
  total = total + count;
  position = position + count;
  if (position >= ring_size) position = 0;
}

// What a stop needs of a side: its cancel, its open file, and the close (its
// close flag and a start of nothing). Sources and write transfers share the
// state numbers idle 0, done 2 and failed 3.
struct SideCalls {
  int32_t (*cancel)(uint32_t object);
  uint32_t (*file)(uint32_t object);
  void (*close)(uint32_t object);
};
// StopSide compares the states of both kinds of object with the source constants, so the build has
// to break if the numbers ever part.
static_assert(uint32_t{kSourceIdle} == uint32_t{kTransferIdle} && uint32_t{kSourceDone} == uint32_t{kTransferDone} &&
              uint32_t{kSourceFailed} == uint32_t{kTransferFailed});

const SideCalls kSourceSide{
    &CancelSourceRecord, [](uint32_t source) { return WordOf(&SourceFile, source); },
    [](uint32_t source) {
      SetSourceCloseFlag(source, 1);
      ReadSourceRecordChecked(source, 0, 0, 0u, 0);
    }};
const SideCalls kSinkSide{
    &CancelFileWriteTransfer, [](uint32_t sink) { return WordOf(&SinkFile, sink); },
    [](uint32_t sink) {
      // A stopped sink closes without the flush flag being set here, unlike the normal finish in
      // CopySink.
      SetTransferCloseFlag(sink, 1);
      StartFileWriteTransfer(sink, 0, 0, 0u, 0);
    }};

// Cancels and closes a side back to idle.
uint32_t StopSide(be_u32& side_state, uint32_t object, uint32_t st, const SideCalls& calls) {
  // Takes one step per call. A side that is copying goes to cancelling, then closing, then idle
  // over several passes; a return of 1 feeds the pass's request to run again.
  switch (side_state) {
    case kSideOpening:
    case kSideCopying:
    case kSideFailed:
      calls.cancel(object);
      side_state = kSideCancelling;
      return 1;
    case kSideCancelling:
      // The cancel may still be under way. The file is looked at and closed only once the object
      // itself reports idle.
      if (st != kSourceIdle) return 0;
      if (calls.file(object) != 0u) {
        calls.close(object);
        side_state = kSideClosing;
      } else {
        side_state = kSideIdle;
      }
      return 0;
    case kSideClosing:
      // A failed close counts as the end too; otherwise the side would never reach idle and the
      // job block would never be freed.
      if (st == kSourceDone || st == kSourceFailed) side_state = kSideIdle;
      return 0;
    case kSideComplete: side_state = kSideIdle; return 0;
    default: return 0;
  }
}

void CopySource(TransferJob& job, uint32_t st) {
  // Reads are half a ring each, so one half can fill while the other is being written out.
  const int64_t half = job.ring_size / 2;
  if (st == kSourceDone) {
    // Advances by the length the source reports, not by the half that was asked for, since the
    // last piece can be shorter.
    Advance(job.read_pos, job.read_total, WideOf(&GetSourceLength64, job.source), job.ring_size);
    if (job.read_total < job.total) {
      CancelSourceRecord(job.source);  // ready for the next read
    } else {
      SetSourceCloseFlag(job.source, 1);
      ReadSourceRecordChecked(job.source, 0, 0, 0u, 0);
      job.source_state = kSideClosing;
    }
  }
  // st was taken before the cancel above, so a read that has just finished passes this test and
  // the next one can start in the same pass.
  if (st == kSourceReading) return;
  // Reads only when a whole half is free. With a ring of 8192, read_total 8192 and written_total
  // 4096 leave a gap of 4096, so the next read starts; with written_total still 0 the gap is 8192
  // and the source waits, as reading would overwrite unwritten data.
  if (job.read_total < job.total && job.read_total - job.written_total <= half) {
    ReadSourceRecordChecked(job.source, job.read_total, half, job.ring + static_cast<uint32_t>(job.read_pos), half);
  }
}

void CopySink(TransferJob& job, uint32_t st) {
  if (st == kTransferDone) {
    Advance(job.write_pos, job.written_total, WideOf(&GetTransferWritten, job.sink), job.ring_size);
    if (job.written_total < job.total) {
      CancelFileWriteTransfer(job.sink);  // ready for the next write
    } else {
      SetTransferCloseFlag(job.sink, 1);
      SetTransferFlushFlag(job.sink, 1);
      StartFileWriteTransfer(job.sink, 0, 0, 0u, 0);
      job.sink_state = kSideClosing;
      return;
    }
  }
  if (st == kTransferActive) return;
  // Writes everything waiting as one piece. If the source filled both halves before the sink had
  // opened, the first write covers the whole ring. A count of 0 means the sink has caught up and
  // waits for a later pass.
  const int64_t count = job.read_total - job.written_total;
  if (count > 0) {
    StartFileWriteTransfer(job.sink, job.written_total, count, job.ring + static_cast<uint32_t>(job.write_pos), count);
  }
}

}  // namespace

int32_t CalcTransferServiceSize(TransferJobParams params, uint32_t size_out) {
  if (params.count < 0) return BadArgument();
  // Zero jobs is a valid setup that needs no memory, and the mode is not checked for it.
  if (params.count == 0) {
    *GuestRecord<be_i32>(size_out) = 0;
    return 0;
  }
  // The range test relies on the threaded mode having the lowest number and the plain mode the
  // highest.
  if (params.mode < kTransferServiceThreaded || params.mode > kTransferServicePlain) return BadArgument();
  *GuestRecord<be_i32>(size_out) =
      static_cast<int32_t>(CalcBlockPoolSize(JobSize(params.mode), params.count) + Extras(params.mode));
  return 0;
}

int32_t InitTransferService(TransferJobParams params, uint32_t slice, int32_t size) {
  TransferServiceState& state = *gTransferService;
  if (state.initialised != 0u) {
    ReportEngineError(kReportError, kTextTransferServiceInitialised.address());
    return kEngineErrorState;
  }
  // Set before the checks because the failure paths below call ShutdownTransferService, which
  // reports an error when the flag is clear.
  state.initialised = 1u;
  GuestStackScratch needed(sizeof(be_i32));
  if (const int32_t result = CalcTransferServiceSize(params, needed.address()); result != 0) {
    ShutdownTransferService();
    return result;
  }
  if (size < *needed.as<be_i32>()) {
    ShutdownTransferService();
    return BadArgument();
  }
  // On failure CreateTransferService has already undone its own pieces and has not written the
  // service word, so the shutdown that follows just clears the state.
  if (CreateTransferService(gTransferService.address() + offsetof(TransferServiceState, service), params, slice) != 0) {
    ShutdownTransferService();
    return kEngineErrorState;
  }
  return 0;
}

int32_t ShutdownTransferService() {
  TransferServiceState& state = *gTransferService;
  if (state.initialised == 0u) {
    ReportEngineError(kReportError, kTextTransferServiceNotInitialised.address());
    return kEngineErrorState;
  }
  // The word is 0 when the service was set up with zero jobs or creation failed.
  if (state.service != 0u) DestroyTransferService(state.service);
  state.service = 0u;
  state.initialised = 0u;
  return 0;
}

// Lays the pieces out one after another in the slice: record, lock, event, thread, job pool,
// leaving out those the mode does not use. With zero jobs it succeeds without writing service_out.
int32_t CreateTransferService(uint32_t service_out, TransferJobParams params, uint32_t slice) {
  if (params.count == 0) return 0;
  // Rounds up to 8 bytes, so a slice at 0x1003 puts the record at 0x1008. The skipped bytes come
  // out of the slice.
  const uint32_t record = (slice + 7u) & ~7u;
  TransferService& service = Service(record);
  // The zeroed words tell DestroyTransferService which pieces exist, which lets fail() undo a
  // setup that broke off at any stage.
  std::memset(GuestRecord<uint8_t>(record), 0, kTransferServiceSize);
  uint32_t at = record + kTransferServiceSize;
  auto fail = [&] {
    DestroyTransferService(record);
    return kEngineErrorState;
  };
  if (params.mode != kTransferServicePlain) {
    service.lock = CreateLockInBuffer(at, kLockBufferSize);
    if (service.lock == 0u) return fail();
    at += kLockBufferSize;
  }
  if (params.mode == kTransferServiceThreaded) {
    service.event = CreateEventRecord(at, kEventBufferSize);
    if (service.event == 0u) return fail();
    at += kEventBufferSize;
    GuestStackScratch params_scratch(sizeof(LoopingWorkerParams));
    LoopingWorkerParams& loop = *params_scratch.as<LoopingWorkerParams>();
    loop = LoopingWorkerParams{};
    // The worker gets three callbacks, to do a pass, to wait and to be woken, each with the
    // service record as its argument.
    loop.work = GuestAddressOf<&RunTransferPass>();
    loop.work_argument = record;
    loop.wait = GuestAddressOf<&WaitTransferEvent>();
    loop.wait_argument = record;
    loop.wake = GuestAddressOf<&SignalTransferEvent>();
    loop.wake_argument = record;
    service.thread = CreateLoopingWorker(at, kThreadBufferSize, params_scratch.address());
    if (service.thread == 0u) return fail();
    SetLoopingWorkerPriority(service.thread, kServiceThreadPriority);
    SetLoopingWorkerProcessor(service.thread, kServiceThreadProcessor);
    at += kThreadBufferSize;
  }
  const uint32_t pool_size = CalcBlockPoolSize(JobSize(params.mode), params.count);
  service.job_pool = InitBlockPool(JobSize(params.mode), params.count, at, pool_size);
  if (service.job_pool == 0u) return fail();
  // Set after the pool exists. The worker may already be running, and with a count of 0 its pass
  // visits no block.
  service.job_count = params.count;
  service.mode = params.mode;
  *GuestRecord<be_u32>(service_out) = record;
  return 0;
}

void DestroyTransferService(uint32_t service_address) {
  TransferService& service = Service(service_address);
  if (service.job_pool != 0u) DestroyBlockPool(service.job_pool);
  service.job_pool = 0u;
  if (service.thread != 0u) StopLoopingWorker(service.thread);
  service.thread = 0u;
  // The event and the lock go after the worker has been stopped, because its wait and its passes
  // use them.
  if (service.event != 0u) DestroyEventRecord(service.event);
  service.event = 0u;
  if (service.lock != 0u) ClearLock(service.lock);
  service.lock = 0u;
}

// Holds the service lock for the whole pass, so in modes with a lock StartTransferJob and
// StopTransferJob cannot take or free a block midway.
uint32_t RunTransferPass(uint32_t service_address) {
  TransferService& service = Service(service_address);
  if (service.lock != 0u) EnterLock(service.lock);
  uint32_t again = 0u;
  for (int32_t i = 0; i < service.job_count; ++i) {
    const uint32_t job = GetPoolBlockAt(service.job_pool, i);
    if (job == 0u) continue;
    again |= StepTransferJob(job);
    // The deferred half of StopTransferJob: the block goes back once both sides have reached idle.
    // A job that finishes unasked keeps its block, so its status can still be read until it is
    // stopped.
    if (Job(job).stop_request == 1u && Job(job).status == kJobIdle) FreePoolBlock(service.job_pool, job);
  }
  if (service.lock != 0u) LeaveLock(service.lock);
  return again != 0u ? 1u : 0u;
}

uint32_t StepTransferJob(uint32_t job_address) {
  TransferJob& job = Job(job_address);
  // Failed jobs are still stepped, since a later stop has to cancel and close their sides.
  if (job.status == kJobIdle || job.status == kJobFinished) return 0u;
  if (job.lock != 0u) EnterLock(job.lock);
  // The plain | makes sure both sides are stepped. The source goes first so that data from a read
  // that has just finished can be written in the same pass.
  const uint32_t result = StepTransferSource(job_address) | StepTransferSink(job_address);
  if (job.lock != 0u) LeaveLock(job.lock);
  if (job.source_state == kSideFailed) {
    job.status = kJobFailed;
    job.failed_side = kFailedSideSource;
  }
  // Checked second, so if both sides have failed the sink is the one recorded.
  if (job.sink_state == kSideFailed) {
    job.status = kJobFailed;
    job.failed_side = kFailedSideSink;
  }
  if (job.stop_request == 1u) {
    if (job.source_state == kSideIdle && job.sink_state == kSideIdle) job.status = kJobIdle;
  } else if (job.source_state == kSideComplete && job.sink_state == kSideComplete) {
    job.status = kJobFinished;
  }
  // The total stays 0 until the source has opened, hence the test against dividing by zero. For
  // example, 4096 written of 16384 gives 0.25.
  if (job.total != 0) job.progress = static_cast<float>(int64_t{job.written_total}) / static_cast<float>(int64_t{job.total});
  return result;
}

uint32_t StepTransferSource(uint32_t job_address) {
  TransferJob& job = Job(job_address);
  const uint32_t st = SourceStateOf(job.source);
  // Comes before the failure check, so that a failed source can still be cancelled and closed.
  if (job.stop_request != 0u) return StopSide(job.source_state, job.source, st, kSourceSide);
  if (st == kSourceFailed) {
    job.source_state = kSideFailed;
    return 0u;
  }
  switch (job.source_state) {
    case kSideIdle:
      // A read of nothing just opens the file; with the close flag cleared by StartTransferJob it
      // stays open for the copy.
      job.source_state = ReadSourceRecordChecked(job.source, 0, 0, 0u, 0) == 0 ? kSideOpening : kSideFailed;
      return 0u;
    case kSideOpening:
      if (st != kSourceDone) return 0u;
      // Takes the source from done back to idle, otherwise CopySource would count the opening as a
      // finished read.
      CancelSourceRecord(job.source);
      job.total = WideOf(&GetSourceFileSize, job.source);
      job.source_state = kSideCopying;
      return 1u;
    case kSideClosing:
      // Only success is tested, because a failed close is caught by the check at the top.
      if (st == kSourceDone) job.source_state = kSideComplete;
      return 0u;
    case kSideCopying: CopySource(job, st); return 0u;
    default: return 0u;
  }
}

// Mirrors StepTransferSource but sets no total. If the sink opens first, it sits in copying with
// nothing to write until the source has delivered data.
uint32_t StepTransferSink(uint32_t job_address) {
  TransferJob& job = Job(job_address);
  const uint32_t st = SinkStateOf(job.sink);
  if (job.stop_request != 0u) return StopSide(job.sink_state, job.sink, st, kSinkSide);
  if (st == kTransferFailed) {
    job.sink_state = kSideFailed;
    return 0u;
  }
  switch (job.sink_state) {
    case kSideIdle:
      job.sink_state = StartFileWriteTransfer(job.sink, 0, 0, 0u, 0) == 0 ? kSideOpening : kSideFailed;
      return 0u;
    case kSideOpening:
      if (st != kTransferDone) return 0u;
      CancelFileWriteTransfer(job.sink);
      job.sink_state = kSideCopying;
      return 1u;
    case kSideClosing:
      if (st == kTransferDone) job.sink_state = kSideComplete;
      return 0u;
    case kSideCopying: CopySink(job, st); return 0u;
    default: return 0u;
  }
}

uint32_t WaitTransferEvent(uint32_t service) { return WaitEventRecord(Service(service).event); }

// The service must have an event, which only threaded mode creates; StartTransferJob and
// StopTransferJob test for it first.
uint32_t SignalTransferEvent(uint32_t service) { return SignalEventRecord(Service(service).event); }

// Returns the job's address, or 0 when the pool has no block left. The job keeps the addresses of
// source, sink and ring, so all three must stay valid until it has ended. Positions, totals and
// side states are not set here: the job relies on how the pool hands out the block.
uint32_t StartTransferJob(uint32_t service_address, uint32_t source, uint32_t sink, uint32_t ring, int64_t ring_size) {
  TransferService& service = Service(service_address);
  if (service.lock != 0u) EnterLock(service.lock);
  const uint32_t job_address = AllocPoolBlock(service.job_pool);
  if (job_address != 0u) {
    TransferJob& job = Job(job_address);
    job.source = source;
    job.sink = sink;
    job.ring = ring;
    job.ring_size = ring_size;
    // Both sides open first and keep their files until the copy is over.
    SetSourceCloseFlag(source, 0);
    SetTransferCloseFlag(sink, 0);
    SetTransferFlushFlag(sink, 0);
    // Set last, since StepTransferJob passes over a job whose status is idle.
    job.status = kJobRunning;
  }
  if (service.lock != 0u) LeaveLock(service.lock);
  // Signalled after the lock is released, as the woken worker needs that lock for its pass.
  if (job_address != 0u && service.event != 0u) SignalTransferEvent(service_address);
  return job_address;
}

// Does not wait for a running job: its source, sink and ring stay in use until later passes have
// closed both sides. The caller must treat the job address as gone, because the block may be freed
// at any time from here on.
void StopTransferJob(uint32_t service_address, uint32_t job) {
  TransferService& service = Service(service_address);
  if (service.lock != 0u) EnterLock(service.lock);
  // Read under the lock, so a pass on the worker cannot change the status between the test and the
  // free or the mark.
  const uint32_t status = Job(job).status;
  if (status == kJobIdle || status == kJobFinished) {
    FreePoolBlock(service.job_pool, job);  // nothing left open: the block goes back now
  } else {
    Job(job).stop_request = 1u;
  }
  if (service.lock != 0u) LeaveLock(service.lock);
  if (service.event != 0u) SignalTransferEvent(service_address);
}

std::span<const GuestFunctionDef> TransferServiceGuestFunctions() {
  // Includes the three worker callbacks whose guest addresses CreateTransferService takes.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(ShutdownTransferService), GUEST_FUNCTION(DestroyTransferService),
      GUEST_FUNCTION(RunTransferPass),         GUEST_FUNCTION(StepTransferJob),
      GUEST_FUNCTION(StepTransferSource),      GUEST_FUNCTION(StepTransferSink),
      GUEST_FUNCTION(WaitTransferEvent),       GUEST_FUNCTION(SignalTransferEvent),
      GUEST_FUNCTION(StartTransferJob),        GUEST_FUNCTION(StopTransferJob),
  };
  return functions;
}

std::span<GuestGlobalBase* const> TransferServiceGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gTransferService};
  return globals;
}

}  // namespace korvend::soundengine
