/*
 * Builds and tears down two guest records, the engine core and the source stage, each a tagged
 * block with an operation table. A create function stores allocator, name and table first, then
 * makes the parts one after another; the first part that comes back 0 sends the record through its
 * table's destroy slot, and the caller gets 0. Destroying works on a half-built record because the
 * block starts zeroed and a missing part is a zero field. It ends in the delete slot, called with
 * flag 1, which frees the block through the allocator in its tag.
 */
#include "soundengine/core/engine_core.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_lock.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/graph/effect_graph.h"
#include "soundengine/mix/output_mixer.h"
#include "soundengine/mix/route_mixer.h"
#include "soundengine/voices/engine_voice_pool.h"
#include "soundengine/voices/voice_bank.h"

#include <cstddef>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kCoreAlignment = 4;
constexpr uint32_t kVoiceBankSlotDelete = 0;
constexpr uint32_t kVoicePoolSlotRelease = 2;

// The position in the list is the slot number, so the slot constants used for destroy and delete
// have to agree with this order.
GuestClassTable<6> kEngineCoreTable{"kEngineCoreTable",
                                    {GuestSlot<&DestroyEngineCore>(), GuestSlot<&EnterCoreFirstLock>(),
                                     GuestSlot<&LeaveCoreFirstLock>(), GuestSlot<&EnterCoreSecondLock>(),
                                     GuestSlot<&LeaveCoreSecondLock>(), GuestSlot<&DeleteEngineCore>()}};
GuestClassTable<2> kSourceStageTable{"kSourceStageTable",
                                     {GuestSlot<&DestroySourceStage>(), GuestSlot<&DeleteSourceStage>()}};

EngineCore& Core(uint32_t core) { return *GuestRecord<EngineCore>(core); }
SourceStage& Stage(uint32_t stage) { return *GuestRecord<SourceStage>(stage); }

// Releases the part in `field` when present and clears the field.
template <typename Release>
void ReleasePart(be_u32& field, Release release) {
  // The field keeps its value while `release` runs and is cleared afterwards. A field that is
  // already zero is skipped, which is what lets teardown follow a creation that stopped early.
  const uint32_t part = field;
  if (part == 0u) return;
  release(part);
  field = 0u;
}

uint32_t FailedCore(uint32_t core) {
  // The call goes through the core's table, so the table must be stored before the first step that
  // can fail.
  CallVirtual<void>(core, kEngineCoreSlotDestroy);
  return 0;
}

uint32_t FailedStage(uint32_t stage) {
  CallVirtual<void>(stage, kSourceStageSlotDestroy);
  return 0;
}

}  // namespace

