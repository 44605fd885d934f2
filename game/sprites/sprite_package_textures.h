#pragma once
// The textures of a package's texture pack (slot +4 while it is prepared):
// all at once or one per call, with the pack's own ids (magic 0x13505854) or
// ids made from the slot number. Each takes the slot's address.

#include <cstdint>

namespace korvend::sprites {

// Id of texture k of a pack without an id table.
constexpr uint32_t SpritePackTextureId(int32_t slot, uint32_t k) {
  return 0x02000000u | (static_cast<uint32_t>(slot) << 16) | k;
}

// Checks the pack against its loaded size, then converts its header and
// directory and reverses its id table in place. A refused pack is logged
// and dropped from +4, so the slot ends with no textures; false then.
bool FixupSpritePack(uint32_t slot);
// Creates every texture of the pack at +4; 1.
uint32_t ParseSpritePackage(uint32_t slot);
// Creates texture number +504 and counts it; 1 while textures remain.
uint32_t CreateNextPackTexture(uint32_t slot);
// Releases the texture list and the texture-name table; 1.
uint32_t FreeSpritePackageTextures(uint32_t slot);

}  // namespace korvend::sprites
