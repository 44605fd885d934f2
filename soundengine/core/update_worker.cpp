#include "soundengine/core/update_worker.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/sample/sample_sound.h"
#include "soundengine/stream/stream_system.h"

#include <atomic>
#include <cstddef>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kUpdateWorkerAlignment = 8;
constexpr uint32_t kOwnerSlotOuterEnter = 1;
constexpr uint32_t kOwnerSlotOuterLeave = 2;
constexpr uint32_t kOwnerSlotInnerEnter = 3;
constexpr uint32_t kOwnerSlotInnerLeave = 4;

GuestClassTable<1> kEngineUpdateWorkerTable{"kEngineUpdateWorkerTable", {GuestSlot<&DeleteEngineUpdateWorker>()}};

std::atomic<bool> gThreadsHeld{false};

EngineUpdateWorker& Worker(uint32_t worker) { return *GuestRecord<EngineUpdateWorker>(worker); }
uint32_t ListOf(uint32_t worker) { return worker + offsetof(EngineUpdateWorker, children); }
uint32_t NodeOf(uint32_t child) { return child != 0u ? child + kUpdateChildNodeOffset : 0u; }

uint32_t StartThread(uint32_t worker, uint32_t storage, uint32_t body, uint32_t wait, uint32_t wake, uint32_t name) {
  GuestStackScratch scratch(sizeof(LoopingWorkerParams));
  LoopingWorkerParams& params = *GuestRecord<LoopingWorkerParams>(scratch.address());
  params = LoopingWorkerParams{};
  params.work = body;
  params.work_argument = worker;
  params.wait = wait;
  params.wait_argument = worker;
  params.wake = wake;
  params.wake_argument = worker;
  params.extra = name;
  const uint32_t thread = CreateLoopingWorker(storage, 144, scratch.address());
  if (thread != 0u) {
    SetLoopingWorkerPriority(thread, kUpdateThreadPriority);
    SetLoopingWorkerProcessor(thread, kUpdateHardwareThread);
  }
  return thread;
}

uint32_t FailedStart(uint32_t worker) {
  StopEngineUpdateThreads(worker);
  return 0;
}

}  // namespace

