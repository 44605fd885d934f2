#pragma once
// The tile tables the ground layouts are filled from.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::object_pool {

// The band fade layout's tiles: entry 4 * max(0, r - 6) + (c mod 4) for
// tile (c, r); {sprite, base sprite, overlay 1 sprite, transform-slot key}.
struct BandFadeTileEntry {
  be_i32 spriteId;
  be_i32 baseSpriteId;
  be_i32 overlaySprite;
  be_i32 transformSlotKey;
};
inline constexpr uint32_t kBandFadeTileEntryCount = 4 * (25 - 6);
using BandFadeTileTable = std::array<BandFadeTileEntry, kBandFadeTileEntryCount>;
extern ImageConstant<BandFadeTileTable> kBandFadeTileTable;

}  // namespace korvend::object_pool
