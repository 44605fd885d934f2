#include "game/core/job_workers.h"

#include "game/memory/memory_api.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_atomic.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "generated/default/ppc_trap.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/close_handle.h"
#include "platform/xapi/thread_control.h"
#include "platform/xapi/thread_create.h"
#include "platform/xapi/wait.h"

#include <atomic>
#include <thread>

namespace korvend::core {

GuestGlobal<JobSystem> gJobSystem{"JobSystem", PinnedAt{0x825B96E8}};
GuestGlobal<std::array<be_u32, kMaxJobWorkers>> gJobWorkerSleep{"JobWorkerSleep"};

namespace {

constexpr uint32_t kJobRunSlot = 1;

// Replaces the word with next(old) in one step; returns the old value.
template <typename Next>
uint32_t Update(be_u32& word, Next next) {
  uint32_t old = AtomicLoad(word);
  while (!AtomicCompareExchange(word, old, next(old))) {
  }
  return old;
}

uint32_t Increment(be_u32& word) {
  return Update(word, [](uint32_t v) { return v + 1; }) + 1;
}

void SetBits(be_u32& word, uint32_t bits) {
  Update(word, [bits](uint32_t v) { return v | bits; });
}

void SpinPause() { std::this_thread::yield(); }

uint32_t EntryCount(const JobList& list) { return (list.end - list.begin) / 4; }

be_u32& Entry(const JobList& list, uint32_t index) { return *GuestRecord<be_u32>(list.begin + 4 * index); }

// ---- Waking workers ----
//
// ResumeThread does nothing to a thread that has not suspended itself yet, so
// a resume that comes between a worker's last look for work and its
// SuspendThread would be lost and the worker would sleep through a batch or
// through the stop. Each worker therefore announces that it is about to
// suspend itself before it looks for work a last time, and a waker changes
// the status before it looks at the announcement. Whichever comes second sees
// the other: the worker finds the work, or the waker finds the announcement,
// takes it over and then owes the worker exactly one resume, which it repeats
// until it lands.

enum WorkerSleep : uint32_t {
  kWorkerAwake = 0,
  kWorkerSuspending = 1,  // announced; looking for work a last time or suspended
  kWorkerWakeOwed = 2,    // a waker took the announcement over and resumes it
};

bool HasWork(uint32_t status) {
  bool batch_to_join = (status & kJobStatusBatchOpen) && !(status & kJobStatusBatchClosing);
  return batch_to_join || (status & kJobStatusExitRequested);
}

void SuspendUnlessWorkArrived(JobSystem& system, uint32_t worker) {
  be_u32& sleep = (*gJobWorkerSleep)[worker];
  AtomicStore(sleep, kWorkerSuspending);
  if (HasWork(AtomicLoad(system.status))) {
    uint32_t announced = kWorkerSuspending;
    if (AtomicCompareExchange(sleep, announced, kWorkerAwake)) return;
    // A waker got there first and will resume us: suspend to take its resume.
  }
  xapi::SuspendThread(xapi::GetCurrentThread());
  AtomicStore(sleep, kWorkerAwake);
}

void WakeWorker(JobSystem& system, uint32_t worker) {
  uint32_t announced = kWorkerSuspending;
  if (!AtomicCompareExchange((*gJobWorkerSleep)[worker], announced, kWorkerWakeOwed)) return;  // it will look again
  uint32_t handle = system.worker_handles[worker];
  // 0: the worker has not reached SuspendThread yet; it is on its way there.
  while (xapi::ResumeThread(handle) == 0) SpinPause();
}

void WakeWorkers(JobSystem& system) {
  for (uint32_t worker = 0; worker < static_cast<uint32_t>(int32_t{system.worker_count}); ++worker) {
    WakeWorker(system, worker);
  }
}

// ---- Batches ----
//
// A batch opens when the producer resumes the workers after adding jobs. A
// worker joins it by counting itself in the status word, which it can only do
// while the batch is open and not closing. The first worker through the last
// list closes the batch: it waits until every other worker has left the lists
// (they may still be reading counters of finished lists), clears the counters,
// clears the batch bits and only then the pending counter, so a producer that
// adds the next batch as soon as it sees 0 never meets a late clear.

bool AnyJobAdded(JobSystem& system) {
  for (be_u32& fill : system.fill) {
    if (AtomicLoad(fill) != 0) return true;
  }
  return false;
}

// Producer only. While no batch is open no worker changes the status, and the
// lists' fill counts were cleared before the last batch's bits were, so jobs
// in the lists here are jobs added since.
void OpenBatch(JobSystem& system) {
  if (AtomicLoad(system.status) & (kJobStatusBatchOpen | kJobStatusBatchClosing)) return;
  if (AnyJobAdded(system)) SetBits(system.status, kJobStatusBatchOpen);
}

bool JoinBatch(JobSystem& system) {
  uint32_t status = AtomicLoad(system.status);
  while ((status & kJobStatusBatchOpen) && !(status & kJobStatusBatchClosing)) {
    if (AtomicCompareExchange(system.status, status, status + 1)) return true;
  }
  return false;
}

void RunJob(uint32_t job) { CallVirtual(job, kJobRunSlot); }

// Claims and runs jobs of list k until all of them have finished, whoever ran
// them: the list is a barrier for the next one.
void WorkOnList(JobSystem& system, uint32_t k) {
  uint32_t filled = AtomicLoad(system.fill[k]);
  while (AtomicLoad(system.done[k]) < filled) {
    if (AtomicLoad(system.claim[k]) < filled) {
      uint32_t claimed = Increment(system.claim[k]);
      if (claimed <= filled) {
        RunJob(Entry(system.lists[k], claimed - 1));
        Increment(system.done[k]);
        continue;
      }
    }
    SpinPause();
  }
}

void CloseBatch(JobSystem& system) {
  while ((AtomicLoad(system.status) & kJobStatusWorkersInside) != 1) SpinPause();
  for (uint32_t k = 0; k < kJobListCount; ++k) {
    AtomicStore(system.fill[k], 0);
    AtomicStore(system.claim[k], 0);
    AtomicStore(system.done[k], 0);
  }
  Update(system.status,
         [](uint32_t v) { return (v & ~(kJobStatusBatchOpen | kJobStatusBatchClosing)) - 1; });
  AtomicStore(system.pending, 0);
}

void LeaveBatch(JobSystem& system) {
  uint32_t before = Update(system.status, [](uint32_t v) { return v | kJobStatusBatchClosing; });
  if (before & kJobStatusBatchClosing) {
    Update(system.status, [](uint32_t v) { return v - 1; });
  } else {
    CloseBatch(system);
  }
}

// One turn of a worker: the open batch's lists in order, or a suspension.
void RunJobLists(JobSystem& system, uint32_t worker) {
  if (!JoinBatch(system)) {
    SuspendUnlessWorkArrived(system, worker);
    return;
  }
  for (uint32_t k = 0; k < kJobListCount; ++k) WorkOnList(system, k);
  LeaveBatch(system);
}

void WaitUntilNothingPending(JobSystem& system) {
  while (AtomicLoad(system.pending) != 0) SpinPause();
}

void EndWorkers(JobSystem& system) {
  uint32_t count = static_cast<uint32_t>(int32_t{system.worker_count});
  if (count == 0) return;
  xapi::WaitForMultipleObjects(count, GuestPtrTo(system.worker_handles.data()), 1, xapi::kInfinite);
  for (uint32_t worker = 0; worker < count; ++worker) {
    xapi::CloseHandle(system.worker_handles[worker]);
    system.worker_handles[worker] = 0;
  }
}

}  // namespace

void ConstructJobSystem() {
  JobSystem& system = *gJobSystem;
  system = JobSystem{};
  for (JobList& list : system.lists) {
    uint32_t storage = OperatorNew(kJobListCapacity * 4);
    for (uint32_t i = 0; i < kJobListCapacity; ++i) *GuestRecord<be_u32>(storage + 4 * i) = 0;
    list.begin = storage;
    list.end = storage + kJobListCapacity * 4;
    list.capacity_end = list.end;
  }
  crt::atexit(GuestAddressOf<&DestroyJobSystem>());
}

void DestroyJobSystem() {
  for (JobList& list : gJobSystem->lists) {
    if (list.begin != 0u) OperatorDelete(list.begin);
    list = JobList{};
  }
}

void StartJobSystem(GuestPtr<JobWorkerConfig> config) {
  if (!config) return;
  JobSystem& system = *gJobSystem;
  uint32_t count = static_cast<uint32_t>(int32_t{config->worker_count});  // below 0 reads as too many
  if (count >= kMaxJobWorkers || config->processors == 0u) return;
  GuestPtr<be_u32> processors(config->processors);
  system.worker_count = static_cast<int32_t>(count);
  SetBits(system.status, kJobStatusRunning);
  for (uint32_t worker = 0; worker < count; ++worker) {
    AtomicStore((*gJobWorkerSleep)[worker], kWorkerAwake);
    // Suspended until its handle is stored, so that a waker always finds it.
    uint32_t handle = xapi::CreateThread(0, 0, GuestAddressOf<&JobWorkerEntry>(), worker, xapi::kCreateSuspended,
                                         GuestPtr<be_u32>());
    system.worker_handles[worker] = handle;
    xapi::XSetThreadProcessor(handle, processors[worker]);
    xapi::ResumeThread(handle);
  }
}

void StopJobSystem() {
  JobSystem& system = *gJobSystem;
  // Jobs added but never resumed still run, so that the wait below ends.
  ResumeJobWorkers();
  if (system.worker_count != 0) WaitUntilNothingPending(system);
  SetBits(system.status, kJobStatusExitRequested);
  WakeWorkers(system);
  EndWorkers(system);
  system.worker_count = 0;
  Update(system.status, [](uint32_t v) { return v & ~(kJobStatusRunning | kJobStatusExitRequested); });
}

void AddJob(uint32_t list, uint32_t job) {
  JobSystem& system = *gJobSystem;
  uint32_t filled = list < kJobListCount ? AtomicLoad(system.fill[list]) : 0;
  if (list >= kJobListCount || filled >= EntryCount(system.lists[list])) {
    ppc_trap(CurrentGuestThread().state(), vela::GuestMemory::Base(), kTrapAssert);
    return;
  }
  Entry(system.lists[list], filled) = job;
  AtomicStore(system.fill[list], filled + 1);
  Increment(system.pending);
}

void ResumeJobWorkers() {
  JobSystem& system = *gJobSystem;
  OpenBatch(system);
  WakeWorkers(system);
}

uint32_t WaitForJobs() {
  JobSystem& system = *gJobSystem;
  uint32_t polls = 0;
  while (AtomicLoad(system.pending) != 0) {
    ++polls;
    SpinPause();
  }
  return polls;
}

uint32_t JobWorkerEntry(uint32_t worker) {
  JobSystem& system = *gJobSystem;
  while (!(AtomicLoad(system.status) & kJobStatusExitRequested)) RunJobLists(system, worker);
  xapi::ExitThread(0);
}

}  // namespace korvend::core
