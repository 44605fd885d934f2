/*
 * Runs queued work items either on a thread of the worker's own or on the thread that wakes it. An
 * item is queued through the link embedded in it; taking the next link leads back to the item
 * through its owner word, and the item's result decides whether the link returns to the queue.
 * Each queue guards a singly linked list and a one-link slot with its own lock, which is not held
 * while an item runs. The list functions take no lock themselves and rely on the queue functions
 * for it. Links are not copied, so an item must stay in place while it is queued.
 */
#include "soundengine/core/engine_worker.h"

#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_thread.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

EngineWorker& Worker(uint32_t worker) { return *GuestRecord<EngineWorker>(worker); }
WorkQueue& Queue(uint32_t queue) { return *GuestRecord<WorkQueue>(queue); }
WorkLinkList& List(uint32_t list) { return *GuestRecord<WorkLinkList>(list); }
WorkLink& Link(uint32_t link) { return *GuestRecord<WorkLink>(link); }

// Turns a host field pointer into a guest address by its distance from the record: a field 40
// bytes into a record at 1000 gives 1040.
uint32_t FieldAddress(uint32_t record, const void* base, const void* field) {
  return record + static_cast<uint32_t>(static_cast<const uint8_t*>(field) - static_cast<const uint8_t*>(base));
}

uint32_t FailedWorker(uint32_t worker) {
  DestroyEngineWorker(worker);
  return 0;
}

// The looping thread of a threaded worker: waits on the event, then runs
// items until the queue is empty.
uint32_t StartWorkerThread(uint32_t worker) {
  EngineWorker& record = Worker(worker);
  GuestStackScratch scratch(sizeof(LoopingWorkerParams));
  LoopingWorkerParams& params = *GuestRecord<LoopingWorkerParams>(scratch.address());
  params = LoopingWorkerParams{};
  // This function answers 1 after running an item and 0 on an empty queue, which is what makes the
  // loop drain the queue before it waits again.
  params.work = GuestAddressOf<&RunEngineWorkerItem>();
  params.work_argument = worker;
  params.wait = GuestAddressOf<&WaitEventRecord>();
  params.wait_argument = record.event;
  params.wake = GuestAddressOf<&SignalEventRecord>();
  params.wake_argument = record.event;
  params.start = record.params.start_hook;
  params.start_argument = record.params.start_argument;
  params.exit = record.params.end_hook;
  params.exit_argument = record.params.end_argument;
  const uint32_t storage = FieldAddress(worker, &record, &record.thread_storage);
  // The parameters are copied before the thread starts, so the scratch may go away on return.
  return CreateLoopingWorker(storage, sizeof(record.thread_storage), scratch.address());
}

}  // namespace

uint32_t CreateEngineWorker(uint32_t worker, uint32_t params) {
  std::memset(GuestRecord<uint8_t>(worker), 0, kEngineWorkerSize);
  EngineWorker& record = Worker(worker);
  // The queue occupies the front of the worker record, at the same address. It is set up before
  // the other fields are filled in because its set-up zeroes that part again.
  record.queue = InitWorkQueue(worker);
  if (record.queue == 0u) return FailedWorker(worker);
  // The worker has been cleared by now, so the caller's parameters must lie outside it.
  record.params = *GuestRecord<WorkerParams>(params);
  if (record.params.mode == 0u) return worker;
  // The event comes before the thread, because the thread is given the event's address as its wait
  // and wake argument.
  record.event = CreateEventRecord(FieldAddress(worker, &record, &record.event_storage), sizeof(record.event_storage));
  if (record.event == 0u) return FailedWorker(worker);
  record.thread = StartWorkerThread(worker);
  if (record.thread == 0u) return FailedWorker(worker);
  return worker;
}

// Also takes half-built workers, since each part is released only if it is set. The thread goes
// first because it still uses the event and the queue. An item that is running is finished, while
// items still queued are dropped without being called. An item on the worker's own thread must not
// call this, as the stop would wait for itself.
void DestroyEngineWorker(uint32_t worker) {
  EngineWorker& record = Worker(worker);
  if (record.thread != 0u) {
    StopLoopingWorker(record.thread);
    record.thread = 0u;
  }
  if (record.event != 0u) {
    DestroyEventRecord(record.event);
    record.event = 0u;
  }
  if (record.queue != 0u) {
    DestroyWorkQueue(record.queue);
    record.queue = 0u;
  }
  std::memset(GuestRecord<uint8_t>(worker), 0, kEngineWorkerSize);
}

