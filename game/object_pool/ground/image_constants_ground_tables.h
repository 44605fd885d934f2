#pragma once
// The tile tables, companion effect lists, row tables and cell maps the
// ground layouts are filled from. Sprite ids hold the package slot in the
// high half and the element in the low half.

#include "game/object_pool/ground/pool_picks.h"
#include "game/object_pool/ground/pool_tile_effects.h"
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

// {sprite, second sprite, base sprite, overlay 0, overlay 1, slot key}.
struct TileWords6 {
  be_i32 w[6];
};
// {sprite, second sprite, base sprite, overlay 0, slot key}.
struct TileWords5 {
  be_i32 w[5];
};
// {sprite, second sprite, base sprite, slot key}.
struct TileWords4 {
  be_i32 w[4];
};

inline constexpr uint32_t kQuadTileCount = 24;
inline constexpr uint32_t kIndexPickEntryCount = 9;  // after the entry -1

struct GroundTileTables {
  std::array<TileVariantEntry, 11> unique;
  std::array<TileVariantEntry, 11> uniqueAlt;
  std::array<TileWords6, 11> cycleEleven;
  std::array<TileWords5, 13> fiveWord;  // the cycles of 8 and 13 and the row table fade
  std::array<TileWords4, kQuadTileCount> quad;
  std::array<TileEffectList, kQuadTileCount> quadEffects;
  // Entry -1 first: the table the index pick reads starts at element 1.
  std::array<TileVariantEntry, 1 + kIndexPickEntryCount> indexPick;
  std::array<TileEffectList, 1 + kIndexPickEntryCount> indexPickEffects;
  std::array<TileVariantEntry, 8> classPick;
  std::array<be_i32, 25> rowTableFadeRows;
  std::array<be_i32, 25> rowTableEffectRows;
  std::array<be_i32, 25> rowTableScrollRows;
  std::array<be_i32, 72> mirrorMap;
  std::array<be_i32, 4> fourRowMap;
  std::array<be_i32, 100> ringMap;
  std::array<be_i32, 5 * 24 + 25> fiveColumnMap;
  std::array<be_i32, 100> fourColumnMap;
  TileWords4 uniform;
  TileWords4 uniformAlt;
};
// Written when the image loads: the figure show's effect cell lists the
// demo's tile effects.
extern LinkedImageConstant<GroundTileTables> kGroundTileTables;

}  // namespace korvend::object_pool
