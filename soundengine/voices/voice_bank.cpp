/*
 * Builds an array of voice pools from a list of capacities and routes voice and request calls to a
 * pool chosen by index. Creation goes through the bank's method table: init allocates the array
 * and fills it pool by pool, and clean-up undoes whatever part was built. A request gets a handle
 * with a serial above the pool index, so a later retire finds the same pool from the low byte.
 * Clean-up must come before deletion, which frees only the bank itself.
 */
#include "soundengine/voices/voice_bank.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/voices/pool_voice.h"
#include "soundengine/voices/small_container.h"
#include "soundengine/voices/voice_pool.h"
#include "soundengine/voices/voice_request.h"
#include "soundengine/voices/voices_constants.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kBankAlignment = 8;
constexpr uint32_t kRequestAlignment = 4;
constexpr int32_t kRequestKind = 2;
constexpr uint32_t kBankSlotInit = 2;
constexpr uint32_t kBankSlotCleanup = 3;
constexpr uint32_t kBankSlotCreatePool = 4;
constexpr uint32_t kBankSlotRequestArgument = 5;
constexpr uint32_t kSerialMask = 0xFFFFFF00u;
constexpr uint32_t kPoolIndexMask = 0xFFu;
constexpr uint32_t kLargestPoolIndex = 254;

// An entry's position is the slot number passed to CallVirtual, so the order must agree with the
// kBankSlot constants. Slot 1 is empty and must not be called.
GuestClassTable<6> kVoiceBankTable{
    "kVoiceBankTable",
    {GuestSlot<&DeleteVoiceBank>(), nullptr, GuestSlot<&InitVoiceBank>(), GuestSlot<&CleanUpVoiceBank>(),
     GuestSlot<&CreateBankPool>(), GuestSlot<&GetBankRequestAlignment>()}};

VoiceBank& Bank(uint32_t bank) { return *GuestRecord<VoiceBank>(bank); }
uint32_t PoolAt(uint32_t bank, uint32_t i) { return GuestRecord<be_u32>(Bank(bank).pools)[i]; }
VoicePool& PoolOf(uint32_t bank, uint32_t i) { return *GuestRecord<VoicePool>(PoolAt(bank, i)); }

bool IndexFits(uint32_t bank, uint32_t poolIndex) {
  // Both tests are needed: clean-up sets pools to 0 but leaves poolCount as it was, so the count
  // alone would let an index through to a freed array.
  if (poolIndex < Bank(bank).poolCount && Bank(bank).pools != 0u) return true;
  ReportEngineErrorByCode(kReportError, kTextBankPoolIndexRefused.address(), kEngineErrorState);
  return false;
}

uint32_t NewRequest(uint32_t bank, uint32_t word, const GuestGlobalBase& text) {
  // The bank's own slot 5 ignores the word and answers 4; asking through the table lets another
  // table give a different value.
  const uint32_t argument = CallVirtual<uint32_t>(bank, kBankSlotRequestArgument, word);
  const uint32_t request =
      AllocTaggedBlock(sizeof(VoiceRequest), Bank(bank).allocator, kRequestKind, kTagVoiceRequest.address(), argument);
  if (request == 0u) ReportEngineErrorByCode(kReportError, text.address(), kEngineErrorMemory);
  return request;
}

void QueueOnPool(uint32_t bank, uint32_t poolIndex, uint32_t request) {
  const uint32_t pool = PoolAt(bank, poolIndex);
  PushListBack(pool + static_cast<uint32_t>(offsetof(VoicePool, requests)), request);
  VoicePool& p = *GuestRecord<VoicePool>(pool);
  // Every push sets the cursor back to the head of the list, even if it had moved further along,
  // so a walk from it starts with the first request still listed.
  p.requestCursor = uint32_t{p.requests.head};
}

}  // namespace

