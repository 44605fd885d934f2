#pragma once
// A loaded package's model: the data, its element count and names, and the
// slot's element table, which keeps only elements the name directory knows.

#include <cstdint>

namespace korvend::sprites {

// The slot's model data when it is a converted version-14 model, else 0
// (also for a bad slot).
uint32_t GetSpriteLayout(int32_t slot);
// Its element count, 0 without a model.
uint32_t GetSpriteElementCount(int32_t slot);
// The model's name of element id (slot << 16 | index), 0 when the slot has
// no model or the index is not below the element count.
uint32_t GetSpriteElementName(uint32_t id);
// Fills the slot's element table (slot +264) from the model at `layout`:
// per element its record, or 0 when the name directory lacks its name.
// Nothing for a bad slot, a layout that is not version 14 or no memory.
void BuildSpriteElementTable(int32_t slot, uint32_t layout);

}  // namespace korvend::sprites
