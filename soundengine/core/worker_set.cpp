/*
 * Builds, hands out, wakes and destroys the engine's workers, which live in fixed guest globals
 * instead of on a heap. Both create functions raise their flag, zero their storage, and let
 * CreateSetMember place workers there, keeping the addresses in a table where 0 means no worker.
 * Wake, lookup and destroy go through those tables, so they also cope with a set that was never
 * made or only partly made. A set must be destroyed before it is created again, because creation
 * zeroes the storage its workers occupy.
 */
#include "soundengine/core/worker_set.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/engine_report.h"

namespace korvend::soundengine {

GuestGlobal<be_u32> gSharedWorkerFlag{"gSharedWorkerFlag"};
GuestGlobal<std::array<uint8_t, kSharedWorkerCount * kEngineWorkerSize>> gSharedWorkerStorage{
    "gSharedWorkerStorage"};
GuestGlobal<std::array<be_u32, kSharedWorkerCount>> gSharedWorkers{"gSharedWorkers"};
GuestGlobal<be_u32> gExtraWorkerFlag{"gExtraWorkerFlag"};
GuestGlobal<std::array<uint8_t, kEngineWorkerSize>> gExtraWorkerStorage{"gExtraWorkerStorage"};
GuestGlobal<std::array<uint8_t, kAuxiliaryAreaSize>> gAuxiliaryArea{"gAuxiliaryArea"};
GuestGlobal<std::array<be_u32, 2>> gExtraWorkerTable{"gExtraWorkerTable"};

namespace {

constexpr int32_t kExtraEntry = 0;
constexpr int32_t kAuxiliaryEntry = 1;

// A worker of the given mode in storage, with the group's priority and
// hardware thread (both only reach a worker with a thread).
uint32_t CreateSetMember(uint32_t storage, uint32_t mode, int32_t priority) {
  // The parameter record lies on the guest stack because CreateEngineWorker takes it by guest
  // address. Only the mode is filled in; the other four fields are 0.
  GuestStackScratch scratch(sizeof(WorkerParams));
  *GuestRecord<WorkerParams>(scratch.address()) = WorkerParams{mode, 0u, 0u, 0u, 0u};
  const uint32_t worker = CreateEngineWorker(storage, scratch.address());
  // A failed creation leaves before the priority and processor calls, so neither of them is given
  // address 0.
  if (worker == 0u) return 0;
  SetEngineWorkerPriority(worker, priority);
  SetEngineWorkerProcessor(worker, kEngineWorkerProcessor);
  return worker;
}

uint32_t TableEntry(int32_t index) {
  // The size is cast to signed so that a negative index is compared as negative and not as a huge
  // unsigned value.
  if (index < 0 || index >= static_cast<int32_t>(gExtraWorkerTable->size())) return 0;
  return (*gExtraWorkerTable)[index];
}

}  // namespace

int32_t CreateWorkerSet(uint32_t mode) {
  *gSharedWorkerFlag = 1u;
  gSharedWorkerStorage->fill(0);
  for (int32_t index = 0; index < kSharedWorkerCount; ++index) {
    // Workers lie back to back: index 2 starts 2 * kEngineWorkerSize bytes into the storage.
    const uint32_t storage = gSharedWorkerStorage.address() + index * kEngineWorkerSize;
    (*gSharedWorkers)[index] = CreateSetMember(storage, mode, kSharedWorkerPriority);
    // The first failure ends the loop. Workers made before it stay in the table, where
    // DestroyWorkerSet finds them.
    if ((*gSharedWorkers)[index] == 0u) {
      ReportEngineError(kReportError, kTextSharedWorkerNotCreated.address());
      return kEngineErrorState;
    }
  }
  return 0;
}

void DestroyWorkerSet() {
  // The loop takes references, so that setting worker to 0 clears the table entry itself and a
  // second destroy finds nothing to do.
  for (be_u32& worker : *gSharedWorkers) {
    if (worker == 0u) continue;
    DestroyEngineWorker(worker);
    worker = 0u;
  }
  // The storage is wiped only after the last worker in it has been destroyed.
  gSharedWorkerStorage->fill(0);
  *gSharedWorkerFlag = 0u;
}

void WakeWorkerSet() {
  for (const be_u32& worker : *gSharedWorkers) {
    if (worker != 0u) WakeEngineWorker(worker);
  }
}

uint32_t GetSetWorker(int32_t index) {
  if (index < 0 || index >= kSharedWorkerCount) {
    ReportEngineErrorByCode(kReportError, kTextBadSetWorkerIndex.address(), kEngineErrorArgument);
    return 0;
  }
  return (*gSharedWorkers)[index];
}

int32_t CreateExtraWorker(uint32_t mode) {
  *gExtraWorkerFlag = 1u;
  gExtraWorkerStorage->fill(0);
  gAuxiliaryArea->fill(0);
  (*gExtraWorkerTable)[kExtraEntry] = CreateSetMember(gExtraWorkerStorage.address(), mode, kExtraWorkerPriority);
  // On failure the auxiliary entry is not filled in, as that happens only once the worker exists.
  if ((*gExtraWorkerTable)[kExtraEntry] == 0u) {
    ReportEngineError(kReportError, kTextExtraWorkerNotCreated.address());
    return kEngineErrorState;
  }
  (*gExtraWorkerTable)[kAuxiliaryEntry] = gAuxiliaryArea.address();
  return 0;
}

void DestroyExtraWorker() {
  (*gExtraWorkerTable)[kAuxiliaryEntry] = 0u;
  // A reference into the table, so the entry can be cleared through it below.
  be_u32& worker = (*gExtraWorkerTable)[kExtraEntry];
  if (worker != 0u) {
    DestroyEngineWorker(worker);
    worker = 0u;
  }
  gAuxiliaryArea->fill(0);
  gExtraWorkerStorage->fill(0);
  *gExtraWorkerFlag = 0u;
}

void WakeExtraWorker() {
  const uint32_t worker = (*gExtraWorkerTable)[kExtraEntry];
  if (worker != 0u) WakeEngineWorker(worker);
}

// Index 0 answers the worker and index 1 the auxiliary area; -1 and 2 fall outside the table and
// answer 0.
uint32_t GetExtraWorkerEntry(int32_t index) { return TableEntry(kExtraEntry + index); }

// Negative indices are refused here because -1 would otherwise reach table entry 0, the extra
// worker.
uint32_t GetAuxiliaryEntry(int32_t index) { return index < 0 ? 0u : TableEntry(kAuxiliaryEntry + index); }

void QueueWorkerItem(uint32_t worker, uint32_t item) { QueueEngineWorkItem(worker, item); }

std::span<const GuestFunctionDef> WorkerSetGuestFunctions() {
  // The array is static because the returned span only points at it and must stay valid after the
  // call.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateWorkerSet),   GUEST_FUNCTION(DestroyWorkerSet),    GUEST_FUNCTION(WakeWorkerSet),
      GUEST_FUNCTION(GetSetWorker),      GUEST_FUNCTION(CreateExtraWorker),   GUEST_FUNCTION(DestroyExtraWorker),
      GUEST_FUNCTION(WakeExtraWorker),   GUEST_FUNCTION(GetExtraWorkerEntry), GUEST_FUNCTION(GetAuxiliaryEntry),
      GUEST_FUNCTION(QueueWorkerItem),
  };
  return functions;
}

std::span<GuestGlobalBase* const> WorkerSetGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gSharedWorkerFlag, &gSharedWorkerStorage, &gSharedWorkers,   &gExtraWorkerFlag,
      &gExtraWorkerStorage, &gAuxiliaryArea,     &gExtraWorkerTable,
  };
  return globals;
}

}  // namespace korvend::soundengine
