#pragma once
// What the player module asks of the ground during its own update: the
// layout moved under the player's motion, and the track point nearest to a
// point of the player's.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::object_pool {

// The stage's layout (layer 3 while a pushed layout is on show, else layer
// 0) moved by the player's motion turned into its frame, its grid scrolled
// tile by tile until no wrap is due. A motion that is not finite moves
// nothing; a call scrolls at most kMaxScrollTilesPerCall tiles (both
// logged).
void AdvancePoolByPlayer();
inline constexpr int32_t kMaxScrollTilesPerCall = 50;

// The index of the stage track nearest to `point` (`selector` -1: any
// track, else only that one), with the track's point turned back into the
// layout's frame in `out` when it is not null; -1 without the task, without
// layer 0's callback (bit 1) or without a track, `out` then as the search
// left it.
int32_t ComputeTask11Vector(GuestPtr<be_f32> point, int32_t selector, GuestPtr<be_f32> out);

}  // namespace korvend::object_pool
