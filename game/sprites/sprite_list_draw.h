#pragma once
// Drawing one sprite list: every record whose draw bits meet the sub-pass
// mask is drawn in list order between its hooks, with its matrices replayed
// and its light set and bank mode applied when they change, then handed to
// the drawer of its kind.

#include "game/sprites/sprite_queue_records.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::sprites {

// Draws the records of `list` with draw bits & mask non-zero for `pass`, and
// adds what the group drawers counted to the frame's counters [1]..[6].
void DrawSpriteList(GuestPtr<SpriteList> list, uint32_t pass, uint32_t mask);

}  // namespace korvend::sprites
