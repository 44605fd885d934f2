#pragma once
// The sprite package table's start-up, its drawing-state header and the small
// setters and tests over the 49 slots.

#include "game/sprites/sprite_package_records.h"

#include <cstdint>

namespace korvend::sprites {

void InitSpritePackageTable();
void InitSpriteDrawState();
void SetSpriteBufferObjectsByte(uint32_t value);
uint32_t SetSpriteShaderNameOverride(uint32_t name);
void SpriteSetPackageByte(uint32_t value);
void SetSpritePackageOption(int32_t slot, uint32_t value);
void SetAllSpritePackagesOption(uint32_t value);

// 1 while the slot is referenced and not yet loaded; -1 asks every slot.
uint32_t IsSpritePackageLoading(int32_t slot);
uint32_t IsSpritePackageHeld(int32_t slot);
// 1 while the slot's loaded byte is 0; 0 for a bad slot.
uint32_t IsSpritePackageUnloaded(int32_t slot);
// The slot's texture-name table, 0 for a bad slot.
uint32_t SpriteSlotTextureNames(int32_t slot);

// The request of the sprite name directory (header +52).
uint32_t IsSpriteNameDirectoryLoading();
// Destroys the request (nothing when there is none) and forgets it, so the
// two queries here and a later destroy never reach the freed record; the
// game's shutdown runs it.
void DestroySpriteNameDirectory();
// The directory's data once loaded, else 0.
uint32_t SpriteNameDirectoryData();

}  // namespace korvend::sprites
