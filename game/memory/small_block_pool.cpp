#include "game/memory/small_block_pool.h"

#include "game/memory/memory_api.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "platform/crt/memory_functions.h"
#include "platform/runtime/logging.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

#if defined(__x86_64__) || defined(_M_X64)
#include <immintrin.h>
#endif

#ifdef KORVEND_GUEST_HEAP_CHECK
#include "game/memory/small_block_pool_guard.h"
#endif

namespace korvend::core {

SmallBlockHookWords gSmallBlockHooks{"SmallBlockHooks"};
GuestGlobal<SmallBlockPoolState> gSmallBlockPool{"SmallBlockPool"};
GuestGlobal<MediumBlockArena> gMediumBlockArena{"MediumBlockArena", 16};

void SmallBlockHookWords::WriteInitialValue(uint8_t* host) const {
  SmallBlockHooks hooks{GuestAddressOf<&OperatorNew>(), GuestAddressOf<&OperatorDelete>()};
  std::memcpy(host, &hooks, sizeof(hooks));
}

namespace {

void CpuRelax() {
#if defined(__x86_64__) || defined(_M_X64)
  _mm_pause();
#endif
}

// The standard library allocates from every guest thread, so the pool's
// counters and in-use words are only touched under this lock. It is held for
// a few dozen loads and stores (a few hundred on the slow path), so a waiter
// spins rather than sleeps, and yields once the holder looks preempted.
// Uncontended, a std::mutex added about 10 ns (some 60%) to an alloc+free
// pair; this lock adds next to nothing. Fallbacks to OperatorNew and
// OperatorDelete happen outside it: the heap set has its own locks.
class PoolLock {
 public:
  void lock() {
    while (held_.exchange(true, std::memory_order_acquire)) {
      for (int spins = 0; held_.load(std::memory_order_relaxed); ++spins) {
        if (spins < kSpinsBeforeYield) {
          CpuRelax();
        } else {
          std::this_thread::yield();
        }
      }
    }
  }
  void unlock() { held_.store(false, std::memory_order_release); }

