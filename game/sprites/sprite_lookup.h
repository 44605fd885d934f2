#pragma once
// Sprite element ids and what they resolve to. An id holds the package slot
// in bits 16..31 and the element's index in the model in bits 0..15; -1 is
// no sprite. Every lookup reads the slot as it is now: an id resolves once
// the slot's model is processed and its textures exist, and stops resolving
// when the package is released.

#include <cstdint>

namespace korvend::sprites {

// 1 for a slot number outside 0..48, else 0.
uint32_t IsBadSpriteSlot(int32_t slot);
// id >> 16.
uint32_t GetSpriteIdSlot(uint32_t id);

// The element's record, or 0: bad slot, model not processed or textures not
// made, no version-14 model, index not below the element count, no element
// table, or a name the sprite name directory lacks.
uint32_t FindSpriteElement(uint32_t id);
// The address of the element's four extent values (element +8), copied to
// `out` when that is not 0; 0, with `out` untouched, without an element.
uint32_t GetSpriteElementRect(uint32_t id, uint32_t out);
// The element's material n, or 0 when there is no element or n (unsigned)
// is not below its material count.
uint32_t GetSpriteElementMaterial(uint32_t id, uint32_t n);

// The element's array of vertex-buffer names (one per part), or 0.
uint32_t SpriteElementRecordWord(uint32_t id);
// The element's array of index-buffer names (one per part), or 0.
uint32_t SpriteElementMeshWord(uint32_t id);

// The name's value in the sprite name directory, or -1: also for name 0 and
// while the directory is not loaded.
int32_t LookupSpriteByName(uint32_t name);
// The directory's name whose value is the id, or 0.
uint32_t GetSpriteNameById(uint32_t id);

}  // namespace korvend::sprites
