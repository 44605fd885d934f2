// The layout set-up routines: what each installs and writes, the unique
// pick's single special tile, the row rules of the picks, the built-in map
// and its rows past 24, and the authored tables against the grids.

#include "tests/game/object_pool/ground_pool_fixture.h"

#include "game/memory/memory_api.h"
#include "game/object_pool/ground/image_constants_ground_placement.h"
#include "game/object_pool/ground/image_constants_ground_tables.h"
#include "game/object_pool/ground/pool_effect_layers.h"
#include "game/object_pool/ground/pool_layer_callbacks.h"
#include "game/object_pool/ground/pool_release_callbacks.h"
#include "game/object_pool/ground/pool_layout_routines.h"

namespace korvend::object_pool::test {
namespace {

// Runs a set-up routine on a layer of its own, outside the pool, and reads back what it wrote. Run
// clears the layer first, so a value found afterwards comes from that routine and not from an
// earlier one, and a tile the routine skipped still has sprite -1. The tests fall into three
// groups: the settings each routine installs, the rules by which tiles are picked, and the
// authored tables those picks read.
class LayoutRoutineTest : public GroundPoolTest {
 protected:
  void SetUp() override {
    GroundPoolTest::SetUp();
    layer_ = GuestRecord<PoolLayer>(core::OperatorNew(sizeof(PoolLayer)));
  }
  void TearDown() override {
    core::OperatorDelete(GuestPtrTo(layer_).address());
    GroundPoolTest::TearDown();
  }
  // Returns the same layer every time, so a reference kept from one call shows the contents left
  // by the next.
  PoolLayer& Run(void (*routine)(uint32_t), int32_t columns, int32_t rows) {
    ClearPoolLayer(*layer_);
    layer_->gridColumns = columns;
    layer_->gridRows = rows;
    // Not zero, so a routine that copies the row origin can be told from one that leaves
    // originRowBase at 0.
    layer_->rowOrigin = 2;
    routine(GuestPtrTo(layer_).address());
    return *layer_;
  }
  PoolTile& Tile(int32_t c, int32_t r) { return TileAt(*layer_, c, r); }

