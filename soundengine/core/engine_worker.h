#pragma once
// An engine worker runs queued work items: each a function with a context
// and a priority whose result says whether it is finished. A threaded worker
// (mode 1) sleeps on its wake-up event while its queue is empty; a
// synchronous one (mode 0) runs one item on whoever wakes it. The queue is a
// list of item links under the queue's own lock, with a next slot for one
// link that runs before everything in the list.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"
#include "soundengine/core/engine_lock.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kWorkerModeSynchronous = 0;
inline constexpr uint32_t kWorkerModeThreaded = 1;
inline constexpr uint32_t kEngineWorkerSize = 344;
inline constexpr uint32_t kWorkQueueSize = 92;

// Results of a work item's function.
inline constexpr uint32_t kWorkQueueAgain = 0;  // back at the front of the list
inline constexpr uint32_t kWorkRunNext = 1;     // the next slot when it is free
inline constexpr uint32_t kWorkDone = 2;        // and above: dropped

// The part of an item that is queued.
struct WorkLink {
  be_u32 next;
  be_i32 priority;  // larger runs first
  be_u32 owner;     // the item
};
KORVEND_RECORD_SIZE(WorkLink, 12);

struct EngineWorkItem {
  be_u32 function;  // (context) -> step result
  be_u32 context;
  WorkLink link;
  be_u32 unused;
};
KORVEND_RECORD_SIZE(EngineWorkItem, 24);
KORVEND_FIELD_AT(EngineWorkItem, link, 8);

// {first link, cached last link (0 when not known)}; its first word sits
// where a link's next word does, so an empty list is its own last link.
struct WorkLinkList {
  be_u32 first;
  be_u32 last;
};
KORVEND_RECORD_SIZE(WorkLinkList, 8);

struct WorkQueue {
  be_u32 lock;
  std::array<uint8_t, kLockBufferSize> lock_storage;
  WorkLinkList list;
  be_u32 list_pointer;
  be_u32 next_slot;
};
KORVEND_RECORD_SIZE(WorkQueue, kWorkQueueSize);

struct WorkerParams {
  be_u32 mode;
  be_u32 start_hook;
  be_u32 start_argument;
  be_u32 end_hook;
  be_u32 end_argument;
};
KORVEND_RECORD_SIZE(WorkerParams, 20);

struct EngineWorker {
  WorkQueue queue_storage;
  be_u32 queue;
  be_u32 unused;
  WorkerParams params;
  be_u32 event;
  std::array<uint8_t, 72> event_storage;
  be_u32 thread;
  std::array<uint8_t, 144> thread_storage;
};
KORVEND_RECORD_SIZE(EngineWorker, kEngineWorkerSize);
KORVEND_FIELD_AT(EngineWorker, event, 120);
KORVEND_FIELD_AT(EngineWorker, thread, 196);

// The worker in its 344 bytes of storage, or 0 (unreported; what was built
// is undone).
uint32_t CreateEngineWorker(uint32_t storage, uint32_t params);
// Stops the thread, drops queued items unrun, zeroes the storage.
void DestroyEngineWorker(uint32_t worker);
// An item must not be queued again while it is queued or running.
void QueueEngineWorkItem(uint32_t worker, uint32_t item);
// Mode 1 sets the event when an item is queued; mode 0 runs one item on the
// caller.
void WakeEngineWorker(uint32_t worker);
// 1 when an item ran, 0 for an empty queue.
uint32_t RunEngineWorkerItem(uint32_t worker);
// Mode 1 only.
void SetEngineWorkerPriority(uint32_t worker, int32_t priority);
void SetEngineWorkerProcessor(uint32_t worker, int32_t hardware_thread);

void InitEngineWorkItem(uint32_t item, int32_t priority, uint32_t function, uint32_t context);
uint32_t InitWorkQueue(uint32_t storage);
void DestroyWorkQueue(uint32_t queue);
void QueueLinkAtBack(uint32_t queue, uint32_t link);
void RequeueLink(uint32_t queue, uint32_t link, uint32_t urgent);
uint32_t TakeNextLink(uint32_t queue);
// Whether the next slot or the list holds a link (under the lock).
bool HasQueuedLink(uint32_t queue);
uint32_t InitLinkList(uint32_t list);
void ClearLinkList(uint32_t list);
void PushLinkFront(uint32_t list, uint32_t link);
void PushLinkBack(uint32_t list, uint32_t link);
// The greatest priority; of equals the one nearer the front.
uint32_t PopHighestPriorityLink(uint32_t list);
// The worker group's three empty operations.
void EngineWorkerEmptyA();
void EngineWorkerEmptyB();
void EngineWorkerEmptyC();

std::span<const GuestFunctionDef> EngineWorkerGuestFunctions();

}  // namespace korvend::soundengine
