// The layer callbacks' tile work after the grid scroll: the row splits, the
// three refill rules for the tiles that wrapped in, and the drives of the
// tiles' and the layer's chain objects, over live burst objects.

#include "game/app_modes/app_mode_record.h"
#include "game/camera/effects/effect_spawns.h"
#include "game/math/random_numbers.h"
#include "game/object_pool/ground/image_constants_ground_tables.h"
#include "game/object_pool/ground/pool_layer_callbacks.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/pool_tile_refill.h"
#include "tests/game/camera/effect_spawn_fixture.h"

#include <gtest/gtest.h>

namespace korvend::object_pool::test {
namespace {

// kWrapped differs from both kFirst and kSecond, the two sprites of the shared pair. A tile that
// still shows kWrapped was therefore touched by neither a row split nor a refill.
constexpr int32_t kFirst = 0x00140003;
constexpr int32_t kSecond = 0x00160003;
// The two special sprites share their upper half, 0x0001, and differ in the lower. Tests place one
// and draw the other to show that the limit is not tied to a single sprite id.
constexpr int32_t kSpecial = 0x00010007;
constexpr int32_t kOtherSpecial = 0x00010008;
constexpr int32_t kWrapped = 0x00140005;

using Callback = void (*)(uint32_t);

// Holds one PoolLayer in guest memory, on which a test lays out a grid, sets a row or column step,
// runs a single layer callback and reads the tiles back. Tiles that wrapped in are recognised by
// their fresh mark, and the table entry they were given by the guest address left in variantEntry.
// The tile tables and the app mode are global, so they are set per test and put back in TearDown.
class GroundRefillTest : public camera::test::EffectSpawnFixture {
 protected:
  void SetUp() override {
    EffectSpawnFixture::SetUp();
    layer_block_ = Physical(sizeof(PoolLayer));
    pair_ = Words({static_cast<uint32_t>(kFirst), static_cast<uint32_t>(kSecond)});
    // With this mode as the default, UpdateLayerRefillUniqueSplit both splits and refills. A test
    // for its other behaviour has to set another mode itself.
    app_modes::gAppModeRecord->current_mode = kUniqueRefillAppMode;
  }
  // Unique and the index test write into the tile tables in place, so the tables get their initial
  // value back here, and the mode returns to 0 before the base fixture goes down.
  void TearDown() override {
    *kGroundTileTables = kGroundTileTables.value();
    app_modes::gAppModeRecord->current_mode = 0;
    EffectSpawnFixture::TearDown();
  }
  PoolLayer& Layer() { return *GuestRecord<PoolLayer>(layer_block_); }
  PoolTile& Tile(int32_t c, int32_t r) { return TileAt(Layer(), c, r); }
  GroundTileTables& Tables() { return *kGroundTileTables; }
  uint32_t Burst() { return camera::SpawnEffectByDescriptor(0, -1, Words({Floats({0, 0, 0}), 0})); }
  // Goes from the object's frame through its record_index to the burst record that holds mode and
  // scale. Callers skip a handle of 0 first.
  camera::BurstRecord& RecordOf(uint32_t object) { return Record(Frame(object).record_index); }
  // A grid whose every tile shows `sprite` with the shared variant pair.
  void Grid(int32_t columns, int32_t rows, int32_t sprite) {
    // Sets only the size, sprite and variants. Fresh marks, variantEntry and object handles stay
    // as an earlier call left them, so a loop that calls this again must clear those it checks.
    Layer().gridColumns = columns;
    Layer().gridRows = rows;
    for (int32_t c = 0; c < columns; ++c) {
      for (int32_t r = 0; r < rows; ++r) {
        Tile(c, r).spriteId = sprite;
        Tile(c, r).variants = GuestPtr<be_i32>(pair_);
      }
    }
  }
  // One step along z: the last row takes row 0's content and is fresh.
  void StepRows() { Layer().rowStep = 1; }
  // Replaces the whole unique table, so entries not listed have weight 0. Callers pass weights
  // that sum to 101. Both sprites of an entry are the same, so the row split after a refill cannot
  // change what the tile shows, and the sprite alone tells which entry was drawn. The list must
  // fit the table.
  void Unique(std::initializer_list<std::pair<int32_t, int32_t>> weighted) {
    auto& table = Tables().unique;
    table = {};
    size_t i = 0;
    for (const auto& [weight, sprite] : weighted) table[i++] = {weight, {sprite, sprite}, -1, 0};
  }
  // Looks at the last row only, where the fresh tiles lie after StepRows. It does not suit a step
  // of -1, which makes row 0 fresh.
  int32_t CountFresh(int32_t sprite) {
    int32_t n = 0;
    for (int32_t c = 0; c < Layer().gridColumns; ++c) {
      const PoolTile& t = Tile(c, Layer().gridRows - 1);
      if (t.fresh != 0u && t.spriteId == sprite) ++n;
    }
    return n;
  }