void QueueEngineWorkItem(uint32_t worker, uint32_t item) {
  EngineWorker& record = Worker(worker);
  // The item has to be in the queue before the signal. The other way round, the thread could wake,
  // find nothing, and go back to sleep with the item left behind.
  QueueLinkAtBack(record.queue, item + offsetof(EngineWorkItem, link));
  if (record.params.mode == kWorkerModeThreaded) SignalEventRecord(record.event);
}

void WakeEngineWorker(uint32_t worker) {
  EngineWorker& record = Worker(worker);
  if (record.params.mode == kWorkerModeThreaded) {
    // A worker's thread sleeps only once its queue is empty, and queueing
    // sets the event itself, so an empty queue needs no wake: the game's
    // per-frame pump would otherwise wake every idle thread each frame.
    if (HasQueuedLink(record.queue)) SignalEventRecord(record.event);
  } else if (record.params.mode == kWorkerModeSynchronous) {
    // Runs at most one item per call, on the caller's thread: three queued items that finish at
    // once take three calls.
    RunEngineWorkerItem(worker);
  }
}

uint32_t RunEngineWorkerItem(uint32_t worker) {
  const uint32_t queue = Worker(worker).queue;
  const uint32_t link = TakeNextLink(queue);
  if (link == 0u) return 0;
  const EngineWorkItem& item = *GuestRecord<EngineWorkItem>(Link(link).owner);
  // Called without the queue's lock, so the item may queue further work. Afterwards the item is
  // touched only if its result asks to be queued again, so with another result the function may
  // already have reused its own memory.
  const uint32_t result = CallGuest<uint32_t>(uint32_t{item.function}, uint32_t{item.context});
  if (result == kWorkQueueAgain) RequeueLink(queue, link, 0);
  if (result == kWorkRunNext) RequeueLink(queue, link, 1);
  // Means that an item ran, whatever its own result was. An item that keeps asking to run again
  // therefore keeps a worker's thread busy until a stop.
  return 1;
}

void SetEngineWorkerPriority(uint32_t worker, int32_t priority) {
  if (Worker(worker).params.mode == kWorkerModeThreaded) SetLoopingWorkerPriority(Worker(worker).thread, priority);
}

void SetEngineWorkerProcessor(uint32_t worker, int32_t hardware_thread) {
  if (Worker(worker).params.mode == kWorkerModeThreaded)
    SetLoopingWorkerProcessor(Worker(worker).thread, hardware_thread);
}

// Clears the link as well, so it must not be called on an item that is still queued: the items
// behind it would be cut off.
void InitEngineWorkItem(uint32_t item, int32_t priority, uint32_t function, uint32_t context) {
  EngineWorkItem& record = *GuestRecord<EngineWorkItem>(item);
  record = EngineWorkItem{};
  record.link.priority = priority;
  // Lets RunEngineWorkerItem get from the link back to the item without knowing where the link
  // lies inside it.
  record.link.owner = item;
  record.function = function;
  record.context = context;
}

uint32_t InitWorkQueue(uint32_t queue) {
  std::memset(GuestRecord<uint8_t>(queue), 0, kWorkQueueSize);
  WorkQueue& record = Queue(queue);
  record.lock = CreateLockInBuffer(queue + offsetof(WorkQueue, lock_storage), kLockBufferSize);
  if (record.lock == 0u) {
    DestroyWorkQueue(queue);
    return 0;
  }
  record.list_pointer = InitLinkList(queue + offsetof(WorkQueue, list));
  if (record.list_pointer == 0u) {
    DestroyWorkQueue(queue);
    return 0;
  }
  return queue;
}

// Takes no lock and then clears it, so no other thread may be using the queue. Items left in it
// are not called or changed.
void DestroyWorkQueue(uint32_t queue) {
  WorkQueue& record = Queue(queue);
  if (record.list_pointer != 0u) {
    ClearLinkList(record.list_pointer);
    record.list_pointer = 0u;
  }
  if (record.lock != 0u) {
    ClearLock(record.lock);
    record.lock = 0u;
  }
  std::memset(GuestRecord<uint8_t>(queue), 0, kWorkQueueSize);
}

void QueueLinkAtBack(uint32_t queue, uint32_t link) {
  EnterLock(Queue(queue).lock);
  PushLinkBack(Queue(queue).list_pointer, link);
  LeaveLock(Queue(queue).lock);
}

