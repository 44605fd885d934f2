/*
 * Gives each ground layout its starting look: an Init routine installs the layer's callbacks, sets
 * overlay windows and scroll, and fills the tiles from shared tables. Each takes the layer's guest
 * address, walks the authored grid through ForEachTile and copies a table entry into each tile
 * with one of the Fields helpers. Cells are chosen by a row cycle, a map, a weighted random pick
 * or one entry for the whole grid. The layer must be cleared and its layout record copied
 * beforehand, because the grid extents bound the walk and the helpers leave some tile fields as
 * they find them.
 */
#include "game/object_pool/ground/pool_layout_routines.h"

#include "game/math/image_constants_math.h"
#include "game/math/random_numbers.h"
#include "game/object_pool/ground/image_constants_ground_placement.h"
#include "game/object_pool/ground/image_constants_ground_tables.h"
#include "game/object_pool/ground/pool_layer_callbacks.h"
#include "game/object_pool/ground/pool_release_callbacks.h"
#include "game/object_pool/ground/pool_picks.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/views/view_values.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::object_pool {
namespace {

// FillUnique lets at most one tile of the whole grid start with either of these two ids.
constexpr int32_t kSpecialA = 0x00010007;
constexpr int32_t kSpecialB = 0x00010008;
constexpr int32_t kBandOverlaySprite = 0x001A0020;
constexpr int32_t kMirrorOverlaySprite = 0x00200010;
constexpr int32_t kFourRowOverlaySprite = 0x00220002;
constexpr int32_t kRingOverlaySprite = 0x00230038;

// Built-in cell map: 24 rows of four entry indexes.
constexpr int32_t kBuiltinMap[24][4] = {
    {22, 23, 6, 7},   {20, 21, 4, 5},  {18, 19, 2, 3},  {16, 17, 0, 1},  {6, 7, 14, 15}, {4, 5, 12, 13},
    {2, 3, 10, 11},   {0, 1, 8, 9},    {14, 15, 6, 7},  {12, 13, 4, 5},  {10, 11, 2, 3}, {8, 9, 0, 1},
    {6, 7, 22, 23},   {4, 5, 20, 21},  {2, 3, 18, 19},  {0, 1, 16, 17},  {6, 7, 14, 15}, {4, 5, 12, 13},
    {2, 3, 10, 11},   {0, 1, 8, 9},    {14, 15, 6, 7},  {12, 13, 4, 5},  {10, 11, 2, 3}, {8, 9, 0, 1},
};
constexpr int32_t kBuiltinMapRows = 24;
constexpr int32_t kBuiltinMapCycle = 12;

PoolLayer& LayerAt(uint32_t address) { return *GuestRecord<PoolLayer>(address); }
GroundTileTables& Tables() { return *kGroundTileTables; }
template <typename T>
uint32_t AddressOf(const T& value) {
  return GuestPtrTo(&value).address();
}

template <auto Fn>
void Install(PoolLayer& layer, uint32_t release = 0) {
  // A release of zero means no callback, and ReleasePoolLayer tests for that before it calls.
  // Layouts that keep no objects on the layer can therefore leave the argument out.
  layer.callback = GuestAddressOf<Fn>();
  layer.releaseCallback = release;
}
// Sets how many columns and rows, counted from tile (0, 0), show overlay i: the arguments 1 and 6
// cover the first six tiles of column 0. An overlay not set here keeps the cleared limits of zero
// and is not drawn, whatever id its tiles carry.
void Overlay(PoolLayer& layer, int32_t i, int32_t columns, int32_t rows) {
  layer.overlays[i].columnLimit = columns;
  layer.overlays[i].rowLimit = rows;
}
// rowOrigin comes from the layout record, so this would store zero if it ran before the record was
// copied.
void Origin(PoolLayer& layer) { layer.originRowBase = layer.rowOrigin.get(); }
void ScrollStart(PoolLayer& layer, float x, float y, float z) {
  const float v[3] = {x, y, z};
  // Start and current scroll are written together, so the layer begins with no offset between the
  // two.
  for (int32_t i = 0; i < 3; ++i) layer.scrollStart[i] = layer.scroll[i] = v[i];
}
void Fades(PoolTile& tile, float value) {
  for (be_f32& f : tile.overlayFades) f = value;
}

// Rows outer, columns inner, over the authored grid.
template <typename Fn>
void ForEachTile(PoolLayer& layer, Fn fn) {
  const int32_t rows = std::min(layer.gridRows.get(), kPoolGridSize);
  const int32_t columns = std::min(layer.gridColumns.get(), kPoolGridSize);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) fn(TileAt(layer, c, r), c, r);
  }
}