  PoolLayer* layer_ = nullptr;
};

TEST_F(LayoutRoutineTest, EachRoutineInstallsItsCallbacksSettingsAndKey) {
  struct Case {
    const char* name;
    void (*routine)(uint32_t);
    // Guest addresses of the installed functions; a release of 0 means that the routine installs
    // none.
    uint32_t callback, release;
    // A key does not identify one routine: the unique and uniform layouts share keys pairwise, and
    // so do the four-column and built-in maps. A new row may therefore repeat a key already in the
    // table.
    int32_t key;
    uint32_t flags;
    int32_t overlay0_columns;  // 0: not set
    // The first tells whether originRowBase takes the layer's rowOrigin, the second whether each
    // laid tile gets 1 in overlayFades[2] or keeps 0.
    bool origin, fades;
  };
  const uint32_t scroll = GuestAddressOf<&UpdateLayerScrollOnly>();
  const uint32_t link = GuestAddressOf<&ReleaseLayerLink>();
  const Case cases[] = {
      {"unique", InitUniqueWeightedLayer, GuestAddressOf<&UpdateLayerRefillUniqueSplit>(), 0, 0x0018000C, 0, 0, false, true},
      {"unique alt", InitUniqueWeightedLayerAlt, GuestAddressOf<&UpdateLayerRefillUnique>(), 0, 0x00180010, 0, 0, false, true},
      {"cycle 11 fade", InitCycleElevenFadeLayer, GuestAddressOf<&UpdateLayerFadeSplit>(), 0, 0x0018000E, 0x80, 1, true, true},
      {"cycle 11", InitCycleElevenLayer, GuestAddressOf<&UpdateLayerSplitSeven>(), 0, 0x0018000F, 0x80, 1, true, true},
      {"band fade", InitBandFadeLayer, GuestAddressOf<&UpdateLayerFade>(), 0, 0x0018000B, 0, 5, false, true},
      {"row table fade", InitRowTableFadeLayer, GuestAddressOf<&UpdateLayerAnchoredFade>(), link, 0x00180011, 0, 1, true, true},
      {"cycle 8", InitCycleEightLayer, scroll, 0, 0x00180008, 0, 1, true, true},
      {"index pick", InitIndexPickLayer, GuestAddressOf<&UpdateLayerRefillByIndex>(), GuestAddressOf<&ReleaseLayerLinkPair>(),
       0x00180006, 0, 0, false, true},
      {"class pick", InitClassPickLayer, GuestAddressOf<&UpdateLayerRefillByClass>(), 0, 0x00180007, 0, 0, false, true},
      {"row table effect", InitRowTableEffectLayer, GuestAddressOf<&UpdateLayerFixedEffect>(), link, 0x00180005, 0, 0, true, true},
      {"row table scroll", InitRowTableScrollLayer, scroll, 0, 0x00180012, 0, 0, true, true},
      {"mirror map", InitMirrorMapLayer, GuestAddressOf<&UpdateLayerPlacedEffect>(), link, 0x00180009, 0, 5, false, true},
      {"four-row map", InitFourRowMapLayer, GuestAddressOf<&UpdateLayerSplitThree>(), 0, 0x0018000A, 0x1000, 5, false, true},
      {"ring map", InitRingMapLayer, GuestAddressOf<&UpdateLayerAnchoredRings>(),
       GuestAddressOf<&ReleaseLayerInstancesAndView>(), 0x0018000D, 0, 5, false, true},
      {"five-column map", InitFiveColumnMapLayer, scroll, 0, 0x00180004, 0, 0, false, false},
      {"cycle 12", InitCycleTwelveLayer, GuestAddressOf<&UpdateLayerSplitThree>(), 0, 0x00180013, 0, 0, true, false},
      {"cycle 13", InitCycleThirteenLayer, scroll, 0, 0x00180014, 0, 1, true, true},
      {"four-column map", InitFourColumnMapLayer, GuestAddressOf<&UpdateLayerAnchoredEffect>(), link, 0x00180015, 0, 0, false,
       false},
      {"built-in map", InitBuiltinMapLayer, scroll, 0, 0x00180015, 0, 0, false, false},
      {"uniform", InitUniformLayer, scroll, 0, 0x0018000C, 0, 0, false, false},
      {"uniform alt", InitUniformLayerAlt, scroll, 0, 0x00180010, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The grid is 4 by 3, so column 4 is the first one outside it and must stay blank.
    PoolLayer& layer = Run(c.routine, 4, 3);
    EXPECT_EQ(layer.callback.get(), c.callback);
    EXPECT_EQ(layer.releaseCallback.get(), c.release);
    EXPECT_EQ(layer.registryKey.get(), c.key);
    EXPECT_EQ(layer.flags.get(), c.flags);
    EXPECT_EQ(layer.overlays[0].columnLimit.get(), c.overlay0_columns);
    EXPECT_EQ(layer.originRowBase.get(), c.origin ? 2 : 0);
    for (int32_t r = 0; r < 3; ++r) {
      for (int32_t col = 0; col < 4; ++col) {
        EXPECT_NE(Tile(col, r).spriteId.get(), -1) << col << ", " << r;
        EXPECT_EQ(Tile(col, r).overlayFades[2].get(), c.fades ? 1.0f : 0.0f);
      }
    }
    EXPECT_EQ(Tile(4, 0).spriteId.get(), -1);  // outside the grid
    // An empty grid lays no tiles, yet the routine must still get through and install its key. The
    // reference layer sees this second run, since Run works on the same object.
    Run(c.routine, 0, 0);
    EXPECT_EQ(layer.registryKey.get(), c.key);
  }
}

TEST_F(LayoutRoutineTest, ScrollStartsAreCopiedIntoTheScroll) {
  for (auto* routine : {InitRowTableScrollLayer, InitCycleThirteenLayer, InitRowTableFadeLayer}) {
    PoolLayer& layer = Run(routine, 2, 2);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(layer.scroll[i].get(), layer.scrollStart[i].get());
    // The layer was cleared before the run, so equal scroll and scrollStart could both be 0. A sum
    // other than 0 shows that real start values were written.
    EXPECT_NE(layer.scrollStart[0].get() + layer.scrollStart[2].get(), 0.0f);
  }
  // The band fade routine is the contrast: it writes scroll[0] from a constant directly and leaves
  // scrollStart[0] at 0, so the two differ here by design.
  PoolLayer& band = Run(InitBandFadeLayer, 2, 2);
  EXPECT_EQ(band.scroll[0].get(), kPoolSetUpScrollX->get());
  EXPECT_EQ(band.scrollStart[0].get(), 0.0f);
}

TEST_F(LayoutRoutineTest, AUniqueLayerHoldsAtMostOneSpecialTile) {
  for (auto* routine : {InitUniqueWeightedLayer, InitUniqueWeightedLayerAlt}) {
    for (int32_t run = 0; run < 4; ++run) {
      // A pick depends on weights, so one small grid would prove little; each routine lays 625
      // tiles four times over.
      Run(routine, 25, 25);
      int32_t specials = 0;
      // Both special ids go into one count, so one tile of each would fail just as two of the same
      // would.
      for (const PoolTile& t : layer_->tiles) specials += (t.spriteId == 0x00010007 || t.spriteId == 0x00010008) ? 1 : 0;
      EXPECT_LE(specials, 1);
    }
  }
}

TEST_F(LayoutRoutineTest, AUniqueTableWithoutWeightsStopsAtTheFirstFit) {
  // Changes the table the routines themselves read, not a copy. The last line of the test writes
  // the constants back, because other tests rely on the weights, such as the one that expects them
  // to add up to 100.
  for (TileVariantEntry& e : kGroundTileTables->unique) e.weight = 0;
  // With every weight at 0 no running total can ever reach a roll above 0, so the search needs
  // another way to end; the test expects the first entry.
  Run(InitUniqueWeightedLayer, 1, 2);
  const auto& table = kGroundTileTables->unique;
  // A failed EXPECT lets the test go on to restore the table. An ASSERT here would return early
  // and leave the weights at 0 for the tests that follow.
  EXPECT_EQ(Tile(0, 0).spriteId.get(), table[0].sprites[0].get());
  *kGroundTileTables = kGroundTileTables.value();
}

TEST_F(LayoutRoutineTest, ThePicksFollowTheirRowRules) {
  const GroundTileTables& t = *kGroundTileTables;
  // The index table starts with entry -1, so entry n is element n + 1: row 0 takes entry 5 and row
  // 4 entry 4. The entries checked here lie outside the weighted ranges summed in the table test
  // below, so the expected sprites do not hang on a roll.
  Run(InitIndexPickLayer, 2, 12);
  EXPECT_EQ(Tile(0, 0).spriteId.get(), t.indexPick[1 + 5].sprites[0].get());
  EXPECT_EQ(Tile(1, 4).spriteId.get(), t.indexPick[1 + 4].sprites[0].get());
  for (const int32_t r : {10, 11}) {
    EXPECT_EQ(Tile(0, r).spriteId.get(), t.indexPick[0].sprites[0].get());  // entry -1
    // Entry -1 also brings an effect list: the tile must point at the table's own first list.
    EXPECT_EQ(Tile(0, r).objectTable.get(), GuestPtrTo(&t.indexPickEffects[0]).address());
  }
  // Here the table has no extra entry in front, so row 2 takes element 2 and row 7 element 7.
  Run(InitClassPickLayer, 2, 10);
  EXPECT_EQ(Tile(0, 2).spriteId.get(), t.classPick[2].sprites[0].get());
  EXPECT_EQ(Tile(1, 7).spriteId.get(), t.classPick[7].sprites[0].get());
  // These rows are inside the ten-row grid but past the eight the routine lays, so they keep the
  // blank sprite and a null variants pointer.
  for (const int32_t r : {8, 9}) {
    EXPECT_EQ(Tile(0, r).spriteId.get(), -1);
    EXPECT_EQ(Tile(0, r).variants.address(), 0u);
  }
}

TEST_F(LayoutRoutineTest, TheBuiltinMapGivesRowsPast23ItsTwelveRowCycle) {
  const GroundTileTables& t = *kGroundTileTables;
  Run(InitBuiltinMapLayer, 5, 25);
  EXPECT_EQ(Tile(0, 0).spriteId.get(), t.quad[22].w[0].get());
  EXPECT_EQ(Tile(3, 7).spriteId.get(), t.quad[9].w[0].get());
  EXPECT_EQ(Tile(4, 23).spriteId.get(), t.quad[8].w[0].get());  // column 4 reads column 0
  // Row 24 is the first past the map and takes the tile of row 24 - 12 = 12. The next check names
  // that tile, so two blank tiles could not pass as a match.
  EXPECT_EQ(Tile(2, 24).spriteId.get(), Tile(2, 12).spriteId.get());
  EXPECT_EQ(Tile(2, 12).spriteId.get(), t.quad[22].w[0].get());
}

// The maps and row tables name entries of their tables on every full grid.
TEST_F(LayoutRoutineTest, TheAuthoredTablesCoverTheGrids) {
  const GroundTileTables& t = *kGroundTileTables;
  // The cells are used as indices, so a negative one or one equal to count would read outside the
  // table it points into.
  const auto within = [](const auto& cells, int32_t count) {
    for (const be_i32& cell : cells) {
      if (cell.get() < 0 || cell.get() >= count) return false;
    }
    return true;
  };
  // This map indexes the five-word table, whose own size is the limit; the others index the quad
  // table.
  EXPECT_TRUE(within(t.rowTableFadeRows, static_cast<int32_t>(t.fiveWord.size())));
  for (const auto* cells : {&t.rowTableEffectRows, &t.rowTableScrollRows}) EXPECT_TRUE(within(*cells, kQuadTileCount));
  EXPECT_TRUE(within(t.mirrorMap, kQuadTileCount));
  EXPECT_TRUE(within(t.fourRowMap, kQuadTileCount));
  EXPECT_TRUE(within(t.ringMap, kQuadTileCount));
  EXPECT_TRUE(within(t.fiveColumnMap, kQuadTileCount));
  EXPECT_TRUE(within(t.fourColumnMap, kQuadTileCount));
  EXPECT_EQ(t.ringMap.size(), 4u * kPoolGridSize);
  // One more than 5 * (kPoolGridSize - 1) + (kPoolGridSize - 1), the highest index of a five-cell
  // row stride when row and column both run to the grid's edge. A table of just five cells per row
  // would be too short for that.
  EXPECT_EQ(t.fiveColumnMap.size(), 5u * (kPoolGridSize - 1) + kPoolGridSize);
  // The refill tables draw from the packages their rules name: the unique
  // tables from slots 1 and 47 with that slot's special ids (elements 7 and
  // 8), the class table from slot 40 and the index table from slot 29, each
  // within the 16 tiles of those packages.
  const struct {
    const std::array<TileVariantEntry, 11>* table;
    int32_t slot;
  } unique[] = {{&t.unique, 1}, {&t.uniqueAlt, 47}};
  for (const auto& u : unique) {
    SCOPED_TRACE(u.slot);
    int32_t sum = 0, plain = 0, specials = 0;
    for (const TileVariantEntry& e : *u.table) {
      // A sprite id holds the package slot in its high half and the element in its low half:
      // 0x00010007 is element 7 of slot 1.
      const int32_t id = e.sprites[0].get();
      EXPECT_EQ(id >> 16, u.slot);
      EXPECT_LT(id & 0xFFFF, 16);
      sum += e.weight.get();
      const bool special = (id & 0xFFFF) == 7 || (id & 0xFFFF) == 8;
      specials += special ? 1 : 0;
      // A layer takes at most one special tile, so the other tiles need at least one ordinary
      // entry with a weight above 0 to be drawn from.
      plain += (!special && e.weight > 0) ? 1 : 0;
    }
    EXPECT_EQ(sum, 100);
    EXPECT_GT(plain, 0);
    EXPECT_EQ(specials, 2);
  }
  const auto in_slot = [](const auto& table, int32_t slot) {
    for (const TileVariantEntry& e : table) {
      for (const be_i32& id : e.sprites) {
        // The shift binds tighter than the comparison, so this compares the high half with the
        // slot. Unlike the loop above, it checks every sprite of an entry and not just the first.
        if (id.get() >> 16 != slot || (id.get() & 0xFFFF) >= 16) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(in_slot(t.classPick, 40));
  EXPECT_TRUE(in_slot(t.indexPick, 29));
  // The refills' ranges each reach every roll (0..100).
  const auto weight = [](const auto& table, size_t first, size_t last) {
    // Both ends are included, so the range 3 to 6 adds four weights.
    int32_t sum = 0;
    for (size_t i = first; i <= last; ++i) sum += table[i].weight.get();
    return sum;
  };
  EXPECT_GE(weight(t.classPick, 0, 1), 100);
  EXPECT_GE(weight(t.classPick, 3, 6), 100);
  // The leading 1 skips entry -1, which keeps the numbers after it equal to the entry numbers.
  EXPECT_GE(weight(t.indexPick, 1 + 0, 1 + 3), 100);
  EXPECT_GE(weight(t.indexPick, 1 + 6, 1 + 8), 100);
}

// The demo's layouts name their routines, and the set-up runs the stage's:
// stage 0's layer comes out with the class pick's key and refill callback,
// its first eight rows laid with package 40's tiles and the rest left for
// the refill.
TEST_F(LayoutRoutineTest, TheLayoutEntriesNameTheirRoutinesAndTheSetUpRunsThem) {
  // Pairs a stage with the routine its layout entry must name. The empty stage names none, and
  // stages 38 and 39 name routines that the settings test above does not run.
  const struct {
    uint32_t entry;
    uint32_t routine;
  } cases[] = {{0, GuestAddressOf<&InitClassPickLayer>()},  {23, GuestAddressOf<&InitBandFadeLayer>()},
               {26, GuestAddressOf<&InitFiveColumnMapLayer>()}, {38, GuestAddressOf<&InitScalarEffectLayer>()},
               {39, GuestAddressOf<&InitSparseEffectLayer>()}, {kEmptyStage, 0u}};
  for (const auto& c : cases) EXPECT_EQ(EntryOf(c.entry).setUpFunction.get(), c.routine) << c.entry;
  EXPECT_EQ(EntryOf(0).spritePackages[0].get(), 40) << "the class refill's package";
  // Run is not used here: the set-up gets the heap block as allocated and has to bring it into a
  // valid state before it calls the stage's routine.
  SetUpPoolLayer(*layer_, PoolLayoutEntryAt(0), 0);
  EXPECT_EQ(layer_->callback.get(), GuestAddressOf<&UpdateLayerRefillByClass>());
  EXPECT_EQ(layer_->registryKey.get(), 0x00180007);
  for (int32_t r = 0; r < 8; ++r) {
    const int32_t sprite = Tile(0, r).spriteId.get();
    // Package 40 is the high half of the id; the low half has to be one of its 16 tiles.
    EXPECT_TRUE(sprite >> 16 == 40 && (sprite & 0xFFFF) < 16) << std::hex << sprite;
  }
  // Releases what the set-up attached to the layer, which has to happen while the layer's memory
  // still exists, before TearDown frees it.
  ReleasePoolLayer(*layer_);
}

}  // namespace
}  // namespace korvend::object_pool::test
