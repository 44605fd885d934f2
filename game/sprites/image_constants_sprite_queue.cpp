/*
 * Builds the two method tables of the sprite lists, both with the same four functions in the same
 * slot order.
 */
#include "game/sprites/image_constants_sprite_queue.h"

namespace korvend::sprites {

GuestClassTable<kSpriteListClassSlotCount> kSpriteListBaseClass{
    "kSpriteListBaseClass", PinnedAt{0x8201F7C0},
    {GuestSlot<&ReleaseNodes>(), GuestSlot<&SpriteListAllocNode>(), GuestSlot<&FreeSpriteListNode>(),
     GuestSlot<&SpriteListDestroy>()}};
// Lists are called by slot number, so the order here must match the slot constants.
GuestClassTable<kSpriteListClassSlotCount> kSpriteListClass{
    "kSpriteListClass", PinnedAt{0x8201F7D4},
    {GuestSlot<&ReleaseNodes>(), GuestSlot<&SpriteListAllocNode>(), GuestSlot<&FreeSpriteListNode>(),
     GuestSlot<&SpriteListDestroy>()}};

}  // namespace korvend::sprites
