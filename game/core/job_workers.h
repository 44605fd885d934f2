#pragma once
// Job workers: the main thread hands batches of independent jobs to worker
// threads on other hardware threads. Jobs sit in eight ordered lists; every
// job of a list finishes before any job of the next list starts, so a producer
// can order dependent batches. Workers claim jobs by atomically counting up a
// per-list claim counter, so the job path takes no lock, and suspend
// themselves when there is nothing to do.
//
// A job is any guest object whose class has its run operation at virtual slot
// 1; it gets the object as its only argument and its result is ignored. The
// job system never frees a job.
//
// Producer: the main thread only. One batch is AddJob..., ResumeJobWorkers,
// WaitForJobs; the next batch may be added as soon as WaitForJobs returns.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>

namespace korvend::core {

constexpr uint32_t kMaxJobWorkers = 6;
constexpr uint32_t kJobListCount = 8;
constexpr uint32_t kJobListCapacity = 16;  // jobs per list and batch

// The console library's vector of job object addresses: its three pointers,
// then library bookkeeping that nothing here reads.
struct JobList {
  be_u32 begin;
  be_u32 end;
  be_u32 capacity_end;
  uint8_t library_words[12];
};
KORVEND_RECORD_SIZE(JobList, 24);
KORVEND_FIELD_AT(JobList, begin, 0);
KORVEND_FIELD_AT(JobList, end, 4);
KORVEND_FIELD_AT(JobList, capacity_end, 8);

// Status bits. Besides running and exit requested, the word carries the batch
// protocol: a batch is open from ResumeJobWorkers until its last worker has
// cleared the counters, closing once a worker finished its last list, and the
// low byte counts the workers inside the batch's lists.
constexpr uint32_t kJobStatusRunning = 0x80000000;
constexpr uint32_t kJobStatusExitRequested = 0x40000000;
constexpr uint32_t kJobStatusBatchOpen = 0x20000000;
constexpr uint32_t kJobStatusBatchClosing = 0x10000000;
constexpr uint32_t kJobStatusWorkersInside = 0x000000FF;

// Every word that the producer and the workers share is only touched
// atomically (all of them lie on 4-byte boundaries of a 4-aligned global).
struct JobSystem {
  std::array<be_u32, kMaxJobWorkers> worker_handles;
  be_i32 worker_count;
  std::array<JobList, kJobListCount> lists;
  std::array<be_u32, kJobListCount> fill;   // jobs added since the last batch ended
  std::array<be_u32, kJobListCount> claim;  // jobs taken by workers
  std::array<be_u32, kJobListCount> done;   // jobs finished
  be_u32 pending;  // jobs added and not yet cleared by a finished batch
  be_u32 status;
};
KORVEND_RECORD_SIZE(JobSystem, 324);
KORVEND_FIELD_AT(JobSystem, worker_handles, 0);
KORVEND_FIELD_AT(JobSystem, worker_count, 24);
KORVEND_FIELD_AT(JobSystem, lists, 28);
KORVEND_FIELD_AT(JobSystem, fill, 220);
KORVEND_FIELD_AT(JobSystem, claim, 252);
KORVEND_FIELD_AT(JobSystem, done, 284);
KORVEND_FIELD_AT(JobSystem, pending, 316);
KORVEND_FIELD_AT(JobSystem, status, 320);

// What StartJobSystem is given: the number of workers and the address of an
// array of as many hardware-thread numbers (u32), one per worker.
struct JobWorkerConfig {
  be_i32 worker_count;
  be_u32 processors;
};
KORVEND_RECORD_SIZE(JobWorkerConfig, 8);
KORVEND_FIELD_AT(JobWorkerConfig, worker_count, 0);
KORVEND_FIELD_AT(JobWorkerConfig, processors, 4);

extern GuestGlobal<JobSystem> gJobSystem;
// One word per worker for the hand-over between a worker that is about to
// suspend itself and a thread that wants it awake (see job_workers.cpp).
extern GuestGlobal<std::array<be_u32, kMaxJobWorkers>> gJobWorkerSleep;

// Global initialiser: every list gets 16 null entries from OperatorNew, and
// DestroyJobSystem is registered to run at exit.
void ConstructJobSystem();
// Frees the lists' storage.
void DestroyJobSystem();

// Creates the workers and starts them; nothing for a count of 6 or more (or
// below 0) or a null processor array. Call again only after StopJobSystem.
void StartJobSystem(GuestPtr<JobWorkerConfig> config);
// Lets every job already added run, ends the workers, waits for them and
// closes their handles; afterwards the system can be started again.
void StopJobSystem();

// Adds a job to list 0..7. A seventeenth job of one list in one batch, or a
// list index above 7, is a programming error: it traps and adds nothing.
void AddJob(uint32_t list, uint32_t job);
// Opens the batch of the jobs added since the last one and wakes the workers.
void ResumeJobWorkers();
// Spins until the batch has ended; the number of polls that still saw jobs
// pending (0 when none were).
uint32_t WaitForJobs();

// The workers' start routine; `worker` is the worker's index.
uint32_t JobWorkerEntry(uint32_t worker);

}  // namespace korvend::core