void RequeueLink(uint32_t queue, uint32_t link, uint32_t urgent) {
  WorkQueue& record = Queue(queue);
  EnterLock(record.lock);
  // The slot holds one link. If it is taken, an urgent link goes to the front of the list instead
  // and has to compete by priority again.
  if (urgent != 0u && record.next_slot == 0u) {
    record.next_slot = link;
  } else {
    PushLinkFront(record.list_pointer, link);
  }
  LeaveLock(record.lock);
}

bool HasQueuedLink(uint32_t queue) {
  WorkQueue& record = Queue(queue);
  EnterLock(record.lock);
  const bool queued =
      record.next_slot != 0u || (record.list_pointer != 0u && List(record.list_pointer).first != 0u);
  // The answer can be out of date as soon as the lock is released, so it serves as a hint and does
  // not reserve a link.
  LeaveLock(record.lock);
  return queued;
}

uint32_t TakeNextLink(uint32_t queue) {
  WorkQueue& record = Queue(queue);
  EnterLock(record.lock);
  // The slot wins over the whole list, whatever priorities are waiting there.
  uint32_t link = record.next_slot;
  if (link != 0u) {
    record.next_slot = 0u;
  } else {
    link = PopHighestPriorityLink(record.list_pointer);
  }
  LeaveLock(record.lock);
  return link;
}

uint32_t InitLinkList(uint32_t list) {
  List(list) = WorkLinkList{};
  return list;
}

void ClearLinkList(uint32_t list) { List(list) = WorkLinkList{}; }

// Leaves last alone: in a filled list the tail does not change, and in an empty one last stays 0
// and PushLinkBack finds the end by walking.
void PushLinkFront(uint32_t list, uint32_t link) {
  Link(link).next = List(list).first;
  List(list).first = link;
}

void PushLinkBack(uint32_t list, uint32_t link) {
  WorkLinkList& record = List(list);
  uint32_t last = record.last;
  // A last of 0 means unknown, not empty. The walk starts at the list header, which is read as a
  // link whose next is the first element, so an empty list needs no special case.
  if (last == 0u) {
    last = list;
    while (Link(last).next != 0u) last = Link(last).next;
  }
  Link(link).next = 0u;
  Link(last).next = link;
  record.last = link;
}

// Remembers the link before the best one, because a singly linked list can only be unhooked from
// there. The comparison is strict, so among equals the one nearest the front wins: with priorities
// 5, 9, 9 the first 9 is taken and 5, 9 remain. The cost grows with the length of the list.
uint32_t PopHighestPriorityLink(uint32_t list) {
  WorkLinkList& record = List(list);
  if (record.first == 0u) return 0;
  uint32_t best_before = list;
  uint32_t before = list;
  for (uint32_t link = record.first; link != 0u; before = link, link = Link(link).next) {
    if (Link(link).priority > Link(Link(best_before).next).priority) best_before = before;
  }
  const uint32_t best = Link(best_before).next;
  Link(best_before).next = Link(best).next;
  Link(best).next = 0u;
  // The removed link may have been the tail, so the cached tail is dropped and the next
  // PushLinkBack looks for it again.
  record.last = 0u;
  return best;
}

void EngineWorkerEmptyA() {}
void EngineWorkerEmptyB() {}
void EngineWorkerEmptyC() {}

std::span<const GuestFunctionDef> EngineWorkerGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateEngineWorker),      GUEST_FUNCTION(DestroyEngineWorker),
      GUEST_FUNCTION(QueueEngineWorkItem),     GUEST_FUNCTION(WakeEngineWorker),
      GUEST_FUNCTION(RunEngineWorkerItem),     GUEST_FUNCTION(SetEngineWorkerPriority),
      GUEST_FUNCTION(SetEngineWorkerProcessor), GUEST_FUNCTION(InitEngineWorkItem),
      GUEST_FUNCTION(InitWorkQueue),           GUEST_FUNCTION(DestroyWorkQueue),
      GUEST_FUNCTION(QueueLinkAtBack),         GUEST_FUNCTION(RequeueLink),
      GUEST_FUNCTION(TakeNextLink),            GUEST_FUNCTION(InitLinkList),
      GUEST_FUNCTION(ClearLinkList),           GUEST_FUNCTION(PushLinkFront),
      GUEST_FUNCTION(PushLinkBack),            GUEST_FUNCTION(PopHighestPriorityLink),
      GUEST_FUNCTION(EngineWorkerEmptyA),      GUEST_FUNCTION(EngineWorkerEmptyB),
      GUEST_FUNCTION(EngineWorkerEmptyC),
  };
  return functions;
}

}  // namespace korvend::soundengine