 private:
  static constexpr int kSpinsBeforeYield = 100;
  std::atomic<bool> held_{false};
};

PoolLock pool_lock;

struct BlockRef {
  uint32_t slab;
  uint32_t index;  // within the slab
};

uint32_t BlockAddress(const SmallBlockPoolState& pool, BlockRef ref) {
  return pool.slab_base[ref.slab] + ref.index * kPoolBlockSize;
}

bool IsFree(const SmallBlockPoolState& pool, BlockRef ref) {
  return GuestRecord<PoolBlock>(BlockAddress(pool, ref))->in_use == 0u;
}

BlockRef HintOf(const SmallBlockPoolState& pool, uint32_t slab) { return {slab, pool.slab_hint[slab]}; }

// The group with the fewest blocks in use, the lowest index on ties.
uint32_t FindLeastUsedGroup(const SmallBlockPoolState& pool, uint32_t slab) {
  uint32_t best = 0;
  for (uint32_t group = 1; group < kPoolGroupsPerSlab; ++group) {
    if (pool.group_used[slab][group] < pool.group_used[slab][best]) best = group;
  }
  return best;
}

std::optional<BlockRef> FindFreeInGroup(const SmallBlockPoolState& pool, uint32_t slab, uint32_t group) {
  for (uint32_t i = 0; i < kPoolBlocksPerGroup; ++i) {
    BlockRef ref{slab, group * kPoolBlocksPerGroup + i};
    if (IsFree(pool, ref)) return ref;
  }
  return std::nullopt;
}

// The hint of the slab freed last, else the first free hint of a slab that is
// not full, else the first free block of the least used slab's least used group.
std::optional<BlockRef> FindFreePoolBlock(const SmallBlockPoolState& pool) {
  BlockRef last = HintOf(pool, pool.last_slab);
  if (IsFree(pool, last)) return last;
  std::optional<uint32_t> least_used;
  for (uint32_t slab = 0; slab < kPoolSlabCount; ++slab) {
    uint32_t used = pool.slab_used[slab];
    if (used >= kPoolBlocksPerSlab) continue;
    if (IsFree(pool, HintOf(pool, slab))) return HintOf(pool, slab);
    if (!least_used || used < pool.slab_used[*least_used]) least_used = slab;
  }
  if (!least_used) return std::nullopt;
  return FindFreeInGroup(pool, *least_used, FindLeastUsedGroup(pool, *least_used));
}

uint32_t TakePoolBlock(SmallBlockPoolState& pool) {
  if (pool.total_in_use >= kPoolBlockCount) return 0;
  std::optional<BlockRef> ref = FindFreePoolBlock(pool);
  if (!ref) return 0;
  uint32_t address = BlockAddress(pool, *ref);
  GuestRecord<PoolBlock>(address)->in_use = 1;
  ++pool.total_in_use;
  ++pool.slab_used[ref->slab];
  ++pool.group_used[ref->slab][ref->index / kPoolBlocksPerGroup];
  return address;
}

uint32_t TakeArenaSlot(SmallBlockPoolState& pool) {
  if (pool.arena_in_use >= kArenaSlotCount) return 0;
  for (ArenaSlot& slot : gMediumBlockArena->slots) {
    if (slot.in_use == 0u) {
      slot.in_use = 1;
      ++pool.arena_in_use;
      return GuestPtrTo(&slot).address();
    }
  }
  return 0;
}

bool InPool(const SmallBlockPoolState& pool, uint32_t address) {
  return address >= pool.slab_base[0] && address < pool.slab_base[kPoolSlabCount - 1] + kPoolSlabSize;
}

bool InArena(uint32_t address) {
  uint32_t arena = gMediumBlockArena.address();
  return address >= arena && address < arena + sizeof(MediumBlockArena);
}

enum class Release { kDone, kNotInUse, kNotABlock };

// kDone when the address is a pool block or arena slot in use.
Release StateOfPoolBlock(const SmallBlockPoolState& pool, uint32_t address) {
  if ((address - pool.slab_base[0]) % kPoolBlockSize != 0) return Release::kNotABlock;
  return GuestRecord<PoolBlock>(address)->in_use == 0u ? Release::kNotInUse : Release::kDone;
}

Release StateOfArenaSlot(uint32_t address) {
  uint32_t offset = address - gMediumBlockArena.address();
  if (offset % kArenaSlotSize != 0) return Release::kNotABlock;
  return gMediumBlockArena->slots[offset / kArenaSlotSize].in_use == 0u ? Release::kNotInUse : Release::kDone;
}

void ReleasePoolBlock(SmallBlockPoolState& pool, uint32_t address) {
  PoolBlock* block = GuestRecord<PoolBlock>(address);
  uint32_t slab = block->slab;
  uint32_t index = (address - pool.slab_base[slab]) / kPoolBlockSize;
  block->in_use = 0;
  pool.last_slab = slab;
  --pool.total_in_use;
  --pool.group_used[slab][index / kPoolBlocksPerGroup];
  --pool.slab_used[slab];
  pool.slab_hint[slab] = index;
}

void ReleaseArenaSlot(SmallBlockPoolState& pool, uint32_t address) {
  gMediumBlockArena->slots[(address - gMediumBlockArena.address()) / kArenaSlotSize].in_use = 0;
  --pool.arena_in_use;
}

void ReleaseBlockInUse(SmallBlockPoolState& pool, uint32_t address) {
  if (InArena(address)) {
    ReleaseArenaSlot(pool, address);
  } else {
    ReleasePoolBlock(pool, address);
  }
}

Release ReleaseSmallBlock(SmallBlockPoolState& pool, uint32_t address) {
  Release state = InArena(address) ? StateOfArenaSlot(address) : StateOfPoolBlock(pool, address);
  if (state != Release::kDone) return state;
#ifdef KORVEND_GUEST_HEAP_CHECK
  // The block goes into the quarantine; the one it pushes out is released.
  if (IsSmallBlockPoolChecked()) address = QuarantineSmallBlock(address);
  if (address == 0) return Release::kDone;
#endif
  ReleaseBlockInUse(pool, address);
  return Release::kDone;
}

uint32_t TakeSmallBlock(SmallBlockPoolState& pool, uint32_t size) {
  return size <= kPoolLargestRequest ? TakePoolBlock(pool) : TakeArenaSlot(pool);
}

#ifdef KORVEND_GUEST_HEAP_CHECK
// A pool or arena with no block left gives its quarantine back first.
uint32_t TakeCheckedSmallBlock(SmallBlockPoolState& pool, uint32_t size) {
  uint32_t block = TakeSmallBlock(pool, size);
  if (!block) {
    for (uint32_t held : TakeSmallBlockQuarantine()) ReleaseBlockInUse(pool, held);
    block = TakeSmallBlock(pool, size);
  }
  if (block) GuardSmallBlock(block, size);
  return block;
}
#endif

void ReportBadFree(uint32_t address, Release result) {
  if (result == Release::kNotInUse) {
    VELA_LOG("core", spdlog::level::err, "small-block free of 0x{:08X}: the block is not in use (freed twice?)",
             address);
  } else {
    VELA_LOG("core", spdlog::level::err, "small-block free of 0x{:08X}: not the start of a block", address);
  }
}

}  // namespace

void SmallBlockPool() {
#ifdef KORVEND_GUEST_HEAP_CHECK
  ForgetSmallBlockPoolCheck();
#endif
  SmallBlockPoolState& pool = *gSmallBlockPool;
  uint32_t storage = OperatorNew(kPoolStorageSize);
  crt::memset(storage, 0, kPoolSlabCount * kPoolSlabSize);
  for (uint32_t slab = 0; slab < kPoolSlabCount; ++slab) {
    pool.slab_base[slab] = storage + slab * kPoolSlabSize;
    for (uint32_t index = 0; index < kPoolBlocksPerSlab; ++index) {
      GuestRecord<PoolBlock>(BlockAddress(pool, {slab, index}))->slab = slab;
    }
    for (be_u32& count : pool.group_used[slab]) count = 0;
    pool.slab_used[slab] = 0;
    pool.slab_hint[slab] = 0;
  }
  pool.total_in_use = 0;
  pool.last_slab = 0;
  crt::memset(gMediumBlockArena.address(), 0, sizeof(MediumBlockArena));
  pool.arena_in_use = 0;
  gSmallBlockHooks->alloc = GuestAddressOf<&SmallBlockPoolAlloc>();
  gSmallBlockHooks->free = GuestAddressOf<&SmallBlockPoolFree>();
}

uint32_t SmallBlockAlloc(uint32_t size) { return CallGuest<uint32_t>(gSmallBlockHooks->alloc, size); }

void SmallBlockFree(uint32_t address) { CallGuest(gSmallBlockHooks->free, address); }

uint32_t SmallBlockPoolAlloc(uint32_t size) {
  if (size <= kArenaLargestRequest) {
    SmallBlockPoolState& pool = *gSmallBlockPool;
    std::lock_guard hold(pool_lock);
#ifdef KORVEND_GUEST_HEAP_CHECK
    uint32_t block = IsSmallBlockPoolChecked() ? TakeCheckedSmallBlock(pool, size) : TakeSmallBlock(pool, size);
#else
    uint32_t block = TakeSmallBlock(pool, size);
#endif
    if (block) return block;
  }
  return OperatorNew(size);
}

void SmallBlockPoolFree(uint32_t address) {
  SmallBlockPoolState& pool = *gSmallBlockPool;
  if (!InPool(pool, address) && !InArena(address)) {
    OperatorDelete(address);
    return;
  }
  Release result;
  {
    std::lock_guard hold(pool_lock);
    result = ReleaseSmallBlock(pool, address);
  }
  if (result != Release::kDone) ReportBadFree(address, result);
}

}  // namespace korvend::core