// The quad table's entry e: sprite w0, base w2, slot key w3, the entry.
void QuadFields(PoolTile& tile, const TileWords4& e, bool variants) {
  tile.spriteId = e.w[0].get();
  tile.variants = variants ? GuestPtr<be_i32>(AddressOf(e.w[0])) : GuestPtr<be_i32>();
  tile.baseSpriteId = e.w[2].get();
  tile.transformSlotKey = e.w[3].get();
  // The tile keeps guest addresses into the entry, so e must refer to the table's own element; the
  // address of a local copy would go stale.
  tile.variantEntry = AddressOf(e);
}
// One cell number indexes both quad and quadEffects, so the two tables must keep the same order
// for a tile's look and its effects to match.
void QuadMapFields(PoolTile& tile, int32_t cell, bool variants, int32_t overlay) {
  QuadFields(tile, Tables().quad[cell], variants);
  tile.overlaySprites[0] = overlay;
  tile.objectTable = AddressOf(Tables().quadEffects[cell]);
  Fades(tile, 1.0f);
}
void FiveWordFields(PoolTile& tile, const TileWords5& e, float fade) {
  tile.spriteId = e.w[0].get();
  // Points at word 0, so word 1, which is not copied into the tile, can still be reached through
  // this pointer.
  tile.variants = GuestPtr<be_i32>(AddressOf(e.w[0]));
  tile.baseSpriteId = e.w[2].get();
  tile.overlaySprites[0] = e.w[3].get();
  tile.transformSlotKey = e.w[4].get();
  tile.variantEntry = AddressOf(e);
  Fades(tile, fade);
}
void CycleElevenFields(PoolTile& tile, int32_t r, bool second_overlay) {
  // Row 11 uses entry 0 again and row 24 uses entry 2, so the walk can run past the table's
  // length.
  const TileWords6& e = Tables().cycleEleven[r % 11];
  tile.spriteId = e.w[0].get();
  tile.variants = GuestPtr<be_i32>(AddressOf(e.w[0]));
  tile.baseSpriteId = e.w[2].get();
  tile.overlaySprites[0] = e.w[3].get();
  // Without the second overlay the id is -1, which DrawTileOverlays skips.
  tile.overlaySprites[1] = second_overlay ? e.w[4].get() : -1;
  tile.transformSlotKey = e.w[5].get();
  tile.variantEntry = AddressOf(e);
  Fades(tile, 1.0f);
}
// Unlike the other helpers, this one writes neither variantEntry nor the overlay ids, so they keep
// their cleared values of zero and -1.
void VariantFields(PoolTile& tile, const TileVariantEntry& e, bool variants) {
  tile.spriteId = e.sprites[0].get();
  tile.variants = variants ? GuestPtr<be_i32>(AddressOf(e.sprites[0])) : GuestPtr<be_i32>();
  tile.baseSpriteId = e.baseSpriteId.get();
  tile.transformSlotKey = e.transformSlotKey.get();
  Fades(tile, 1.0f);
}

bool IsSpecial(const TileVariantEntry& e) { return e.sprites[0] == kSpecialA || e.sprites[0] == kSpecialB; }

// One weighted roll over the 11 entries; null when the sum falls short.
const TileVariantEntry* RollUnique(const std::array<TileVariantEntry, 11>& table) {
  const int32_t roll = math::RandomIntRange(0, 100);
  int32_t sum = 0;
  for (const TileVariantEntry& e : table) {
    sum += e.weight.get();
    // Takes the first entry whose running sum reaches the roll. With weights 30 and 50 leading the
    // table, a roll of 30 picks the first entry and a roll of 31 the second.
    if (sum >= roll) return &e;
  }
  return nullptr;
}

