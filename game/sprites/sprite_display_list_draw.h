#pragma once
// Kind-0 records: an element replayed from its compiled display lists in
// passes 0 and 4, group by group in the others.

#include "game/sprites/sprite_queue_records.h"
#include "generated/default/be.h"

#include <cstdint>

namespace korvend::sprites {

// Adds words 1..6 of a counter block to the frame's counters [1]..[6].
void AddSpriteDrawCounters(const be_u32* counters);

// Draws the record's classes in `mask` for `pass`. In passes 0 and 4 the
// lists of the record's instance word replay what they hold and add their
// statistics; classes without a compiled list are drawn group by group
// with the shader options the element's flags ask for.
void DrawDisplayListKind(SpriteRecord& record, uint32_t pass, uint32_t mask);

}  // namespace korvend::sprites
