#pragma once
// The ground's tiles in the demo packages 20 (plain) and 22 (marked), and
// the refill packages 1, 29, 40 and 47 the layer callbacks' refill tables
// draw from: flat squares the ground pool lays out one per tile of its grid.

#include "tools/sprite_package_writer.h"

#include <cstdint>

namespace korvend::tools {

// The props' one-quad elements come first; the ground's follow them.
inline constexpr uint32_t kGroundTileFirstElement = 3;
inline constexpr uint32_t kGroundTileCount = 3;

// Whether the demo package in `slot` holds ground tiles after its props.
bool HoldsGroundTiles(uint32_t slot);
// The marked package (22) holds the ground's overlay patches after its
// tiles, this many: what the band fade's overlays show.
inline constexpr uint32_t kOverlayPatchCount = 3;
bool HoldsOverlayPatches(uint32_t slot);
// The refill packages hold ground tiles only, this many (every element the
// refill rules and tables name).
inline constexpr uint32_t kRefillTileCount = 16;
bool IsRefillPackage(uint32_t slot);

// Ground tile k of the package in `slot`: one square of the pool's tile
// pitch (8 units) lying in the x-z plane around the tile's origin, facing
// up, in the package's ground colour k.
SpriteElementSpec DemoGroundElement(uint32_t slot, uint32_t k);
// Overlay patch k: a smaller square lifted above the tile's plane, so the
// tile under it does not hide it, in a vivid blue k.
SpriteElementSpec DemoOverlayPatch(uint32_t k);

}  // namespace korvend::tools
