/*
 * Serves fixed-size blocks from one slice of guest memory, with a byte per block in place of a
 * free list. InitBlockPool lays out the slice; allocating scans the bytes for the first 0, and
 * freeing turns an address back into an index to clear its byte. Both work under the pool's own
 * lock. When the heap check is built in, checked pools have their search and free steps handed to
 * the guard code.
 */
#include "soundengine/setup/block_pool.h"

#include "soundengine/core/engine_report.h"
#include "soundengine/engine_texts.h"

#include <cstring>

#ifdef KORVEND_GUEST_HEAP_CHECK
#include "soundengine/setup/block_pool_guard.h"
#endif

namespace korvend::soundengine {
namespace {

// The 104-byte header area plus 8, which covers the up to 7 bytes lost when the pool's start is
// rounded up.
constexpr uint32_t kBlockPoolOverhead = 112;

BlockPool& Pool(uint32_t pool) { return *GuestRecord<BlockPool>(pool); }

uint32_t RoundUpTo8(int32_t size) { return (static_cast<uint32_t>(size) + 7u) & ~7u; }

uint8_t* Flags(const BlockPool& p) { return GuestRecord<uint8_t>(p.flags); }

// The index of the block that starts at `block`, or -1.
int32_t IndexOf(const BlockPool& p, uint32_t block) {
  const uint32_t size = static_cast<uint32_t>(int32_t{p.block_size});
  // Keeps the subtraction below from wrapping and the division from a size of 0. Blocks of size 0
  // all share one address, so index 0 stands for them.
  if (block < p.blocks || size == 0u) return block == p.blocks && p.block_count > 0 ? 0 : -1;
  const uint32_t offset = block - p.blocks;
  // With 24-byte blocks and a count of 10, offset 48 is block 2; offset 50 lies inside a block and
  // 240 is past the last, so both give -1.
  if (offset % size != 0u || offset / size >= static_cast<uint32_t>(int32_t{p.block_count})) return -1;
  return static_cast<int32_t>(offset / size);
}

int32_t FirstFreeBlock(uint32_t pool) {
#ifdef KORVEND_GUEST_HEAP_CHECK
  if (IsBlockPoolChecked(pool)) return FirstFreeCheckedBlock(pool);
#endif
  const BlockPool& p = Pool(pool);
  const uint8_t* flags = Flags(p);
  int32_t index = 0;
  while (index < p.block_count && flags[index] != 0u) ++index;
  return index < p.block_count ? index : -1;
}

// Zeroes a block given back; a checked pool poisons and quarantines it.
void ClearFreedBlock(uint32_t pool, [[maybe_unused]] int32_t index, uint32_t block) {
#ifdef KORVEND_GUEST_HEAP_CHECK
  if (IsBlockPoolChecked(pool)) return QuarantinePoolBlock(pool, index);
#endif
  std::memset(GuestRecord<uint8_t>(block), 0, static_cast<uint32_t>(int32_t{Pool(pool).block_size}));
}

}  // namespace

uint32_t CalcBlockPoolSize(int32_t block_size, int32_t block_count) {
  // For 10 blocks of 20 bytes: (24 + 1) * 10 + 112 = 362.
  return (RoundUpTo8(block_size) + 1u) * static_cast<uint32_t>(block_count) + kBlockPoolOverhead;
}

uint32_t InitBlockPool(int32_t block_size, int32_t block_count, uint32_t slice, uint32_t slice_size) {
  // Has to precede the lock, whose storage lies in the slice; it also starts the in-use bytes and
  // counters at 0.
  std::memset(GuestRecord<uint8_t>(slice), 0, slice_size);
  const uint32_t pool = (slice + 7u) & ~7u;
  BlockPool& p = Pool(pool);
  p.lock = CreateLockInBuffer(pool + offsetof(BlockPool, lock_storage), kLockBufferSize);
  if (p.lock == 0u) return 0;
  const uint32_t size = RoundUpTo8(block_size);
  p.block_count = block_count;
  p.blocks = pool + kBlockPoolHeaderArea;
  p.block_size = static_cast<int32_t>(size);
  p.flags = p.blocks + static_cast<uint32_t>(block_count) * size;
#ifdef KORVEND_GUEST_HEAP_CHECK
  // Takes the size before rounding, since the gap up to the rounded size becomes the guard.
  RestartBlockPoolChecks(pool, block_size, slice, slice_size);
#endif
  return pool;
}

uint32_t AllocPoolBlock(uint32_t pool) {
  BlockPool& p = Pool(pool);
  EnterLock(p.lock);
  const int32_t index = FirstFreeBlock(pool);
  if (index < 0) {
    LeaveLock(p.lock);
    return 0;
  }
  Flags(p)[index] = 1;
  const uint32_t size = static_cast<uint32_t>(int32_t{p.block_size});
  const uint32_t block = p.blocks + static_cast<uint32_t>(index) * size;
  std::memset(GuestRecord<uint8_t>(block), 0, size);
  p.used_count = p.used_count + 1;
  if (p.peak_count < p.used_count) p.peak_count = p.used_count;
#ifdef KORVEND_GUEST_HEAP_CHECK
  // Follows the memset, which would otherwise wipe the guard at the block's end.
  if (IsBlockPoolChecked(pool)) GuardPoolBlock(pool, index);
#endif
  LeaveLock(p.lock);
  return block;
}

void FreePoolBlock(uint32_t pool, uint32_t block) {
  BlockPool& p = Pool(pool);
  EnterLock(p.lock);
  const int32_t index = IndexOf(p, block);
  if (index < 0 || Flags(p)[index] == 0u) {
#ifdef KORVEND_GUEST_HEAP_CHECK
    if (index >= 0) RefuseQuarantinedPoolBlock(pool, index);
#endif
    ReportEngineErrorWithValue(kReportError, kTextPoolBlockNotInUse.address(), block);
  } else {
    // Runs while the in-use byte is still 1, because the checked path verifies the tail guard only
    // of blocks marked in use.
    ClearFreedBlock(pool, index, block);
    Flags(p)[index] = 0;
    p.used_count = p.used_count - 1;
  }
  LeaveLock(p.lock);
}

uint32_t GetPoolBlockAt(uint32_t pool, int32_t index) {
  const BlockPool& p = Pool(pool);
  if (index < 0 || index >= p.block_count) {
    ReportEngineErrorByCode(kReportError, kTextPoolBadIndex.address(), kEngineErrorArgument);
    return 0;
  }
  if (Flags(p)[index] == 0u) return 0;
  return p.blocks + static_cast<uint32_t>(index) * static_cast<uint32_t>(int32_t{p.block_size});
}

void DestroyBlockPool(uint32_t pool) {
#ifdef KORVEND_GUEST_HEAP_CHECK
  EndBlockPoolCheck(pool);
#endif
  BlockPool& p = Pool(pool);
  const uint8_t* flags = Flags(p);
  for (int32_t index = 0; index < p.block_count; ++index) {
    if (flags[index] != 0u) {
      ReportEngineError(kReportError, kTextPoolBlocksInUse.address());
      // One report is enough, however many blocks are out; the pool is torn down all the same.
      break;
    }
  }
  if (p.lock != 0u) {
    ClearLock(p.lock);
    p.lock = 0u;
  }
  // The lock's storage is part of this record, so the lock is cleared first.
  p = BlockPool{};
}

std::span<const GuestFunctionDef> BlockPoolGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CalcBlockPoolSize), GUEST_FUNCTION(InitBlockPool),  GUEST_FUNCTION(AllocPoolBlock),
      GUEST_FUNCTION(FreePoolBlock),     GUEST_FUNCTION(GetPoolBlockAt), GUEST_FUNCTION(DestroyBlockPool),
  };
  return functions;
}

}  // namespace korvend::soundengine
