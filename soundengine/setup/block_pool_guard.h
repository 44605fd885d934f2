#pragma once
// The guest-heap check on the block pools (see game/memory/heap_guard.h). A
// pool laid out in memory of a checked game heap is checked from its
// initialisation; one laid out anywhere else keeps the plain behaviour.
// Everything here runs under the pool's own lock, except the start and end
// of a pool's check.
//
// The pool's callers size its slice from the record size (CalcBlockPoolSize)
// and rely on the records' layout, so a checked block keeps its size: its
// guard is the slack between the record size and the block size (rounded
// up to 8; none for most records), and the in-use bytes behind the last
// block must read 0 or 1. A block is still handed out zeroed. A freed block
// is poisoned instead of zeroed, is free for every reader of the pool, and is
// not handed out again until the quarantine lets it go; a second free of it
// is fatal. A pool with no other block free releases its quarantine first.

#include <cstdint>

namespace korvend::soundengine {

// A pool just laid out at `pool` in [slice, slice + slice_size) for records
// of `record_size` bytes: the checks of pools that lay in the slice end, and
// the new pool is checked when the slice is checked game heap memory.
void RestartBlockPoolChecks(uint32_t pool, int32_t record_size, uint32_t slice, uint32_t slice_size);
bool IsBlockPoolChecked(uint32_t pool);
// DestroyBlockPool: every block is verified and the pool no longer checked.
void EndBlockPoolCheck(uint32_t pool);

// The first free block that is not in the quarantine, or -1.
int32_t FirstFreeCheckedBlock(uint32_t pool);
// A block just handed out (zeroed): its slack becomes its guard.
void GuardPoolBlock(uint32_t pool, int32_t index);
// A free of a block in use: verified, poisoned and quarantined.
void QuarantinePoolBlock(uint32_t pool, int32_t index);
// A free of a block that is not in use: fatal when it is in the quarantine.
void RefuseQuarantinedPoolBlock(uint32_t pool, int32_t index);

}  // namespace korvend::soundengine
