#pragma once
// Title-image data of the sprite draw queue: the list classes.

#include "game/sprites/sprite_lists.h"
#include "generated/default/guest_class.h"

namespace korvend::sprites {

// The lists' class while the queue lives, and the base class the exit-time
// reset puts back; both keep every operation, so a list stays usable.
extern GuestClassTable<kSpriteListClassSlotCount> kSpriteListBaseClass;
extern GuestClassTable<kSpriteListClassSlotCount> kSpriteListClass;

}  // namespace korvend::sprites