uint32_t CreateVoiceBank(uint32_t allocator, uint32_t ownerWord, uint32_t capacities, uint32_t count) {
  uint32_t total = 0;
  for (uint32_t i = 0; i < count; ++i) total += GuestRecord<be_u32>(capacities)[i];
  const uint32_t bank = AllocZeroedFromAllocator(sizeof(VoiceBank), allocator, kTagVoiceBank.address(), kBankAlignment);
  if (bank == 0u) {
    ReportEngineErrorByCode(kReportError, kTextVoiceBankNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  VoiceBank& b = Bank(bank);
  // Init is reached through the table and reads the allocator and owner word, so these fields must
  // be set before the call. With pools at 0, clean-up returns at once if the array cannot be had.
  b.ownerWord = ownerWord;
  b.allocator = allocator;
  b.pools = 0;
  b.poolCount = 0;
  b.totalCapacity = total;
  b.table = kVoiceBankTable.address();
  b.serial = kFirstRequestSerial;
  if (CallVirtual<uint32_t>(bank, kBankSlotInit, capacities, count) == 0u) {
    // Init has already run clean-up when it fails, so only the bank's own block is left to free,
    // which flag 1 does.
    CallVirtual<uint32_t>(bank, 0, 1u);
    return 0;
  }
  return bank;
}

uint32_t InitVoiceBank(uint32_t bank, uint32_t capacities, uint32_t count) {
  VoiceBank& b = Bank(bank);
  b.pools = AllocThroughAllocator(b.allocator, 4u * count, kTagBankPoolArray.address(), kBankAlignment, kAllocKindLow);
  if (b.pools == 0u) {
    ReportEngineErrorByCode(kReportError, kTextBankPoolArrayNoMemory.address(), kEngineErrorMemory);
    CallVirtual<void>(bank, kBankSlotCleanup);
    return 0;
  }
  // The count is set before any pool exists so that clean-up, which loops up to it, reaches the
  // pools built before a failure.
  b.poolCount = count;
  if (count == 0u) return 1;
  // Clean-up skips zero entries. If pool 2 of 4 fails, entries 0 and 1 are deleted, and 2 and 3
  // must read as 0 rather than as leftover memory.
  std::memset(GuestRecord<uint8_t>(b.pools), 0, 4u * count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t pool = CallVirtual<uint32_t>(bank, kBankSlotCreatePool, uint32_t{b.allocator},
                                                uint32_t{GuestRecord<be_u32>(capacities)[i]}, uint32_t{b.ownerWord}, i);
    GuestRecord<be_u32>(Bank(bank).pools)[i] = pool;
    if (pool == 0u) {
      CallVirtual<void>(bank, kBankSlotCleanup);
      return 0;
    }
  }
  return 1;
}

void CleanUpVoiceBank(uint32_t bank) {
  VoiceBank& b = Bank(bank);
  if (b.pools == 0u) return;
  for (uint32_t i = 0; i < b.poolCount; ++i) {
    const uint32_t pool = PoolAt(bank, i);
    if (pool == 0u) continue;
    // The pool's contents go first, because the slot 0 call with flag 1 deletes the pool object.
    CleanUpVoicePool(pool);
    CallVirtual<uint32_t>(pool, 0, 1u);
    GuestRecord<be_u32>(b.pools)[i] = 0;
  }
  FreeThroughAllocator(b.allocator, b.pools);
  // Clearing the word makes a second clean-up do nothing and makes IndexFits refuse further pool
  // calls.
  b.pools = 0;
}

uint32_t DeleteVoiceBank(uint32_t bank, uint32_t flags) {
  Bank(bank).table = SmallContainerTable();
  if ((flags & 1u) != 0u) FreeTaggedBlock(bank, sizeof(VoiceBank));
  return bank;
}

uint32_t GetBankRequestAlignment(uint32_t /*bank*/, uint32_t /*word*/) { return kRequestAlignment; }

uint32_t AcquireBankVoice(uint32_t bank, uint32_t poolIndex, uint32_t a, uint32_t b) {
  return IndexFits(bank, poolIndex) ? AcquirePoolVoice(PoolAt(bank, poolIndex), a, b) : 0u;
}

uint32_t StealBankVoice(uint32_t bank, uint32_t poolIndex, uint32_t request, uint32_t a, uint32_t b,
                        uint32_t noticeWord) {
  return IndexFits(bank, poolIndex) ? StealPoolVoice(PoolAt(bank, poolIndex), request, a, b, noticeWord) : 0u;
}

void ReleaseBankVoice(uint32_t bank, uint32_t voice) {
  // The voice carries the index of its pool, so the caller does not have to remember where it was
  // taken from.
  const uint32_t poolIndex = GuestRecord<PoolVoice>(voice)->poolIndex;
  if (IndexFits(bank, poolIndex)) ReleasePoolVoice(PoolAt(bank, poolIndex), voice);
}

uint32_t PickBankPoolWithMostFree(uint32_t bank) {
  uint32_t best = 0;
  uint32_t most = 0;
  for (uint32_t i = 0; i < Bank(bank).poolCount; ++i) {
    const uint32_t free = PoolOf(bank, i).freeList.count;
    // The strict comparison keeps the earliest pool on a tie: free counts 2, 5, 5 pick index 1. If
    // no pool has a free voice, the answer stays 0.
    if (free > most) {
      best = i;
      most = free;
    }
  }
  if (best > kLargestPoolIndex) {
    ReportEngineErrorByCode(kReportError, kTextTooManyBankPools.address(), kEngineErrorState);
  }
  // The index shares a handle with the serial and has only the low eight bits there.
  return best & kPoolIndexMask;
}

uint32_t GetBankPoolFreeCount(uint32_t bank, uint32_t poolIndex) {
  return IndexFits(bank, poolIndex) ? uint32_t{PoolOf(bank, poolIndex).freeList.count} : 0u;
}

uint32_t GetBankPoolVoiceTable(uint32_t bank, uint32_t poolIndex) {
  return IndexFits(bank, poolIndex) ? uint32_t{PoolOf(bank, poolIndex).voiceTable} : 0u;
}

uint32_t GetBankPoolRequestCursor(uint32_t bank, uint32_t poolIndex) {
  if (!IndexFits(bank, poolIndex)) return 0;
  // This is the guest address of the cursor field inside the pool, not the cursor's value, so the
  // caller can read or change it in place.
  return PoolAt(bank, poolIndex) + static_cast<uint32_t>(offsetof(VoicePool, requestCursor));
}

uint32_t QueueSourceCreateRequest(uint32_t bank, uint32_t word) {
  const uint32_t request = NewRequest(bank, word, kTextCreateRequestNoMemory);
  if (request == 0u) return 0;
  VoiceRequest& r = *GuestRecord<VoiceRequest>(request);
  r.previous = 0;
  r.next = 0;
  r.word = 0;
  VoiceBank& b = Bank(bank);
  const uint32_t serial = b.serial;
  // Serials step by 256 to leave the low byte clear for the pool index: serial 768 with pool 2
  // gives handle 770. When the upper 24 bits are all ones the count restarts at 256, not 0, so a
  // handle is never 0 and cannot be mistaken for failure.
  b.serial = (serial & kSerialMask) == kSerialMask ? kFirstRequestSerial : serial + kFirstRequestSerial;
  const uint32_t poolIndex = PickBankPoolWithMostFree(bank);
  r.state = 0;
  r.kind = kVoiceRequestCreate;
  r.baseId = 0;
  r.handle = serial | poolIndex;
  // Without pools the pick is 0 and is refused here. The request is on no list yet, so it must be
  // freed before returning; the serial it used is not reused.
  if (!IndexFits(bank, poolIndex)) {
    FreeTaggedBlock(request, sizeof(VoiceRequest));
    return 0;
  }
  QueueOnPool(bank, poolIndex, request);
  return serial | poolIndex;
}

uint32_t QueueSourceRetireRequest(uint32_t bank, uint32_t handle) {
  // Handle 770 gives 770 & 255 = 2, the pool that took the create request. The index is checked
  // before the allocation, so a refusal has nothing to free.
  const uint32_t poolIndex = handle & kPoolIndexMask;
  if (!IndexFits(bank, poolIndex)) return 0;
  const uint32_t request = NewRequest(bank, handle, kTextRetireRequestNoMemory);
  if (request == 0u) return 0;
  VoiceRequest& r = *GuestRecord<VoiceRequest>(request);
  r.previous = 0;
  r.next = 0;
  r.word = 0;
  r.handle = handle;
  r.state = 0;
  r.kind = kVoiceRequestRetire;
  r.baseId = 0;
  QueueOnPool(bank, poolIndex, request);
  return 1;
}

void PurgeBankRequests(uint32_t bank) {
  // Needed after clean-up, when poolCount may still be above 0 but there is no array to read.
  if (Bank(bank).pools == 0u) return;
  for (uint32_t i = 0; i < Bank(bank).poolCount; ++i) PurgeFinishedRequests(PoolAt(bank, i));
}

std::span<const GuestFunctionDef> VoiceBankGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateVoiceBank),          GUEST_FUNCTION(InitVoiceBank),
      GUEST_FUNCTION(CleanUpVoiceBank),         GUEST_FUNCTION(DeleteVoiceBank),
      GUEST_FUNCTION(GetBankRequestAlignment),
      GUEST_FUNCTION(AcquireBankVoice),         GUEST_FUNCTION(StealBankVoice),
      GUEST_FUNCTION(ReleaseBankVoice),         GUEST_FUNCTION(PickBankPoolWithMostFree),
      GUEST_FUNCTION(GetBankPoolFreeCount),     GUEST_FUNCTION(GetBankPoolVoiceTable),
      GUEST_FUNCTION(GetBankPoolRequestCursor), GUEST_FUNCTION(QueueSourceCreateRequest),
      GUEST_FUNCTION(QueueSourceRetireRequest), GUEST_FUNCTION(PurgeBankRequests),
  };
  return functions;
}

std::span<GuestGlobalBase* const> VoiceBankGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kVoiceBankTable};
  return globals;
}

}  // namespace korvend::soundengine
