#pragma once
// The engine's six workers in engine-wide storage: five shared workers and
// an extra worker with a 260-byte auxiliary area beside it. Mode 1 gives
// each worker its own thread (priority 2 for the shared ones, -2 for the
// extra one, all on hardware thread 5); mode 0 leaves them without threads,
// to run only when woken.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "soundengine/core/engine_worker.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr int32_t kSharedWorkerCount = 5;
inline constexpr int32_t kSharedWorkerPriority = 2;
inline constexpr int32_t kExtraWorkerPriority = -2;
inline constexpr int32_t kEngineWorkerProcessor = 5;
inline constexpr uint32_t kAuxiliaryAreaSize = 260;

extern GuestGlobal<be_u32> gSharedWorkerFlag;
extern GuestGlobal<std::array<uint8_t, kSharedWorkerCount * kEngineWorkerSize>> gSharedWorkerStorage;
extern GuestGlobal<std::array<be_u32, kSharedWorkerCount>> gSharedWorkers;
extern GuestGlobal<be_u32> gExtraWorkerFlag;
extern GuestGlobal<std::array<uint8_t, kEngineWorkerSize>> gExtraWorkerStorage;
extern GuestGlobal<std::array<uint8_t, kAuxiliaryAreaSize>> gAuxiliaryArea;
// Entry 0 the extra worker, entry 1 the auxiliary area.
extern GuestGlobal<std::array<be_u32, 2>> gExtraWorkerTable;

// 0, or -1 after a report when a worker cannot be made (the earlier ones
// stay until DestroyWorkerSet).
int32_t CreateWorkerSet(uint32_t mode);
void DestroyWorkerSet();
void WakeWorkerSet();
// Workers 0..4; any other index is reported with code -2 and answers 0.
uint32_t GetSetWorker(int32_t index);
int32_t CreateExtraWorker(uint32_t mode);
void DestroyExtraWorker();
void WakeExtraWorker();
// Word index of the two-entry table from the extra worker's entry, or from
// the auxiliary area's; 0 for an index that leaves the table.
uint32_t GetExtraWorkerEntry(int32_t index);
uint32_t GetAuxiliaryEntry(int32_t index);
void QueueWorkerItem(uint32_t worker, uint32_t item);

std::span<const GuestFunctionDef> WorkerSetGuestFunctions();
std::span<GuestGlobalBase* const> WorkerSetGuestGlobals();

}  // namespace korvend::soundengine
