// The ground pool's placement: the scroll's wrap and row budget, the
// placement of layers 0, 1 and 2 from the game points, the published
// transform slots, the grid scroll and the view culling.

#include "tests/game/object_pool/ground_pool_fixture.h"

#include "game/collision/transform_slots.h"
#include "game/memory/memory_api.h"
#include "game/object_pool/ground/image_constants_ground_placement.h"
#include "game/object_pool/ground/image_constants_ground_tables.h"
#include "game/object_pool/ground/pool_culling.h"
#include "game/object_pool/ground/pool_grid_scroll.h"
#include "game/object_pool/ground/pool_placement.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "game/score/view_settings.h"
#include "game/views/view_table.h"
#include "tests/support/collision_groups.h"
#include "tests/support/hand_made_view.h"

#include <limits>

namespace korvend::object_pool::test {
namespace {

// Offers two kinds of layer. The wrap, grid and culling tests call one function directly on
// layer_, which is outside the pool; the placement tests create the pool, shape its layers with
// ShowLayer and run PlacePoolLayers over all of them. Both kinds use scale 1 and a tile pitch of
// 2, so positions are twice the column or row number, with rows running towards -z.
class GroundPlacementTest : public GroundPoolTest {
 protected:
  void SetUp() override {
    GroundPoolTest::SetUp();
    layer_ = GuestRecord<PoolLayer>(core::OperatorNew(sizeof(PoolLayer)));
    ClearPoolLayer(*layer_);
    layer_->scale[0] = layer_->scale[1] = layer_->scale[2] = 1.0f;
    layer_->pitchX = 2.0f;
    layer_->pitchZ = 2.0f;
  }
  void TearDown() override {
    core::OperatorDelete(GuestPtrTo(layer_).address());
    GroundPoolTest::TearDown();
  }
  // Layer i of the pool in use with a shown extent and pitch 2.
  static PoolLayer& ShowLayer(uint32_t i, int32_t columns, int32_t rows) {
    PoolLayer& layer = Layer(i);
    // The live layer keeps what CreatePool gave it, so a test that needs a known tile state there
    // must write it itself.
    if (i != kPoolLiveLayer) ClearPoolLayer(layer);
    // Assigns the whole word, which drops any other flag; tests add theirs after this call.
    layer.flags = kLayerInUse;
    layer.scale[0] = layer.scale[1] = layer.scale[2] = 1.0f;
    layer.pitchX = layer.pitchZ = 2.0f;
    // Shows the full grid, so the number of shown rows equals the number of grid rows until a test
    // or a wrap changes it.
    layer.gridColumns = layer.shownColumns = columns;
    layer.gridRows = layer.shownRows = rows;
    return layer;
  }
  static void SetGamePoints(float bx, float bz) {
    // Twelve bytes of guest stack hold the three floats, since the point is passed by guest
    // address.
    GuestStackScratch v(12);
    auto* p = v.as<be_f32>();
    p[0] = bx;
    p[1] = 0.0f;
    p[2] = bz;
    flow::SetGamePointB(GuestPtrTo(p));
  }
  // Elements 3 and 11 of the row-ordered matrix are the x and z of the translation.
  static float X(const PoolTile& t) { return t.matrix[3].get(); }
  static float Z(const PoolTile& t) { return t.matrix[11].get(); }

