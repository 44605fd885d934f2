#pragma once
// A pool of equal blocks laid out in a slice of the engine's work memory:
// a header with its own lock, the blocks, and one in-use byte per block.
// Blocks are handed out zeroed and zeroed again when given back.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"
#include "soundengine/core/engine_lock.h"

#include <array>
#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct BlockPool {
  be_i32 block_size;  // rounded up to a multiple of 8
  be_i32 block_count;
  be_i32 used_count;
  be_i32 peak_count;
  be_u32 blocks;
  be_u32 flags;  // one byte per block: 0 free, 1 in use
  be_u32 lock;   // 0: the pool is not usable
  std::array<uint8_t, kLockBufferSize> lock_storage;
};
KORVEND_RECORD_SIZE(BlockPool, 100);
KORVEND_FIELD_AT(BlockPool, lock_storage, 28);

// The blocks start this far after the header.
inline constexpr uint32_t kBlockPoolHeaderArea = 104;

// (round8(size) + 1) * count + 112.
uint32_t CalcBlockPoolSize(int32_t block_size, int32_t block_count);
// The pool at the slice's first 8-byte boundary, or 0.
uint32_t InitBlockPool(int32_t block_size, int32_t block_count, uint32_t slice, uint32_t slice_size);
// A zeroed block, or 0 when all are in use (not reported).
uint32_t AllocPoolBlock(uint32_t pool);
// A block that is free, or not a block of the pool, is reported and kept.
void FreePoolBlock(uint32_t pool, uint32_t block);
// The block at index when in use, else 0; an index outside the pool is
// reported with code -2.
uint32_t GetPoolBlockAt(uint32_t pool, int32_t index);
void DestroyBlockPool(uint32_t pool);

std::span<const GuestFunctionDef> BlockPoolGuestFunctions();

}  // namespace korvend::soundengine
