#include "game/object_pool/ground/image_constants_ground_tables.h"

#include "game/object_pool/ground/image_constants_ground_effects.h"

namespace korvend::object_pool {
namespace {

// The demo ground's two packages: slot 20 the plain tiles, slot 22 the
// marked ones, three ground elements each after their three props.
constexpr int32_t kPlainTile = 0x00140003;
constexpr int32_t kMarkedTile = 0x00160003;
constexpr int32_t kNone = -1;
// Package 22's overlay patches after its tiles: what the band fade's
// overlays show, lifted above the tile they lie on.
constexpr int32_t kOverlayPatch = 0x00160006;
// The refills' packages, every element a ground tile: the unique refills
// draw from slots 1 and 47 (elements 7 and 8 their special ids), the class
// refill from slot 40 and the index refill from slot 29, the elements their
// rules name.
constexpr int32_t kUniqueSlotA = 1;
constexpr int32_t kUniqueSlotB = 47;
constexpr int32_t kClassSlot = 40;
constexpr int32_t kIndexSlot = 29;
constexpr int32_t kSpecialFirst = 7;
constexpr int32_t kSpecialSecond = 8;
// The class refill keeps elements 5, 13, 6 and 14, follows 4, 12, 7 and 15
// with entries 0..1 and the rest with entries 3..6; entries 2 and 7 are
// the set-up's rows 2 and 7. {element, second element, weight}.
constexpr int32_t kClassEntries[8][3] = {
    {5, 13, 60}, {6, 14, 40}, {13, 5, 50}, {4, 12, 40}, {0, 8, 25}, {12, 4, 20}, {1, 9, 15}, {14, 6, 50},
};

be_i32 I(int32_t v) { return be_i32{v}; }
int32_t Plain(uint32_t i) { return kPlainTile + static_cast<int32_t>(i % 3u); }
int32_t Marked(uint32_t i) { return kMarkedTile + static_cast<int32_t>(i % 3u); }
int32_t InSlot(int32_t slot, int32_t element) { return slot << 16 | element; }

BandFadeTileTable AuthoredBandFadeTiles() {
  BandFadeTileTable table{};
  for (uint32_t i = 0; i < kBandFadeTileEntryCount; ++i) {
    table[i] = {I(Plain(i)), I(kNone), I(kOverlayPatch + static_cast<int32_t>(i % 3u)), I(0)};
  }
  return table;
}

// Nine plain entries of 10 and 5 each for the two special ids: 100 in all.
std::array<TileVariantEntry, 11> UniqueTiles(int32_t slot) {
  std::array<TileVariantEntry, 11> t{};
  for (uint32_t i = 0; i < 11; ++i) {
    const int32_t element = static_cast<int32_t>(i % 7u);
    t[i] = {I(10), {I(InSlot(slot, element)), I(InSlot(slot, 9 + element))}, I(kNone), I(0)};
  }
  t[4].weight = t[9].weight = 5;
  t[4].sprites[0] = InSlot(slot, kSpecialFirst);
  t[9].sprites[0] = InSlot(slot, kSpecialSecond);
  return t;
}

GroundTileTables AuthoredTables() {
  GroundTileTables t{};
  t.unique = UniqueTiles(kUniqueSlotA);
  t.uniqueAlt = UniqueTiles(kUniqueSlotB);
  for (uint32_t i = 0; i < t.cycleEleven.size(); ++i) {
    t.cycleEleven[i] = {{I(Plain(i)), I(Marked(i)), I(kNone), I(i % 4u == 0u ? Marked(i + 1) : kNone), I(kNone), I(0)}};
  }
  for (uint32_t i = 0; i < t.fiveWord.size(); ++i) {
    t.fiveWord[i] = {{I(i % 4u == 3u ? Marked(i) : Plain(i)), I(Marked(i)), I(kNone), I(kNone), I(0)}};
  }
  for (uint32_t i = 0; i < kQuadTileCount; ++i) {
    t.quad[i] = {{I(i % 2u == 0u ? Plain(i / 2u) : Marked(i / 2u)), I(Plain(i + 1)), I(kNone), I(0)}};
  }
  // Index entry i (after the entry -1) shows slot 29's element i; the
  // refill's two ranges (0..3 and 6..8) each weigh 100 or more.
  for (uint32_t i = 0; i < t.indexPick.size(); ++i) {
    const int32_t element = static_cast<int32_t>(i == 0u ? 0u : i - 1u);
    const int32_t weight = element >= 6 ? 34 : 25;
    t.indexPick[i] = {I(weight), {I(InSlot(kIndexSlot, element)), I(InSlot(kIndexSlot, 9 + element % 7))}, I(kNone),
                      I(0)};
  }
  for (uint32_t i = 0; i < 8; ++i) {
    const int32_t* e = kClassEntries[i];
    t.classPick[i] = {I(e[2]), {I(InSlot(kClassSlot, e[0])), I(InSlot(kClassSlot, e[1]))}, I(kNone), I(0)};
  }
  for (uint32_t r = 0; r < 25; ++r) {
    t.rowTableFadeRows[r] = I(static_cast<int32_t>(r % 13u));
    t.rowTableEffectRows[r] = I(static_cast<int32_t>(r % kQuadTileCount));
    t.rowTableScrollRows[r] = I(static_cast<int32_t>((r * 5u) % kQuadTileCount));
  }
  for (uint32_t i = 0; i < t.mirrorMap.size(); ++i) t.mirrorMap[i] = I(static_cast<int32_t>((i + i / 6u) % 8u));
  t.fourRowMap = {I(0), I(1), I(2), I(1)};
  for (uint32_t i = 0; i < t.ringMap.size(); ++i) t.ringMap[i] = I(static_cast<int32_t>((i / 4u + i % 4u) % 6u));
  // The figure show's ground: plain cells (0) and, every 13th, the effect
  // cell, both showing the plain tile.
  for (uint32_t i = 0; i < t.fiveColumnMap.size(); ++i) {
    t.fiveColumnMap[i] = I(static_cast<int32_t>(i % 13u == 0u ? kGroundEffectCell : 0u));
  }
  t.quadEffects[kGroundEffectCell] = {I(static_cast<int32_t>(kDemoGroundEffects.value().size())),
                                      GuestPtr<TileEffectEntry>(kDemoGroundEffects.address())};
  for (uint32_t i = 0; i < t.fourColumnMap.size(); ++i) t.fourColumnMap[i] = I(static_cast<int32_t>(i % kQuadTileCount));
  t.uniform = {{I(Plain(0)), I(Plain(0)), I(kNone), I(0)}};
  t.uniformAlt = {{I(Marked(0)), I(Marked(0)), I(kNone), I(0)}};
  return t;
}

}  // namespace

ImageConstant<BandFadeTileTable> kBandFadeTileTable{"BandFadeTileTable", AuthoredBandFadeTiles()};
LinkedImageConstant<GroundTileTables> kGroundTileTables{"GroundTileTables", &AuthoredTables};

}  // namespace korvend::object_pool
