#pragma once
// Drawing a sprite element group by group: every group whose material class
// the sub-pass mask wants goes to one of the group drawers.

#include "game/sprites/sprite_queue_records.h"

#include <cstdint>

namespace korvend::sprites {

// How DrawElementGroups hands a wanted group on.
enum ElementGroupMode : uint32_t {
  kElementGroupsDraw = 0,        // DrawSpriteMesh
  kElementGroupsFlagged = 1,     // DrawSpriteGroupFlagged, flagged groups only
  kElementGroupsQueue = 2,       // SpriteQueueBillboard (a kind-2 record)
  kElementGroupsCompile = 3,     // DrawSpriteMesh while a display list compiles, else only counted
};

// Walks the element of `instance` (a SpriteElementInstance) and hands every
// group of a wanted class (mask & 2 translucent, mask & 0xD opaque) to the
// drawer of `mode`; `instance_word` is the descriptor's instance count.
void DrawElementGroups(uint32_t mode, uint32_t mask, uint32_t instance, uint32_t instance_word);
// The instance of element `id` (at `element`) with its package's textures
// and buffers, no blend and no texture base.
void FillSpriteElementInstance(SpriteElementInstance& instance, uint32_t id, uint32_t element);
// Draws element `id` at once with the current renderer state; -1 draws
// nothing.
void DrawSpriteElementNow(uint32_t id);

}  // namespace korvend::sprites