  PoolLayer* layer_ = nullptr;
};

TEST_F(GroundPlacementTest, TheWrapTakesOneTilePerAxisAndLeavesTheRest) {
  // W is half a tile, 1.0 here, so this is -3.2. One wrap gives back a single tile of 2.0 and
  // leaves -1.2, although that is still past W: the remainder waits for the next call. Rows step
  // forward on a negative z scroll, columns on a positive x scroll.
  layer_->scroll[2] = -(0.5f + 1.0f) * 2.0f - 0.2f;  // W + 1 tiles and a little
  layer_->scroll[0] = 3.2f;
  WrapLayerScroll(*layer_);
  EXPECT_EQ(layer_->rowScroll.get(), 1);
  EXPECT_EQ(layer_->rowStep.get(), 1);
  EXPECT_FLOAT_EQ(layer_->scroll[2].get(), -1.2f);
  EXPECT_EQ(layer_->columnScroll.get(), 1);
  EXPECT_EQ(layer_->columnStep.get(), 1);
  EXPECT_FLOAT_EQ(layer_->scroll[0].get(), 1.2f);
  layer_->scroll[0] = -0.9f;  // within W: no step
  // An infinite scroll must give no step, since taking a tile away from it would never bring it
  // back into range.
  layer_->scroll[2] = std::numeric_limits<float>::infinity();
  WrapLayerScroll(*layer_);
  EXPECT_EQ(layer_->columnStep.get(), 0);
  EXPECT_EQ(layer_->rowStep.get(), 0);
  // rowScroll is the running total and keeps its 1, while rowStep holds only the step of the
  // latest call and is back at 0.
  EXPECT_EQ(layer_->rowScroll.get(), 1);
}

TEST_F(GroundPlacementTest, ForwardRowsUseUpTheBudgetAndBackwardsGiveNoneBack) {
  layer_->flags = kLayerUsesRowBudget;
  layer_->shownRows = 3;
  for (int32_t step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(layer_->flags & kLayerRowBudgetUsed, step == 1 ? 0u : layer_->flags & kLayerRowBudgetUsed);
    // Past W by half a unit, so each pass wraps exactly one row forward. It is set anew because
    // the wrap leaves 0.5, which is within W.
    layer_->scroll[2] = -1.5f;
    WrapLayerScroll(*layer_);
    EXPECT_EQ(layer_->shownRows.get(), 3 - step);
    // The flag appears with the step that brings the shown rows to 0, not with one after it.
    EXPECT_EQ((layer_->flags & kLayerRowBudgetUsed) != 0u, step == 3);
  }
  // The same distance the other way does step the row back, but the used-up rows stay at 0.
  layer_->scroll[2] = 1.5f;
  WrapLayerScroll(*layer_);
  EXPECT_EQ(layer_->rowStep.get(), -1);
  EXPECT_EQ(layer_->shownRows.get(), 0);
}

TEST_F(GroundPlacementTest, LayerZeroWithoutRowsPlacesNothingAndLayerOneSitsAtItsOrigin) {
  CreatePool();
  PoolLayer& live = ShowLayer(kPoolLiveLayer, 2, 0);
  // ShowLayer does not clear the live layer, so the mark is set to 0 by hand; a 1 afterwards could
  // only come from the placement.
  TileAt(live, 0, 0).placed = 0;
  PoolLayer& next = ShowLayer(kPoolNextLayer, 1, 2);
  // Set before the first pass although the flag is still clear, so that pass proves the point is
  // ignored and not just absent.
  SetGamePoints(7.0f, 0.0f);
  PlacePoolLayers(Work());
  EXPECT_EQ(TileAt(live, 0, 0).placed, 0u);
  EXPECT_EQ(TileAt(next, 0, 0).placed, 1u);
  EXPECT_FLOAT_EQ(Z(TileAt(next, 0, 0)), 0.0f);
  EXPECT_FLOAT_EQ(Z(TileAt(next, 0, 1)), -2.0f);
  EXPECT_FLOAT_EQ(X(TileAt(next, 0, 0)), 0.0f);  // bit 30 clear: no game point read

  // Three rows of pitch 2 reach to z = -6, where layer 1 must now begin. The game point moves both
  // layers to x = 7, so tile (1, 2) of layer 0 lands at 7 + 2 = 9 and -4.
  live.shownRows = 3;
  Work().flags = Work().flags | kPoolPlacedByGamePoints;
  PlacePoolLayers(Work());
  EXPECT_FLOAT_EQ(X(TileAt(next, 0, 0)), 7.0f);
  EXPECT_FLOAT_EQ(Z(TileAt(next, 0, 0)), -6.0f);  // the far end of layer 0's three rows
  EXPECT_FLOAT_EQ(X(TileAt(live, 1, 2)), 9.0f);
  EXPECT_FLOAT_EQ(Z(TileAt(live, 1, 2)), -4.0f);
}

TEST_F(GroundPlacementTest, LayerZeroScrollsByTheMotionAndLayerTwoNarrows) {
  CreatePool();
  PoolLayer& live = ShowLayer(kPoolLiveLayer, 1, 1);
  live.speed = 2.0f;
  // Each pass scrolls by motion times speed, 0.3 * 2 = 0.6. The tiles shift the opposite way,
  // hence the -0.6 below.
  Work().motionVector[0] = 0.3f;
  PlacePoolLayers(Work());
  EXPECT_FLOAT_EQ(live.scroll[0].get(), 0.6f);
  EXPECT_FLOAT_EQ(live.travel[0].get(), 0.6f);
  EXPECT_FLOAT_EQ(X(TileAt(live, 0, 0)), -0.6f);
  PlacePoolLayers(Work());  // 1.2 passes W of a tile of 2: one column wraps
  EXPECT_EQ(live.columnStep.get(), 1);
  // 1.2 less the one tile of 2.0 that was wrapped; the scroll changes sign but the tiles keep
  // their spacing.
  EXPECT_FLOAT_EQ(live.scroll[0].get(), -0.8f);

  PoolLayer& extra = ShowLayer(kPoolExtraLayer, 1, 1);
  for (const uint8_t narrow : {0, 1}) {
    Work().narrowLayer2 = narrow;
    PlacePoolLayers(Work());
    // Narrowing scales the x axis, element 0 of the matrix, and must leave the y axis in element 5
    // alone.
    EXPECT_FLOAT_EQ(TileAt(extra, 0, 0).matrix[0].get(), narrow != 0u ? kPoolNarrowFactor->get() : 1.0f);
    EXPECT_FLOAT_EQ(TileAt(extra, 0, 0).matrix[5].get(), 1.0f);
  }
}

TEST_F(GroundPlacementTest, LayerZeroPublishesItsSlotWindowEveryPass) {
  korvend::test::ClearCollisionBlock();
  // The tiles' keys refer to this collision group, so it has to be installed before any placement
  // pass publishes them.
  ASSERT_EQ(korvend::test::InstallCollisionGroup(1, korvend::test::BoxGroup(2)), 2);
  CreatePool();
  PoolLayer& live = ShowLayer(kPoolLiveLayer, 4, 2);
  live.flags = live.flags | kLayerTilesDrawn;
  live.slotColumns = 2;  // columns 0..2 around origin 1
  live.slotRows = 1;
  live.columnOrigin = 1;
  // Four tiles carry a key but only the two inside the window may be published, in column order.
  // The two outside reuse a valid key, so the window alone keeps them out.
  TileAt(live, 0, 0).transformSlotKey = 64;
  TileAt(live, 2, 0).transformSlotKey = 65;
  TileAt(live, 3, 0).transformSlotKey = 64;  // outside the window's columns
  TileAt(live, 1, 1).transformSlotKey = 64;  // outside its rows
  // Two passes with a steady count of 2 show that the slots are rebuilt each time; appending would
  // give 4 after the second pass.
  for (int32_t pass = 0; pass < 2; ++pass) {
    PlacePoolLayers(Work());
    ASSERT_EQ(collision::TransformSlotCount(), 2);
    EXPECT_EQ(collision::SlotAt(0).key & 0x3FFu, 64u);
    EXPECT_EQ(collision::SlotAt(1).key & 0x3FFu, 65u);
    EXPECT_EQ(collision::SlotAt(1).has_matrix.get(), 1u);
    // The slot must carry the matrix of its own tile, which is the one in column 2.
    EXPECT_FLOAT_EQ(collision::SlotAt(1).matrix[3].get(), X(TileAt(live, 2, 0)));
  }
  // Without the drawn flag nothing is published, and the slots of the pass before must be gone as
  // well.
  live.flags = live.flags & ~kLayerTilesDrawn;
  PlacePoolLayers(Work());
  EXPECT_EQ(collision::TransformSlotCount(), 0);
}

// The grid scroll on a 3 x 3 grid whose tiles carry 10 c + r as their
// sprite and one effect slot to release.
class GridScrollTest : public GroundPlacementTest {
 protected:
  void SetUp() override {
    GroundPlacementTest::SetUp();
    // One block holds the list header and, right behind it, its single entry, so one delete frees
    // both.
    list_ = core::OperatorNew(sizeof(TileEffectList) + sizeof(TileEffectEntry));
    auto* list = GuestRecord<TileEffectList>(list_);
    list->count = 1;
    list->entries = GuestPtr<TileEffectEntry>(list_ + sizeof(TileEffectList));
    *list->entries = {be_i32{1}, be_u32{0}, be_u32{0}};
  }
  void TearDown() override {
    core::OperatorDelete(list_);
    GroundPlacementTest::TearDown();
  }
  void Fill(int32_t columns, int32_t rows) {
    layer_->gridColumns = columns;
    layer_->gridRows = rows;
    // Fills the whole storage and not just columns by rows, so a test can see whether a scroll
    // touched tiles outside the grid.
    for (int32_t c = 0; c < kPoolGridSize; ++c) {
      for (int32_t r = 0; r < kPoolGridSize; ++r) {
        PoolTile& t = TileAt(*layer_, c, r);
        t.spriteId = 10 * c + r;
        // Every tile starts fresh, so after a step a cleared mark shows a tile that was moved, and
        // a set one a tile that wrapped round or was not touched.
        t.fresh = 1;
        // All tiles share the one list, which the fixture owns and frees once.
        t.objectTable = list_;
        t.effectHandles[0] = kTileEffectNoObject;
      }
    }
  }
  int32_t Sprite(int32_t c, int32_t r) { return TileAt(*layer_, c, r).spriteId.get(); }
  bool Fresh(int32_t c, int32_t r) { return TileAt(*layer_, c, r).fresh != 0u; }
  bool Released(int32_t c, int32_t r) { return TileAt(*layer_, c, r).effectHandles[0] == 0u; }