  uint32_t layer_block_ = 0;
  uint32_t pair_ = 0;
};

TEST_F(GroundRefillTest, EachSplittingCallbackShowsTheFirstVariantBeforeItsRowAndTheSecondFromIt) {
  struct Case {
    const char* name;
    Callback callback;
    int32_t app_mode;
    int32_t split;  // -1: no split
  };
  // UpdateLayerRefillUniqueSplit is listed twice because its split depends on the app mode: at row
  // 4 in the refill mode, none in mode 3.
  const Case cases[] = {
      {"split seven", &UpdateLayerSplitSeven, 0, 7},
      {"split three", &UpdateLayerSplitThree, 0, 3},
      {"fade split", &UpdateLayerFadeSplit, 0, 7},
      {"class refill", &UpdateLayerRefillByClass, 0, 4},
      {"unique split in mode 7", &UpdateLayerRefillUniqueSplit, kUniqueRefillAppMode, 4},
      {"unique split in another mode", &UpdateLayerRefillUniqueSplit, 3, -1},
      {"unique", &UpdateLayerRefillUnique, 0, -1},
      {"scroll only", &UpdateLayerScrollOnly, 0, -1},
  };
  for (const Case& c : cases) {
    // Laid out anew for each case, since the callback before has overwritten the sprites. Ten rows
    // leave rows on both sides of the highest split, 7.
    Grid(2, 10, kWrapped);
    app_modes::gAppModeRecord->current_mode = c.app_mode;
    c.callback(layer_block_);
    for (int32_t r = 0; r < 10; ++r) {
      // With a split of 7, row 6 still shows kFirst and row 7 is the first to show kSecond.
      // Without a split, all ten rows keep kWrapped.
      const int32_t want = c.split < 0 ? kWrapped : (r < c.split ? kFirst : kSecond);
      EXPECT_EQ(Tile(1, r).spriteId, want) << c.name << ", row " << r;
    }
  }
}

TEST_F(GroundRefillTest, UniqueSplitOutsideModeSevenScrollsButKeepsTheWrappedContent) {
  // A refill would give kFirst in any fresh tile, so kSecond in the last row can only be the
  // content that came from row 0.
  Unique({{101, kFirst}});
  Grid(2, 3, kWrapped);
  Tile(0, 0).spriteId = kSecond;
  StepRows();
  app_modes::gAppModeRecord->current_mode = 2;
  UpdateLayerRefillUniqueSplit(layer_block_);
  EXPECT_EQ(Tile(0, 2).spriteId, kSecond) << "row 0's content wrapped to the last row";
  EXPECT_EQ(Tile(0, 2).fresh, 1u);
}

TEST_F(GroundRefillTest, UniqueRefillKeepsAtMostOneSpecialOnTheGrid) {
  // About half of the draws give the special. Over 25 fresh tiles it is then all but certain to be
  // drawn, which the expected count of exactly one relies on; the fixed seed makes the run
  // repeatable.
  Unique({{50, kSpecial}, {51, kFirst}});
  crt::srand(7);
  // Fresh tiles drawing the special: the first keeps it, the others draw again.
  Grid(25, 3, kWrapped);
  StepRows();
  UpdateLayerRefillUniqueSplit(layer_block_);
  EXPECT_EQ(CountFresh(kSpecial), 1);
  EXPECT_EQ(CountFresh(kSpecial) + CountFresh(kFirst), 25) << "every fresh tile refilled";

  // A special already on a non-fresh tile blocks every new one.
  Grid(25, 3, kWrapped);
  Tile(4, 1).spriteId = kOtherSpecial;  // row 1 scrolls to row 0
  // Without variants the row split passes this tile over. With the shared pair it would write
  // kFirst over the special, as the tile lies before row 4.
  Tile(4, 1).variants = GuestPtr<be_i32>();
  StepRows();
  UpdateLayerRefillUniqueSplit(layer_block_);
  EXPECT_EQ(Tile(4, 0).spriteId, kOtherSpecial);
  EXPECT_EQ(CountFresh(kSpecial), 0);
  EXPECT_EQ(CountFresh(kFirst), 25);
  const PoolTile& filled = Tile(0, 2);
  // A refilled tile holds guest addresses into the table, not copies: variantEntry is the drawn
  // entry, here entry 1 with kFirst, and variants is that entry's sprite pair. Changing the table
  // later changes what such tiles refer to.
  EXPECT_EQ(filled.variantEntry, GuestPtrTo(&Tables().unique[1]).address());
  EXPECT_EQ(filled.variants.address(), GuestPtrTo(&Tables().unique[1].sprites[0]).address());
}

TEST_F(GroundRefillTest, UniqueRollOfZeroTakesEntryZeroEvenAtWeightZero) {
  // Searches for a seed whose first roll is 0, since the edge case hangs on that one value. The
  // assertion ends the search should no seed up to 100000 give it.
  uint32_t seed = 0;
  for (;; ++seed) {
    crt::srand(seed);
    if (math::RandomIntRange(0, 100) == 0) break;
    ASSERT_LT(seed, 100000u);
  }
  Unique({{0, kSecond}, {101, kFirst}});
  // Two columns, one row and a column step of 1 leave a single fresh tile, at column 1, so the
  // first roll after seeding belongs to it.
  Grid(2, 1, kWrapped);
  Layer().columnStep = 1;
  // Seeded again because the search used up the roll. Nothing that draws random numbers may come
  // between this line and the callback.
  crt::srand(seed);
  UpdateLayerRefillUniqueSplit(layer_block_);
  EXPECT_EQ(Tile(1, 0).fresh, 1u);
  // The shared pair would show kFirst in row 0, so kSecond proves that entry 0 was drawn. A weight
  // of 0 thus does not take the first entry out of the draw.
  EXPECT_EQ(Tile(1, 0).spriteId, kSecond);
}

TEST_F(GroundRefillTest, UniqueRefillGivesUpAfterItsDrawLimitAndKeepsTheWrappedTile) {
  // The special is the only sprite that can be drawn, and one already stands on a tile that will
  // not be fresh. Every draw is refused, so without a limit the redraw would never end.
  Unique({{101, kSpecial}});
  Grid(3, 3, kWrapped);
  Tile(0, 1).spriteId = kSpecial;
  Tile(0, 1).variants = GuestPtr<be_i32>();
  StepRows();
  UpdateLayerRefillUniqueSplit(layer_block_);
  for (int32_t c = 0; c < 3; ++c) EXPECT_EQ(Tile(c, 2).variantEntry, 0u) << "column " << c << " kept";
  // The tile was not refilled, so it still has the shared pair, and row 2 lies before the split at
  // 4.
  EXPECT_EQ(Tile(1, 2).spriteId, kFirst) << "the wrapped tile, split as before";
}

TEST_F(GroundRefillTest, ClassRefillKeepsOrRedrawsByTheTilesCurrentSlotForty) {
  struct Case {
    int32_t sprite;
    int32_t first, last;  // -1: kept
  };
  // The lower half of the sprite picks the rule when the upper half is 0x0028: 0x0E and 0x05 keep
  // the tile, 0x0C and 0x04 draw from entries 0 to 1, 0x08 from 3 to 6. The last case has lower
  // half 0x04 too, but with 0x0029 above it draws from 3 to 6, so both halves count. The refill
  // has to read the sprite before the row split, which would turn it into kFirst.
  const Case cases[] = {{0x0028000E, -1, -1}, {0x00280005, -1, -1}, {0x0028000C, 0, 1},
                        {0x00280004, 0, 1},   {0x00280008, 3, 6},   {0x00290004, 3, 6}};
  for (const Case& c : cases) {
    Grid(4, 2, c.sprite);
    // The case before filled row 0, and the step of -1 moves row 0 to row 1. An entry left here
    // would turn up there and fail the check on tiles that are not fresh.
    for (int32_t col = 0; col < 4; ++col) Tile(col, 0).variantEntry = 0;
    Layer().rowStep = -1;  // row 0 is fresh
    UpdateLayerRefillByClass(layer_block_);
    for (int32_t col = 0; col < 4; ++col) {
      const PoolTile& t = Tile(col, 0);
      ASSERT_EQ(t.fresh, 1u);
      if (c.first < 0) {
        EXPECT_EQ(t.variantEntry, 0u) << std::hex << c.sprite;
        continue;
      }
      const uint32_t base = GuestPtrTo(&Tables().classPick[0]).address();
      // Turns the entry's guest address back into its index: an address four entries past the base
      // gives 4.
      const int32_t i = static_cast<int32_t>((t.variantEntry - base) / sizeof(TileVariantEntry));
      EXPECT_GE(i, c.first) << std::hex << c.sprite;
      EXPECT_LE(i, c.last) << std::hex << c.sprite;
      EXPECT_EQ(t.spriteId, Tables().classPick[static_cast<size_t>(i)].sprites[0]) << "row split at 4";
      EXPECT_EQ(t.variants.address(), GuestPtrTo(&Tables().classPick[static_cast<size_t>(i)].sprites[0]).address());
    }
    EXPECT_EQ(Tile(0, 1).variantEntry, 0u) << "tiles not fresh stay";
  }
}

TEST_F(GroundRefillTest, IndexRefillDropsTheVariantsAndTakesTheIndexEffectList) {
  struct Case {
    int32_t sprite;
    int32_t first, last;
  };
  // The shorter range, entries 6 to 8, then sums to 3 * 34 = 102, and the range 0 to 3 to 136.
  for (TileVariantEntry& e : Tables().indexPick) e.weight = 34;  // every range reaches any roll
  // first and last count from indexPick[1], not from the start of the table. The sprites
  // 0x001D0003 and 0x00140003 share their lower half but draw from different ranges.
  const Case cases[] = {{0x001D0004, -1, -1}, {0x001D0005, -1, -1}, {0x001D0000, 0, 3},
                        {0x001D0003, 0, 3},   {0x001D0006, 6, 8},   {0x00140003, 6, 8}};
  for (const Case& c : cases) {
    Grid(3, 2, c.sprite);
    Layer().rowStep = -1;
    UpdateLayerRefillByIndex(layer_block_);
    for (int32_t col = 0; col < 3; ++col) {
      const PoolTile& t = Tile(col, 0);
      if (c.first < 0) {
        // The kept tile still has the pair and yet shows its own sprite, so this callback makes no
        // row split.
        EXPECT_EQ(t.spriteId, c.sprite);
        EXPECT_EQ(t.variants.address(), pair_) << "kept";
        continue;
      }
      const uint32_t base = GuestPtrTo(&Tables().indexPick[1]).address();
      const int32_t i = static_cast<int32_t>((t.variantEntry - base) / sizeof(TileVariantEntry));
      EXPECT_GE(i, c.first) << std::hex << c.sprite;
      EXPECT_LE(i, c.last) << std::hex << c.sprite;
      EXPECT_EQ(t.variants.address(), 0u);
      // The effect list has the same table index as the entry: i = 6 stands for indexPick[7] and
      // indexPickEffects[7].
      EXPECT_EQ(t.objectTable, GuestPtrTo(&Tables().indexPickEffects[static_cast<size_t>(1 + i)]).address());
    }
  }
  // No variants: a later row split leaves the tile alone.
  const int32_t shown = Tile(0, 0).spriteId;
  // A split at row 0 would show the second variant in every row, so a tile that has variants could
  // not pass unchanged.
  SelectTileVariantsByRow(Layer(), 0);
  EXPECT_EQ(Tile(0, 0).spriteId, shown);
}

TEST_F(GroundRefillTest, TileObjectsTakeTheirRowValueHeldUnderTheLayerValueAndRestWhenFresh) {
  Grid(2, 2, kWrapped);
  Layer().layerValue = 0.5f;
  // The row value is held between 0 and the layer value of 0.5: 0.25 stays, 0.75 becomes 0.5, -1
  // becomes 0, and 0.5 stays.
  const float values[2][2] = {{0.25f, 0.75f}, {-1.0f, 0.5f}};  // [column][row]
  for (int32_t c = 0; c < 2; ++c) {
    for (int32_t r = 0; r < 2; ++r) {
      Tile(c, r).rowValueB = values[c][r];
      for (int32_t k = 0; k < 3; ++k) Tile(c, r).objects[k] = Burst();
      Tile(c, r).objects[3] = Burst();
      Tile(c, r).fresh = 1;  // left from an earlier scroll
      // Starts from mode 1 so that a drive, which sets mode 0, can be told from an object that was
      // passed over, such as objects[3].
      for (int32_t k = 0; k < 4; ++k) RecordOf(Tile(c, r).objects[k]).mode = 1;
    }
  }
  Tile(1, 1).objects[1] = 0u;  // a creation that failed is skipped
  Layer().chainObject = Burst();
  Layer().layerValue = 0.5f;
  UpdateLayerTileObjects(layer_block_);
  const float want[2][2] = {{0.25f, 0.5f}, {0.0f, 0.5f}};
  for (int32_t c = 0; c < 2; ++c) {
    for (int32_t r = 0; r < 2; ++r) {
      const PoolTile& t = Tile(c, r);
      for (int32_t k = 0; k < 3; ++k) {
        if (t.objects[k] == 0u) continue;
        EXPECT_EQ(RecordOf(t.objects[k]).mode, 0u);
        EXPECT_EQ(float{RecordOf(t.objects[k]).scale}, want[c][r]) << c << "," << r;
        EXPECT_EQ(t.objectPending[k], 0u) << "no scroll: fresh tiles are not pending";
      }
      EXPECT_EQ(RecordOf(t.objects[3]).mode, 1u) << "only the first three";
    }
  }
  const camera::BurstRecord& layer_object = RecordOf(Layer().chainObject);
  EXPECT_EQ(float{layer_object.scale}, 0.5f);
  EXPECT_EQ(layer_object.mode, 1u) << "shown without the scene layer's flag";

  // Row 0 wraps to row 1 and is fresh. In column 0 its row value was 0.25, so a scale of 0 there
  // shows that a fresh tile rests instead of taking its value.
  StepRows();
  UpdateLayerTileObjects(layer_block_);
  for (int32_t c = 0; c < 2; ++c) {
    const PoolTile& fresh = Tile(c, 1);
    ASSERT_EQ(fresh.fresh, 1u);
    EXPECT_EQ(float{RecordOf(fresh.objects[0]).scale}, 0.0f) << "the rest value";
    EXPECT_EQ(fresh.objectPending[0], 1u);
    EXPECT_EQ(fresh.objectPending[2], 1u);
    EXPECT_EQ(Tile(c, 0).objectPending[0], 0u);
  }
}

TEST_F(GroundRefillTest, ScalarEffectLayerResetsEveryTileObjectBeforeTheScroll) {
  Grid(2, 3, kWrapped);
  for (int32_t r = 0; r < 3; ++r) {
    // Handle 9 lies beyond the first three that the tile drive reaches, which shows that this
    // reset is not limited to those.
    Tile(0, r).objects[9] = Burst();
    RecordOf(Tile(0, r).objects[9]).mode = 1;
  }
  Tile(1, 0).objects[0] = Burst();
  RecordOf(Tile(1, 0).objects[0]).mode = 1;
  StepRows();
  UpdateLayerScalarEffect(layer_block_);
  EXPECT_EQ(Tile(1, 2).fresh, 1u);
  ASSERT_NE(Tile(1, 2).objects[0], 0u) << "row 0's object wrapped to the last row";
  EXPECT_EQ(RecordOf(Tile(1, 2).objects[0]).mode, 0u) << "reset before it moved";
  for (int32_t r = 0; r < 3; ++r) EXPECT_EQ(RecordOf(Tile(0, r).objects[9]).mode, 0u);
}

}  // namespace
}  // namespace korvend::object_pool::test