uint32_t CreateEngineUpdateWorker(uint32_t allocator, uint32_t owner) {
  const uint32_t worker = AllocZeroedFromAllocator(sizeof(EngineUpdateWorker), allocator,
                                                   kTagEngineUpdateWorker.address(), kUpdateWorkerAlignment);
  if (worker == 0u) {
    ReportEngineErrorByCode(kReportError, kTextUpdateWorkerNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  EngineUpdateWorker& w = Worker(worker);
  w.table = kEngineUpdateWorkerTable.address();
  w.owner = owner;
  w.children = EngineList{};
  w.event = 0u;
  w.updateThread = 0u;
  w.tickThread = 0u;
  if (StartEngineUpdateThreads(worker) == 0u) {
    CallVirtual<uint32_t>(worker, kUpdateWorkerSlotDelete, 1u);
    return 0;
  }
  return worker;
}

uint32_t StartEngineUpdateThreads(uint32_t worker) {
  EngineUpdateWorker& w = Worker(worker);
  w.event = CreateEventRecord(worker + offsetof(EngineUpdateWorker, eventStorage), sizeof(w.eventStorage));
  if (w.event == 0u) return FailedStart(worker);
  if (gThreadsHeld.load()) return 1;
  w.updateThread = StartThread(worker, worker + offsetof(EngineUpdateWorker, updateThreadStorage),
                               GuestAddressOf<&EngineUpdateThreadBody>(), GuestAddressOf<&WaitEngineUpdateEvent>(),
                               GuestAddressOf<&SignalEngineUpdateEvent>(), kNameEngineUpdateThread.address());
  if (w.updateThread == 0u) return FailedStart(worker);
  w.tickThread = StartThread(worker, worker + offsetof(EngineUpdateWorker, tickThreadStorage),
                             GuestAddressOf<&EngineTickThreadBody>(), GuestAddressOf<&WaitEngineTick>(), 0u,
                             kNameEngineTickThread.address());
  if (w.tickThread == 0u) return FailedStart(worker);
  return 1;
}

void StopEngineUpdateThreads(uint32_t worker) {
  EngineUpdateWorker& w = Worker(worker);
  if (w.tickThread != 0u) {
    StopLoopingWorker(w.tickThread);
    w.tickThread = 0u;
  }
  if (w.updateThread != 0u) {
    StopLoopingWorker(w.updateThread);
    w.updateThread = 0u;
  }
  if (w.event != 0u) {
    DestroyEventRecord(w.event);
    w.event = 0u;
  }
}

void DestroyEngineUpdateWorker(uint32_t worker) {
  if (worker == 0u) return;
  StopEngineUpdateThreads(worker);
  CallVirtual<uint32_t>(worker, kUpdateWorkerSlotDelete, 1u);
}

uint32_t DeleteEngineUpdateWorker(uint32_t worker, uint32_t flags) {
  Worker(worker).table = kEngineUpdateWorkerTable.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(worker, sizeof(EngineUpdateWorker));
  return worker;
}

void WakeEngineUpdateWorker(uint32_t worker) {
  const uint32_t thread = Worker(worker).updateThread;
  if (thread != 0u) WakeLoopingWorker(thread);
}

void AddEngineUpdateChild(uint32_t worker, uint32_t child) { PushListBack(ListOf(worker), NodeOf(child)); }

void RemoveEngineUpdateChild(uint32_t worker, uint32_t child) { UnlinkListNode(ListOf(worker), NodeOf(child)); }

uint32_t EngineUpdateThreadBody(uint32_t worker) { return RunEngineUpdatePass(worker); }

uint32_t EngineTickThreadBody(uint32_t worker) {
  WakeEngineUpdateWorker(worker);
  return 0;
}

uint32_t WaitEngineUpdateEvent(uint32_t worker) { return WaitEventRecord(Worker(worker).event); }

uint32_t SignalEngineUpdateEvent(uint32_t worker) { return SignalEventRecord(Worker(worker).event); }

uint32_t WaitEngineTick(uint32_t /*worker*/) {
  SleepForMilliseconds(kUpdateTickMilliseconds);
  return 0;
}

uint32_t RunEngineUpdatePass(uint32_t worker) {
  const uint32_t owner = Worker(worker).owner;
  CallVirtual<void>(owner, kOwnerSlotOuterEnter);
  CallVirtual<void>(owner, kOwnerSlotInnerEnter);
  ScheduleStreamSystem();
  uint32_t node = Worker(worker).children.head;
  while (node != 0u) {
    const uint32_t child = node - kUpdateChildNodeOffset;
    UpdateSampleSound(child);
    node = GuestRecord<EngineListNode>(node)->next;
  }
  CallVirtual<void>(owner, kOwnerSlotInnerLeave);
  CallVirtual<void>(owner, kOwnerSlotOuterLeave);
  return 0;
}

void HoldEngineUpdateThreads(bool held) { gThreadsHeld.store(held); }

std::span<const GuestFunctionDef> EngineUpdateWorkerGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateEngineUpdateWorker), GUEST_FUNCTION(StartEngineUpdateThreads),
      GUEST_FUNCTION(StopEngineUpdateThreads),  GUEST_FUNCTION(DestroyEngineUpdateWorker),
      GUEST_FUNCTION(DeleteEngineUpdateWorker), GUEST_FUNCTION(WakeEngineUpdateWorker),
      GUEST_FUNCTION(AddEngineUpdateChild),     GUEST_FUNCTION(RemoveEngineUpdateChild),
      GUEST_FUNCTION(EngineUpdateThreadBody),   GUEST_FUNCTION(EngineTickThreadBody),
      GUEST_FUNCTION(WaitEngineUpdateEvent),    GUEST_FUNCTION(SignalEngineUpdateEvent),
      GUEST_FUNCTION(WaitEngineTick),           GUEST_FUNCTION(RunEngineUpdatePass),
      GUEST_FUNCTION(ScheduleStreamSystem),     GUEST_FUNCTION(UpdateSampleSound),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EngineUpdateWorkerGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kEngineUpdateWorkerTable};
  return globals;
}

}  // namespace korvend::soundengine