  uint32_t list_ = 0;
};

TEST_F(GridScrollTest, StepsRotateTheGridAndMarkTheWrappedLine) {
  struct Case {
    const char* name;
    int32_t column_step, row_step;
    int32_t columns;
    int32_t result;
    // Sprites read as column then row, so they tell where a tile came from. With column -1 and
    // then row +1, column 2 first moves to column 0, then each row takes the one after it: (0, 0)
    // ends with 21 and (2, 2) with 10.
    int32_t sprite_at_00, sprite_at_22;
    // In the one-column case, tiles (2, 2) and (1, 1) lie outside the grid and keep the mark from
    // Fill, while (0, 0) loses it.
    bool fresh_00, fresh_22, fresh_11;
  } const cases[] = {
      {"no step", 0, 0, 3, 0, 0, 22, true, true, true},
      {"column -1", -1, 0, 3, 1, 20, 12, true, false, false},
      {"column +1", 1, 0, 3, 1, 10, 2, false, true, false},
      {"column -1 then row +1", -1, 1, 3, 1, 21, 10, true, true, false},
      {"remainder 0 on one column", 1, 0, 1, 1, 0, 22, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.columns, 3);
    layer_->columnStep = c.column_step;
    layer_->rowStep = c.row_step;
    EXPECT_EQ(ScrollLayerGrid(*layer_), c.result);
    EXPECT_EQ(Sprite(0, 0), c.sprite_at_00);
    EXPECT_EQ(Sprite(2, 2), c.sprite_at_22);
    EXPECT_EQ(Fresh(0, 0), c.fresh_00);
    EXPECT_EQ(Fresh(2, 2), c.fresh_22);
    EXPECT_EQ(Fresh(1, 1), c.fresh_11);
    // Only a tile that wrapped gives up its effects. Without a step (0, 0) is still fresh from
    // Fill, but nothing may be released.
    EXPECT_EQ(Released(0, 0), c.result == 1 && c.fresh_00);
    EXPECT_EQ(Sprite(3, 3), 33);  // outside the grid: untouched
  }
}

TEST_F(GridScrollTest, TheBandFadeLayoutHoldsItsLastRowsInPlace) {
  PoolLayoutEntry entry{};
  // The first callback word pointing at the band fade table is what ties this entry to that
  // layout.
  entry.callbackWords[0] = GuestPtrTo(&(*kBandFadeTileTable)[0]).address();
  EntryOf(10) = entry;
  layer_->layoutEntry = GuestPtrTo(&EntryOf(10)).address();
  struct Case {
    // The total scroll sets how many rows still move: at 1 or below all 25 do, at 12 only 14, and
    // a larger total such as 30 does not go under 14.
    int32_t row_scroll, rows;
  } const cases[] = {{1, 25}, {12, 14}, {30, 14}, {0, 25}, {-40, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row_scroll);
    Fill(2, 25);
    layer_->rowScroll = c.row_scroll;
    layer_->rowStep = -1;
    EXPECT_EQ(ScrolledRowCount(*layer_), c.rows);
    EXPECT_EQ(ScrollLayerGrid(*layer_), 1);
    EXPECT_EQ(Sprite(1, 0), 10 + c.rows - 1);  // row 0 takes the last scrolled row
    // With all 25 rows moving, row 24 takes row 23, sprite 33. With 14 moving it is held in place
    // and keeps its own 34.
    EXPECT_EQ(Sprite(1, 24), c.rows == 25 ? 33 : 34);
  }
}

// A view made by hand at the origin, looking along -z with a focal length
// of 1000 pixels on a 1280 x 720 screen centred on 0, far 1000: the ground
// lines to the far screen corners end at (+-640, -1000).
class TileCullingTest : public GroundPlacementTest {
 protected:
  void SetUp() override {
    GroundPlacementTest::SetUp();
    score::SetViewSize(1280.0f, 720.0f);
    views::ViewRecord& view = korvend::test::MakeCurrentView();
    view.far_dist = 1000.0f;
    view.proj_scale = 1000.0f;
    // Elements 0, 5, 10 and 15 are the diagonal, so both matrices are the identity and world and
    // view coordinates agree.
    for (int32_t i = 0; i < 16; ++i) view.view_matrix[i] = view.inverse_view_matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    for (be_f32& p : view.position) p = 0.0f;
    view.centre_pixels[0] = view.centre_pixels[1] = 0.0f;
    layer_->shownColumns = layer_->shownRows = 1;
  }
  // One tile of that pitch centred at (x, z).
  bool Placed(float pitch, float x, float z) {
    layer_->pitchX = layer_->pitchZ = pitch;
    PoolTile& tile = TileAt(*layer_, 0, 0);
    for (int32_t i = 0; i < 16; ++i) tile.matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    tile.matrix[3] = x;
    tile.matrix[11] = z;
    tile.placed = 1;  // as the matrix step leaves it
    CullPoolLayerTiles(*layer_);
    return TileAt(*layer_, 0, 0).placed != 0u;
  }
};

TEST_F(TileCullingTest, ACornerInTheViewVolumeKeepsATile) {
  // Corners lie half a unit to each side at a depth of about 10, which is some 50 pixels from the
  // centre, well within the 640 to the screen's edge.
  EXPECT_TRUE(Placed(1.0f, 0.0f, -10.0f));
  EXPECT_FALSE(Placed(1.0f, 0.0f, -5000.0f));  // beyond far, no line reaches it
}

TEST_F(TileCullingTest, WithoutACornerInViewTheOutlineMustCrossAScreenLine) {
  // Makes the corner test fail for every tile, so the result rests on the crossing of outline and
  // screen lines alone.
  korvend::test::CullEverySphere();
  struct Case {
    const char* name;
    // The lines run from the viewer to (+-640, -1000), so (320, -500) is the middle of one of
    // them. The large tile reaches 200 units each way and is crossed where the lines leave it. In
    // the last case the edge lies on z = 0, where the lines begin, and merely touching counts as
    // crossing.
    float pitch, x, z;
    bool placed;
  } const cases[] = {
      {"large, around the viewer", 400.0f, 0.0f, 0.0f, true},
      {"on a screen line", 10.0f, 320.0f, -500.0f, true},
      {"far to the side", 1.0f, 10000.0f, 0.0f, false},
      {"behind the viewer", 1.0f, 0.0f, 10.0f, false},
      {"its near edge through the viewer: a product of R", 2.0f, 0.0f, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Placed(c.pitch, c.x, c.z), c.placed);
  }
}

TEST_F(TileCullingTest, UnculledLayersKeepEveryShownTile) {
  korvend::test::CullEverySphere();
  layer_->flags = kLayerNotCulled;
  // The same tile is dropped as far to the side in the test above, so only the flag can have kept
  // it.
  EXPECT_TRUE(Placed(1.0f, 10000.0f, 0.0f));
}

}  // namespace
}  // namespace korvend::object_pool::test