// Rolls until an acceptable entry comes up (a special id only while none is
// held); after the roll limit the first acceptable entry, or none.
const TileVariantEntry* PickUnique(const std::array<TileVariantEntry, 11>& table, bool& special_held) {
  for (int32_t roll = 0; roll < kUniquePickRollLimit; ++roll) {
    const TileVariantEntry* e = RollUnique(table);
    // A roll that finds nothing and a second special id both use up one try, so the loop ends even
    // when no entry can be accepted.
    if (e == nullptr || (IsSpecial(*e) && special_held)) continue;
    special_held = special_held || IsSpecial(*e);
    return e;
  }
  static bool logged = false;
  if (!logged) {
    logged = true;
    VELA_LOG("object_pool", spdlog::level::warn, "unique tile pick found nothing in {} rolls; took the first fit",
             kUniquePickRollLimit);
  }
  // Goes by table order and ignores the weights. The result is null when one special id is already
  // held and the table offers nothing but special ids.
  for (const TileVariantEntry& e : table) {
    if (IsSpecial(e) && special_held) continue;
    special_held = special_held || IsSpecial(e);
    return &e;
  }
  return nullptr;
}

void FillUnique(PoolLayer& layer, const std::array<TileVariantEntry, 11>& table) {
  // Shared by the whole walk, so one special tile anywhere bars the rest of the grid from having
  // another.
  bool special_held = false;
  ForEachTile(layer, [&](PoolTile& tile, int32_t, int32_t) {
    // A null pick leaves the tile as cleared, with sprite id -1.
    if (const TileVariantEntry* e = PickUnique(table, special_held)) VariantFields(tile, *e, true);
  });
}

// The index pick's entry for a row: -1 (the entry before entry 0) past row
// 9 and for a pick that finds nothing.
int32_t IndexPickFor(int32_t row) {
  // The pointer starts at element 1, so results count from there and -1 stands for element 0. Row
  // 0 returns 5, which the caller turns into element 6; row 12 returns -1, which becomes element
  // 0.
  const GuestPtr<TileVariantEntry> table(AddressOf(Tables().indexPick[1]));
  if (row == 0) return 5;
  if (row <= 3) return PickWeightedIndex(table, 6, 8);
  if (row == 4) return 4;
  if (row <= 9) return PickWeightedIndex(table, 0, 3);
  return -1;
}

// Rows 0 to 7 have a rule: fixed entries for rows 2 and 7, weighted picks for the others. From row
// 8 on the result is null.
GuestPtr<TileVariantEntry> ClassPickFor(int32_t row) {
  const GuestPtr<TileVariantEntry> table(AddressOf(Tables().classPick[0]));
  if (row <= 1) return PickWeightedEntry(table, 0, 1);
  if (row == 2) return GuestPtr<TileVariantEntry>(AddressOf(Tables().classPick[2]));
  if (row <= 6) return PickWeightedEntry(table, 3, 6);
  if (row == 7) return GuestPtr<TileVariantEntry>(AddressOf(Tables().classPick[7]));
  return GuestPtr<TileVariantEntry>();
}

// Rows past the built-in map go on with its 12-row cycle.
int32_t BuiltinMapRow(int32_t row) {
  if (row < kBuiltinMapRows) return row;
  static bool logged = false;
  if (!logged) {
    logged = true;
    VELA_LOG("object_pool", spdlog::level::info, "built-in ground map has {} rows; row {} and later repeat its cycle",
             kBuiltinMapRows, row);
  }
  // Row 24 maps to row 12, row 35 to row 23, and row 36 starts again at row 12. The first 12 rows
  // are not repeated because rows 0 to 3 differ from rows 12 to 15.
  return kBuiltinMapRows - kBuiltinMapCycle + (row - kBuiltinMapRows) % kBuiltinMapCycle;
}

}  // namespace

void InitUniqueWeightedLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  // A look and its callback are installed as a pair here, while the tiles come from a weighted
  // roll per tile, so two set-ups of this layout can differ.
  Install<&UpdateLayerRefillUniqueSplit>(layer);
  FillUnique(layer, Tables().unique);
  layer.registryKey = 0x0018000C;
}

