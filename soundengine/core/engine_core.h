#pragma once
// The two composite objects the sound engine builds first. The engine core
// owns the engine's two locks (the first serialises the public operations
// against the render pass, the second is held while the stages run), the
// output mixer with its effect graph, the voice bank and the update worker.
// The source stage owns a private heap, the engine voice pool and the route
// mixer at the head of the signal chain.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kEngineCoreSlotDestroy = 0;
inline constexpr uint32_t kEngineCoreSlotEnterFirst = 1;
inline constexpr uint32_t kEngineCoreSlotLeaveFirst = 2;
inline constexpr uint32_t kEngineCoreSlotEnterSecond = 3;
inline constexpr uint32_t kEngineCoreSlotLeaveSecond = 4;
inline constexpr uint32_t kEngineCoreSlotDelete = 5;
inline constexpr uint32_t kSourceStageSlotDestroy = 0;
inline constexpr uint32_t kSourceStageSlotDelete = 1;
inline constexpr uint32_t kSourceStageHeapBytes = 32768;

struct EngineCore {
  be_u32 table;
  be_u32 allocator;
  be_u32 name;
  be_u32 firstLock;
  std::array<uint8_t, 72> firstLockStorage;
  be_u32 secondLock;
  std::array<uint8_t, 72> secondLockStorage;
  be_u32 mixer;         // OutputMixer
  be_u32 effectGraph;   // EffectGraph, the mixer's send target
  be_u32 voiceBank;     // VoiceBank
  be_u32 updateWorker;  // EngineUpdateWorker with this core as owner
};
KORVEND_RECORD_SIZE(EngineCore, 180);
KORVEND_FIELD_AT(EngineCore, mixer, 164);
KORVEND_FIELD_AT(EngineCore, updateWorker, 176);

struct SourceStage {
  be_u32 table;
  be_u32 allocator;
  be_u32 name;
  be_f32 rate;
  be_u32 lock;
  std::array<uint8_t, 72> lockStorage;
  be_u32 voicePool;   // EngineVoicePool
  be_u32 routeMixer;  // RouteMixer over the voice pool
  be_u32 heapBlock;
  be_u32 heap;
};
KORVEND_RECORD_SIZE(SourceStage, 108);
KORVEND_FIELD_AT(SourceStage, voicePool, 92);

// The core, or 0: no memory for it (reported, -3), or a part that could not
// be made (reported by its creator; everything made is released).
uint32_t CreateEngineCore(uint32_t allocator, uint32_t name, uint32_t sourceCapacity, uint32_t groupCount);
// Slot 0: the send detached, then graph, mixer, worker, bank and the locks
// released, then slot 5 with 1.
void DestroyEngineCore(uint32_t core);
uint32_t DeleteEngineCore(uint32_t core, uint32_t flags);
void EnterCoreFirstLock(uint32_t core);
void LeaveCoreFirstLock(uint32_t core);
void EnterCoreSecondLock(uint32_t core);
void LeaveCoreSecondLock(uint32_t core);

// The stage, or 0 as CreateEngineCore answers. The voice table and request
// cursor are the voice bank's first pool's.
uint32_t CreateSourceStage(uint32_t allocator, uint32_t name, uint32_t sourceCapacity, uint32_t groupCount,
                           uint32_t voiceTable, uint32_t requestCursor, float rate);
// Slot 0: route mixer, voice pool, the heap's blocks, the heap block and
// the lock released, then slot 1 with 1.
void DestroySourceStage(uint32_t stage);
uint32_t DeleteSourceStage(uint32_t stage, uint32_t flags);

std::span<const GuestFunctionDef> EngineCoreGuestFunctions();
std::span<GuestGlobalBase* const> EngineCoreGuestGlobals();

}  // namespace korvend::soundengine