uint32_t CreateEngineCore(uint32_t allocator, uint32_t name, uint32_t sourceCapacity, uint32_t groupCount) {
  const uint32_t core = AllocZeroedFromAllocator(sizeof(EngineCore), allocator, kTagEngineCore.address(), kCoreAlignment);
  if (core == 0u) {
    ReportEngineErrorByCode(kReportError, kTextEngineCoreNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  EngineCore& c = Core(core);
  c.allocator = allocator;
  c.name = name;
  c.table = kEngineCoreTable.address();
  // The lock's storage is a field of the core's own block. It needs no allocation, and teardown
  // only clears the lock before the block is freed.
  c.firstLock = CreateLockInBuffer(core + offsetof(EngineCore, firstLockStorage), kLockBufferSize);
  if (c.firstLock == 0u) return FailedCore(core);
  c.secondLock = CreateLockInBuffer(core + offsetof(EngineCore, secondLockStorage), kLockBufferSize);
  if (c.secondLock == 0u) return FailedCore(core);
  // CreateVoiceBank takes the capacity by guest address, so the value is first put into guest
  // stack memory.
  GuestStackScratch capacities(4);
  *GuestRecord<be_u32>(capacities.address()) = sourceCapacity;
  c.voiceBank = CreateVoiceBank(allocator, groupCount, capacities.address(), 1u);
  if (c.voiceBank == 0u) return FailedCore(core);
  c.updateWorker = CreateEngineUpdateWorker(allocator, core);
  if (c.updateWorker == 0u) return FailedCore(core);
  c.mixer = CreateOutputMixer(allocator, kTagEngineMixer.address());
  if (c.mixer == 0u) return FailedCore(core);
  c.effectGraph = CreateEffectGraph(allocator, kTagEngineEffectGraph.address());
  if (c.effectGraph == 0u) return FailedCore(core);
  // The mixer and the graph are joined last, when both exist; DestroyEngineCore parts them before
  // it releases either.
  AttachOutputMixerSend(c.mixer, c.effectGraph);
  return core;
}

void DestroyEngineCore(uint32_t core) {
  EngineCore& c = Core(core);
  // If the effect graph could not be made, the mixer gets here without ever having been attached,
  // so the detach has to accept that state.
  if (c.mixer != 0u) DetachOutputMixerSend(c.mixer);
  // From here the parts go in the reverse order of their creation, which leaves both locks in
  // place until the other parts are gone.
  ReleasePart(c.effectGraph, DestroyEffectGraph);
  ReleasePart(c.mixer, DestroyOutputMixer);
  ReleasePart(c.updateWorker, DestroyEngineUpdateWorker);
  ReleasePart(c.voiceBank, [](uint32_t bank) {
    // The bank is cleaned up while it is still whole; the delete slot, called with flag 1, comes
    // after that.
    CleanUpVoiceBank(bank);
    CallVirtual<uint32_t>(bank, kVoiceBankSlotDelete, 1u);
  });
  ReleasePart(c.secondLock, ClearLock);
  ReleasePart(c.firstLock, ClearLock);
  // This must stay last: the delete slot frees the core's block, and `c` refers to memory inside
  // it.
  CallVirtual<uint32_t>(core, kEngineCoreSlotDelete, 1u);
}

uint32_t DeleteEngineCore(uint32_t core, uint32_t flags) {
  Core(core).table = kEngineCoreTable.address();
  // Bit 0 of the flags decides: 1 or 3 frees the block, 0 or 2 leaves it allocated. The address is
  // returned in both cases, and after a free it is only a number.
  if ((flags & 1u) != 0u) FreeTaggedBlock(core, sizeof(EngineCore));
  return core;
}

// CreateEngineCore returns a core only when both locks were made, so these four wrappers use the
// fields without testing them for zero.
void EnterCoreFirstLock(uint32_t core) { EnterLock(Core(core).firstLock); }
void LeaveCoreFirstLock(uint32_t core) { LeaveLock(Core(core).firstLock); }
void EnterCoreSecondLock(uint32_t core) { EnterLock(Core(core).secondLock); }
void LeaveCoreSecondLock(uint32_t core) { LeaveLock(Core(core).secondLock); }

uint32_t CreateSourceStage(uint32_t allocator, uint32_t name, uint32_t sourceCapacity, uint32_t groupCount,
                           uint32_t voiceTable, uint32_t requestCursor, float rate) {
  const uint32_t stage =
      AllocZeroedFromAllocator(sizeof(SourceStage), allocator, kTagSourceStage.address(), kCoreAlignment);
  if (stage == 0u) {
    ReportEngineErrorByCode(kReportError, kTextSourceStageNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  SourceStage& s = Stage(stage);
  s.allocator = allocator;
  s.name = name;
  s.table = kSourceStageTable.address();
  s.rate = rate;
  s.lock = CreateLockInBuffer(stage + offsetof(SourceStage, lockStorage), kLockBufferSize);
  if (s.lock == 0u) return FailedStage(stage);
  // This block has no allocator word at its end, so it has to be freed through the allocator
  // stored in the stage and not with FreeTaggedBlock.
  s.heapBlock = AllocThroughAllocator(allocator, kSourceStageHeapBytes, kTagSourceStageHeap.address(), kCoreAlignment,
                                      kAllocKindLow);
  if (s.heapBlock == 0u) return FailedStage(stage);
  s.heap = CreateEngineHeapInBuffer(s.heapBlock, static_cast<int32_t>(kSourceStageHeapBytes));
  if (s.heap == 0u) return FailedStage(stage);
  // The pool is made before the route mixer because CreateRouteMixer takes it as an argument.
  // Teardown keeps that order for these two instead of reversing it.
  s.voicePool = CreateEngineVoicePool(allocator, stage, sourceCapacity, groupCount, voiceTable, requestCursor);
  if (s.voicePool == 0u) return FailedStage(stage);
  s.routeMixer = CreateRouteMixer(allocator, kTagSourceRouteMixer.address(), sourceCapacity, s.voicePool);
  if (s.routeMixer == 0u) return FailedStage(stage);
  return stage;
}

void DestroySourceStage(uint32_t stage) {
  SourceStage& s = Stage(stage);
  // Voices still playing take their routes out of the route mixer as they
  // go, so the pool goes before the mixer.
  ReleasePart(s.voicePool, [](uint32_t pool) { CallVirtual<void>(pool, kVoicePoolSlotRelease); });
  ReleasePart(s.routeMixer, DestroyRouteMixer);
  // The heap was built inside heapBlock, so it is taken down before the block under it is freed.
  ReleasePart(s.heap, DestroyAllInList);
  const uint32_t allocator = s.allocator;
  ReleasePart(s.heapBlock, [allocator](uint32_t block) { FreeThroughAllocator(allocator, block); });
  ReleasePart(s.lock, ClearLock);
  CallVirtual<uint32_t>(stage, kSourceStageSlotDelete, 1u);
}

uint32_t DeleteSourceStage(uint32_t stage, uint32_t flags) {
  Stage(stage).table = kSourceStageTable.address();
  // The size must be the one used at creation, since the allocator's word is looked up at stage +
  // sizeof(SourceStage).
  if ((flags & 1u) != 0u) FreeTaggedBlock(stage, sizeof(SourceStage));
  return stage;
}

std::span<const GuestFunctionDef> EngineCoreGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateEngineCore),    GUEST_FUNCTION(DestroyEngineCore),   GUEST_FUNCTION(DeleteEngineCore),
      GUEST_FUNCTION(EnterCoreFirstLock),  GUEST_FUNCTION(LeaveCoreFirstLock),  GUEST_FUNCTION(EnterCoreSecondLock),
      GUEST_FUNCTION(LeaveCoreSecondLock), GUEST_FUNCTION(CreateSourceStage),   GUEST_FUNCTION(DestroySourceStage),
      GUEST_FUNCTION(DeleteSourceStage),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EngineCoreGuestGlobals() {
  // Both tables sit in the unnamed namespace, so code elsewhere cannot name them and gets at them
  // through this list.
  static GuestGlobalBase* const globals[] = {&kEngineCoreTable, &kSourceStageTable};
  return globals;
}

}  // namespace korvend::soundengine