void InitUniqueWeightedLayerAlt(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerRefillUnique>(layer);
  FillUnique(layer, Tables().uniqueAlt);
  layer.registryKey = 0x00180010;
}

void InitCycleElevenFadeLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerFadeSplit>(layer);
  // This is the draw code's registry bit 0x40 shifted by one, so overlay 1 is drawn through the
  // key registry and overlay 0 directly.
  layer.flags = layer.flags | 0x80;
  Overlay(layer, 0, 1, 6);
  Overlay(layer, 1, 1, 6);
  Origin(layer);
  ForEachTile(layer, [](PoolTile& tile, int32_t, int32_t r) { CycleElevenFields(tile, r, true); });
  layer.registryKey = 0x0018000E;
}

void InitCycleElevenLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerSplitSeven>(layer);
  layer.flags = layer.flags | 0x80;
  Overlay(layer, 0, 1, 6);
  Origin(layer);
  // Uses the same eleven entries as InitCycleElevenFadeLayer but drops the second overlay, so an
  // edit to that table changes both layouts.
  ForEachTile(layer, [](PoolTile& tile, int32_t, int32_t r) { CycleElevenFields(tile, r, false); });
  layer.registryKey = 0x0018000F;
}

void InitBandFadeLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerFade>(layer);
  // Just the current scroll is seeded; scrollStart stays at its cleared zero, unlike in the
  // layouts that call ScrollStart.
  layer.scroll[0] = kPoolSetUpScrollX->get();
  layer.scroll[1] = layer.scroll[2] = math::kZero->get();
  Overlay(layer, 0, 5, 7);
  Overlay(layer, 1, 5, 7);
  ForEachTile(layer, [](PoolTile& tile, int32_t c, int32_t r) {
    // Four entries make one row of the table. Rows 0 to 6 share its first row, and later rows
    // advance by one each: row 7, column 5 gives 4 * 1 + 1, entry 5.
    const BandFadeTileEntry& e = (*kBandFadeTileTable)[4 * std::max(0, r - 6) + c % 4];
    tile.spriteId = e.spriteId.get();
    tile.variants = GuestPtr<be_i32>();
    tile.overlaySprites[0] = kBandOverlaySprite;
    tile.overlaySprites[1] = e.overlaySprite.get();
    tile.baseSpriteId = e.baseSpriteId.get();
    tile.transformSlotKey = e.transformSlotKey.get();
    tile.variantEntry = AddressOf(e);
    Fades(tile, 1.0f);
  });
  layer.registryKey = 0x0018000B;
}

void InitRowTableFadeLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerAnchoredFade>(layer, GuestAddressOf<&ReleaseLayerLink>());
  // The constant that seeds x in other layouts goes to z here, while x and y start at zero.
  ScrollStart(layer, math::kZero->get(), math::kZero->get(), kPoolSetUpScrollX->get());
  Origin(layer);
  Overlay(layer, 0, 1, 9);
  ForEachTile(layer, [](PoolTile& tile, int32_t, int32_t r) {
    // A look-up in two steps: the row picks an index and the index picks the entry. The row does
    // not wrap, so rowTableFadeRows needs a value for each grid row.
    FiveWordFields(tile, Tables().fiveWord[Tables().rowTableFadeRows[r].get()], math::kOne->get());
  });
  layer.registryKey = 0x00180011;
}

void InitCycleEightLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerScrollOnly>(layer);
  Overlay(layer, 0, 1, 3);
  Origin(layer);
  // Row 8 starts over at entry 0. The fiveWord table also serves InitRowTableFadeLayer and
  // InitCycleThirteenLayer, so an edited entry shows up in their layouts as well.
  ForEachTile(layer, [](PoolTile& tile, int32_t, int32_t r) { FiveWordFields(tile, Tables().fiveWord[r % 8], 1.0f); });
  layer.registryKey = 0x00180008;
}

void InitIndexPickLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerRefillByIndex>(layer, GuestAddressOf<&ReleaseLayerLinkPair>());
  ForEachTile(layer, [](PoolTile& tile, int32_t, int32_t r) {
    // Adding one turns the pick into an element number, with element 0 for rows that have none.
    // The same number then selects the effects, which keeps them matched to the picked look.
    const int32_t i = 1 + IndexPickFor(r);
    VariantFields(tile, Tables().indexPick[i], false);
    tile.objectTable = AddressOf(Tables().indexPickEffects[i]);
  });
  layer.registryKey = 0x00180006;
}

void InitClassPickLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerRefillByClass>(layer);
  ForEachTile(layer, [](PoolTile& tile, int32_t, int32_t r) {
    // Rows without an entry are skipped and keep the cleared tile, so they show no tile sprite.
    if (const GuestPtr<TileVariantEntry> e = ClassPickFor(r)) VariantFields(tile, *e, true);
  });
  layer.registryKey = 0x00180007;
}

void InitRowTableEffectLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerFixedEffect>(layer, GuestAddressOf<&ReleaseLayerLink>());
  Origin(layer);
  ForEachTile(layer, [](PoolTile& tile, int32_t, int32_t r) {
    QuadFields(tile, Tables().quad[Tables().rowTableEffectRows[r].get()], false);
    // Must follow QuadFields, which has just written the entry's own base sprite; in the other
    // order the -1 would be lost.
    tile.baseSpriteId = -1;
    Fades(tile, 1.0f);
  });
  layer.registryKey = 0x00180005;
}

void InitRowTableScrollLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerScrollOnly>(layer);
  ScrollStart(layer, kPoolSetUpScrollX->get(), math::kZero->get(), kPoolSetUpScrollZ->get());
  Origin(layer);
  ForEachTile(layer, [](PoolTile& tile, int32_t, int32_t r) {
    // Like the effect layout above, this reads quad through a table of its own with no wrap, so
    // rowTableScrollRows must cover each grid row.
    QuadFields(tile, Tables().quad[Tables().rowTableScrollRows[r].get()], false);
    tile.baseSpriteId = -1;
    Fades(tile, 1.0f);
  });
  layer.registryKey = 0x00180012;
}

void InitMirrorMapLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerPlacedEffect>(layer, GuestAddressOf<&ReleaseLayerLink>());
  Overlay(layer, 0, 5, 5);
  ForEachTile(layer, [](PoolTile& tile, int32_t c, int32_t r) {
    // The map holds two blocks of 6 x 6 cells, swapped from row 6 on. Column 8, row 2 reads block
    // 1, index 36 + 12 + 2 = 50; column 8, row 7 reads block 0, index 6 + 2 = 8. Columns must stay
    // within 0 to 11, or the block number is no longer 0 or 1.
    const int32_t block = r < 6 ? c / 6 : 1 - c / 6;
    const int32_t cell = Tables().mirrorMap[36 * block + 6 * (r % 6) + c % 6].get();
    QuadMapFields(tile, cell, false, kMirrorOverlaySprite);
  });
  layer.registryKey = 0x00180009;
}

void InitFourRowMapLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerSplitThree>(layer);
  // Makes DrawTileSprites use its second mask for the tile sprite, 1 in place of 17.
  layer.flags = layer.flags | kLayerSecondDrawMask;
  Overlay(layer, 0, 5, 6);
  ForEachTile(layer, [](PoolTile& tile, int32_t, int32_t r) {
    // The column plays no part, so a whole row shows one cell and the pattern repeats each four
    // rows.
    QuadMapFields(tile, Tables().fourRowMap[r % 4].get(), true, kFourRowOverlaySprite);
  });
  layer.registryKey = 0x0018000A;
}

void InitRingMapLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerAnchoredRings>(layer, GuestAddressOf<&ReleaseLayerInstancesAndView>());
  Overlay(layer, 0, 5, 5);
  ForEachTile(layer, [](PoolTile& tile, int32_t c, int32_t r) {
    // Columns wrap at four but rows do not: column 6, row 3 reads index 12 + 2 = 14, and the map
    // needs four values for each grid row.
    QuadMapFields(tile, Tables().ringMap[4 * r + c % 4].get(), false, kRingOverlaySprite);
  });
  layer.registryKey = 0x0018000D;
  // KeepRingsAndCoverage takes zero as a ring not yet made and creates it.
  layer.instanceObjects[0] = layer.instanceObjects[1] = 0;
  // This alters the view and not the layer, so zeroing the layer record on release does not undo
  // it.
  views::SetViewClipRange(math::kOne->get(), kPoolRingViewFar->get());
}

void InitFiveColumnMapLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerScrollOnly>(layer);
  ForEachTile(layer, [](PoolTile& tile, int32_t c, int32_t r) {
    // Neither index wraps. The grid must be at most five columns wide, since column 5 of row 0
    // would read the same cell as column 0 of row 1.
    const int32_t cell = Tables().fiveColumnMap[5 * r + c].get();
    QuadFields(tile, Tables().quad[cell], false);
    tile.objectTable = AddressOf(Tables().quadEffects[cell]);
  });
  layer.registryKey = 0x00180004;
}

void InitCycleTwelveLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerSplitThree>(layer);
  Origin(layer);
  // Uses the first twelve quad entries in order, one per row, so row 12 looks like row 0. The
  // variants pointer is set, unlike in most layouts that read this table.
  ForEachTile(layer, [](PoolTile& tile, int32_t, int32_t r) { QuadFields(tile, Tables().quad[r % 12], true); });
  layer.registryKey = 0x00180013;
}

void InitCycleThirteenLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerScrollOnly>(layer);
  ScrollStart(layer, kPoolSetUpScrollX->get(), math::kZero->get(), kPoolSetUpScrollZ->get());
  Origin(layer);
  Overlay(layer, 0, 1, 3);
  // Reads the same table as InitCycleEightLayer with a longer cycle: rows 0 to 7 match that
  // layout, and row 8 goes on to entry 8 where the other returns to entry 0.
  ForEachTile(layer, [](PoolTile& tile, int32_t, int32_t r) { FiveWordFields(tile, Tables().fiveWord[r % 13], 1.0f); });
  layer.registryKey = 0x00180014;
}

void InitFourColumnMapLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerAnchoredEffect>(layer, GuestAddressOf<&ReleaseLayerLink>());
  ForEachTile(layer, [](PoolTile& tile, int32_t c, int32_t r) {
    // The map gives a quad index, four to a row. Columns repeat after the fourth, while the map
    // itself must reach as far down as the grid does.
    QuadFields(tile, Tables().quad[Tables().fourColumnMap[4 * r + c % 4].get()], false);
  });
  layer.registryKey = 0x00180015;
}

void InitBuiltinMapLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerScrollOnly>(layer);
  ForEachTile(layer, [](PoolTile& tile, int32_t c, int32_t r) {
    // Columns repeat after four as well: row 24, column 5 reads map row 12, column 1, which is 7,
    // so the tile takes quad entry 7.
    QuadFields(tile, Tables().quad[kBuiltinMap[BuiltinMapRow(r)][c % 4]], false);
  });
  // The same key as InitFourColumnMapLayer, so the two layouts name one registry entry.
  layer.registryKey = 0x00180015;
}

void InitUniformLayer(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerScrollOnly>(layer);
  // All tiles point at one table element, so a change to that entry reaches the whole grid.
  ForEachTile(layer, [](PoolTile& tile, int32_t, int32_t) { QuadFields(tile, Tables().uniform, false); });
  // Shares its key with InitUniqueWeightedLayer, as InitUniformLayerAlt does with
  // InitUniqueWeightedLayerAlt; a changed key has to be changed in both places to stay shared.
  layer.registryKey = 0x0018000C;
}

void InitUniformLayerAlt(uint32_t address) {
  PoolLayer& layer = LayerAt(address);
  Install<&UpdateLayerScrollOnly>(layer);
  // Differs from InitUniformLayer in the entry and the registry key; callback and walk are the
  // same, and no overlay is set in either.
  ForEachTile(layer, [](PoolTile& tile, int32_t, int32_t) { QuadFields(tile, Tables().uniformAlt, false); });
  layer.registryKey = 0x00180010;
}

}  // namespace korvend::object_pool
