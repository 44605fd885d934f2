#pragma once
// The guest-heap check on the small-block pool (see heap_guard.h), from the
// moment CheckSmallBlockPool is called after the pool is built: the game's
// start-up does so; a pool built again by SmallBlockPool is plain until it
// is called again. Everything here runs under the pool's lock.
//
// The blocks keep the sizes the pool's layout gives them: a pool block has
// 64 bytes for its caller, then its in-use and slab words and 8 unused
// bytes; an arena slot 128 bytes, its in-use word and 12 unused bytes. The
// caller's bytes are filled on allocation; the bytes behind them up to the
// in-use word, and the unused bytes, are the tail guard, and the in-use and
// slab words must read 1 and the block's slab. A freed block is poisoned,
// stays in use for the pool until the quarantine pushes it out, and a
// second free of it is fatal; a pool (or arena) that has no block left
// gives its quarantine back and tries once more.

#include <cstdint>
#include <vector>

namespace korvend::core {

void CheckSmallBlockPool();
// The pool is being built again and is no longer checked.
void ForgetSmallBlockPoolCheck();
bool IsSmallBlockPoolChecked();

// A pool block or arena slot just taken for a request of `size` bytes.
void GuardSmallBlock(uint32_t block, uint32_t size);
// A free of a block in use: verified, poisoned and quarantined. Answers the
// block the quarantine pushes out, which the pool releases now, or 0.
uint32_t QuarantineSmallBlock(uint32_t block);
// Every quarantined block, verified, for the pool to release; the
// quarantine is empty afterwards.
std::vector<uint32_t> TakeSmallBlockQuarantine();

}  // namespace korvend::core
