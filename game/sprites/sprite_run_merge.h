#pragma once
// Merging runs of a sprite list before it is drawn, so that records with one
// key become one multi-instance record or one indexed draw.

#include "game/sprites/sprite_queue_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::sprites {

// Kinds 0 and 1: every later record that matches a hook-free leader lends it
// its matrices while they fit; merged and empty records leave the list.
// Returns the number of records merged.
int32_t SpriteMergeVertexRuns(GuestPtr<SpriteList> list);

// Kind 4: neighbouring records of one key share one 16-bit index block at
// the sprite batch's cursor. Returns the number of run starts.
int32_t SpriteMergeQuadRuns(GuestPtr<SpriteList> list);

}  // namespace korvend::sprites
