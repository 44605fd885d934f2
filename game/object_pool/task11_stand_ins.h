#pragma once
// What the player routines ask of the object pool (task 11).
//
// Built only as far as those callers need: task 11 does not exist yet, so a
// point lookup answers -1 (no task) unless a test scripts an answer for the
// entry asked for, and a sync to the player is only counted.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::object_pool {

// The pool point to follow from `point` near entry `hint` (-1: any entry):
// the entry's index with `out` (when not null) set to the point, or a
// negative value with `out` left alone.
int32_t ComputeTask11Vector(GuestPtr<be_f32> point, int32_t hint, GuestPtr<be_f32> out);
// Moves the pool's reference position to the current player.
void AdvancePoolByPlayer();

// A lookup with `hint` answers `result` and, when it is not negative, the
// point; an unscripted hint answers -1.
void ScriptTask11Vector(int32_t hint, int32_t result, float x, float y, float z);
void ClearTask11Script();
uint32_t Task11LookupCount();
uint32_t PoolAdvanceCount();

}  // namespace korvend::object_pool
