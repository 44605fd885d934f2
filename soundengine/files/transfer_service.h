#pragma once
// The transfer service copies files through ring buffers: each job reads
// its data through a sound file source and writes it through a file write
// transfer, both sides running asynchronously, and a pass steps every job.
// Mode 0 gives the service a lock, a wake-up event and a looping thread
// (priority 1, hardware thread 5) that runs a pass each time it is woken;
// mode 1 only the lock (the caller runs the passes); mode 2 neither.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct TransferJobParams {
  int32_t count;
  int32_t mode;
};

inline constexpr int32_t kTransferServiceThreaded = 0;
inline constexpr int32_t kTransferServiceLocked = 1;
inline constexpr int32_t kTransferServicePlain = 2;
inline constexpr uint32_t kTransferServiceSize = 28;

struct TransferService {
  be_u32 lock;
  be_u32 job_pool;
  be_u32 thread;
  be_u32 event;
  be_u32 unused;
  be_i32 job_count;
  be_i32 mode;
};
KORVEND_RECORD_SIZE(TransferService, kTransferServiceSize);

enum TransferJobStatus : uint32_t {
  kJobIdle = 0,
  kJobRunning = 1,
  kJobFinished = 2,
  kJobFailed = 3,
};

// Side states, the same for the source and the sink.
enum TransferSideState : uint32_t {
  kSideIdle = 0,
  kSideOpening = 1,
  kSideCopying = 2,
  kSideCancelling = 3,
  kSideClosing = 4,
  kSideComplete = 5,
  kSideFailed = 6,
};

inline constexpr uint32_t kFailedSideSource = 1;
inline constexpr uint32_t kFailedSideSink = 2;

// The first 120 bytes of a job (jobs of modes 0 and 1 carry 72 more).
struct TransferJob {
  be_u32 word0;
  be_u32 lock;    // the job's own lock, or 0
  be_u32 source;  // a SourceRecord
  be_u32 sink;    // a FileWriteTransfer
  be_u32 words4[2];
  be_u32 status;
  be_u32 word7;
  be_u32 failed_side;
  be_u32 word9;
  be_u32 ring;
  be_u32 word11;
  be_i64 ring_size;
  be_i64 read_pos;
  be_i64 read_total;
  be_u32 source_state;
  be_u32 word19;
  be_i64 write_pos;
  be_i64 written_total;
  be_u32 sink_state;
  be_u32 word25;
  be_i64 total;
  be_f32 progress;
  be_u32 stop_request;
};
KORVEND_RECORD_SIZE(TransferJob, 120);
KORVEND_FIELD_AT(TransferJob, status, 24);
KORVEND_FIELD_AT(TransferJob, ring_size, 48);
KORVEND_FIELD_AT(TransferJob, source_state, 72);
KORVEND_FIELD_AT(TransferJob, sink_state, 96);
KORVEND_FIELD_AT(TransferJob, total, 104);
KORVEND_FIELD_AT(TransferJob, stop_request, 116);

struct TransferServiceState {
  be_u32 initialised;
  be_u32 service;
};
KORVEND_RECORD_SIZE(TransferServiceState, 8);

extern GuestGlobal<TransferServiceState> gTransferService;

int32_t CalcTransferServiceSize(TransferJobParams params, uint32_t size_out);
int32_t InitTransferService(TransferJobParams params, uint32_t slice, int32_t size);
int32_t ShutdownTransferService();
int32_t CreateTransferService(uint32_t service_out, TransferJobParams params, uint32_t slice);
void DestroyTransferService(uint32_t service);
// 1 when a job step wants another pass. A job stopped back to idle gives
// its block back to the pool.
uint32_t RunTransferPass(uint32_t service);
uint32_t StepTransferJob(uint32_t job);
uint32_t StepTransferSource(uint32_t job);
uint32_t StepTransferSink(uint32_t job);
uint32_t WaitTransferEvent(uint32_t service);
uint32_t SignalTransferEvent(uint32_t service);
// A job copying from the source to the sink through the ring (status 1), or
// 0 when every job block is in use; the source must be bound and the sink's
// owner fields set. Mode 0 wakes the service's thread.
uint32_t StartTransferJob(uint32_t service, uint32_t source, uint32_t sink, uint32_t ring, int64_t ring_size);
// An idle or finished job's block goes back at once; a running or failed job
// is asked to cancel and close both sides, and its block goes back once the
// pass finds it idle.
void StopTransferJob(uint32_t service, uint32_t job);

std::span<const GuestFunctionDef> TransferServiceGuestFunctions();
std::span<GuestGlobalBase* const> TransferServiceGuestGlobals();

}  // namespace korvend::soundengine
