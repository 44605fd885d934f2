#pragma once
// The engine's background update: an update thread that runs one pass each
// time its event is set, and a tick thread that sets it every 16 ms. A pass
// brackets its work with the owner's slots 1 and 3 (closed with 4, then 2),
// lets the stream system schedule its reads and services every child sound
// registered with the worker.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "soundengine/graph/engine_list.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kUpdateWorkerSlotDelete = 0;
inline constexpr uint32_t kUpdateTickMilliseconds = 16;
inline constexpr int32_t kUpdateThreadPriority = 2;
inline constexpr int32_t kUpdateHardwareThread = 5;
// A child's list node sits at child + 4.
inline constexpr uint32_t kUpdateChildNodeOffset = 4;

struct EngineUpdateWorker {
  be_u32 table;
  be_u32 owner;  // slots 1 .. 4 bracket each pass
  EngineList children;
  be_u32 event;
  std::array<uint8_t, 72> eventStorage;
  be_u32 updateThread;
  std::array<uint8_t, 144> updateThreadStorage;
  be_u32 tickThread;
  std::array<uint8_t, 144> tickThreadStorage;
};
KORVEND_RECORD_SIZE(EngineUpdateWorker, 392);
KORVEND_FIELD_AT(EngineUpdateWorker, updateThread, 96);
KORVEND_FIELD_AT(EngineUpdateWorker, tickThread, 244);

// The worker with its threads running, or 0 (no memory: reported with code
// -3; an event or thread that could not be made: everything made so far is
// stopped and the block freed).
uint32_t CreateEngineUpdateWorker(uint32_t allocator, uint32_t owner);
// 1, or 0 with everything it made stopped again.
uint32_t StartEngineUpdateThreads(uint32_t worker);
// The tick thread first, the update thread next, the event last.
void StopEngineUpdateThreads(uint32_t worker);
void DestroyEngineUpdateWorker(uint32_t worker);
uint32_t DeleteEngineUpdateWorker(uint32_t worker, uint32_t flags);
void WakeEngineUpdateWorker(uint32_t worker);
void AddEngineUpdateChild(uint32_t worker, uint32_t child);
void RemoveEngineUpdateChild(uint32_t worker, uint32_t child);
uint32_t EngineUpdateThreadBody(uint32_t worker);
uint32_t EngineTickThreadBody(uint32_t worker);
uint32_t WaitEngineUpdateEvent(uint32_t worker);
uint32_t SignalEngineUpdateEvent(uint32_t worker);
uint32_t WaitEngineTick(uint32_t worker);
uint32_t RunEngineUpdatePass(uint32_t worker);

// Tests run passes by hand: while threads are held, StartEngineUpdateThreads
// makes the event only.
void HoldEngineUpdateThreads(bool held);

std::span<const GuestFunctionDef> EngineUpdateWorkerGuestFunctions();
std::span<GuestGlobalBase* const> EngineUpdateWorkerGuestGlobals();

}  // namespace korvend::soundengine
