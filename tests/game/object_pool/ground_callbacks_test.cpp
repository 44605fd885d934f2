// The row-table layouts' set-up and the release and tile-draw callbacks,
// over live burst objects of the effect manager.

#include "game/camera/effects/effect_spawns.h"
#include "game/effects/linked_objects.h"
#include "game/math/matrix_stack.h"
#include "game/object_pool/ground/image_constants_ground_effects.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/pool_release_callbacks.h"
#include "game/object_pool/ground/pool_row_table_layers.h"
#include "game/object_pool/ground/pool_tile_draw_callbacks.h"
#include "game/views/view_table.h"
#include "tests/game/camera/effect_spawn_fixture.h"
#include "tests/support/hand_made_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace korvend::object_pool::test {
namespace {

// Each test builds its scene in one guest block that holds a whole pool layer. The test sees the
// block as a PoolLayer through layer_, while the callbacks under test receive only its guest
// address. Burst supplies live effect objects for the tile and layer slots. After a callback has
// run, the tests read the slots back, ask Live about addresses saved beforehand, or follow an
// object's frame to its burst record. The draw tests also need a matrix on the stack, because the
// callbacks place objects by the top one.
class GroundCallbacksTest : public camera::test::EffectSpawnFixture {
 protected:
  void SetUp() override {
    EffectSpawnFixture::SetUp();
    // The draw tests push onto this stack, so it has to be constructed before a test body runs.
    math::ConstructMatrixStack();
    layer_block_ = Physical(sizeof(PoolLayer));
    layer_ = GuestRecord<PoolLayer>(layer_block_);
  }
  // The objects start from three zero floats, so a translation found later in a burst record must
  // have been written by the draw callback.
  uint32_t Burst() { return camera::SpawnEffectByDescriptor(0, -1, Words({Floats({0, 0, 0}), 0})); }
  PoolLayer& Layer() { return *layer_; }
  uint32_t LayerAddress() const { return layer_block_; }
  // The callbacks take guest addresses rather than host pointers, so the host tile is converted
  // back before the call.
  uint32_t TileAddress(int32_t c, int32_t r) { return GuestPtrTo(&TileAt(*layer_, c, r)).address(); }

  uint32_t layer_block_ = 0;
  PoolLayer* layer_ = nullptr;
};

TEST_F(GroundCallbacksTest, RowTableLayersFillEachRowFromItsEntryAndKeyTheRegistry) {
  Layer().gridColumns = 3;
  // No rows means no tiles even with three columns set, which separates the keying of the layer
  // from the filling of its tiles.
  Layer().gridRows = 0;
  InitRowTableLayer(LayerAddress());
  EXPECT_EQ(Layer().registryKey, kRowTableRegistryKey) << "an empty grid is keyed all the same";
  EXPECT_EQ(TileAt(Layer(), 0, 0).spriteId, 0) << "and nothing is filled";

  Layer().gridRows = 2;
  InitRowTableLayerAlt(LayerAddress());
  EXPECT_EQ(Layer().registryKey, kRowTableRegistryKeyAlt);
  for (int32_t r = 0; r < 2; ++r) {
    // The row alone picks the entry: tiles (0, 1) and (2, 1) are both compared with entry 1.
    const PoolRowTableEntry& e = (*kPoolRowTable)[static_cast<size_t>(r)];
    for (int32_t c = 0; c < 3; ++c) {
      const PoolTile& tile = TileAt(Layer(), c, r);
      EXPECT_EQ(tile.spriteId, e.spriteId) << c << "," << r;
      // The variants pointer aims at the entry's own first sprite id, so index 1 reads the second
      // id only while the two fields stay adjacent in the entry.
      EXPECT_EQ(tile.variants.address(), GuestPtrTo(&e.spriteId).address()) << "the row's tiles share its entry";
      EXPECT_EQ(tile.variants[1], e.secondSpriteId);
      EXPECT_EQ(tile.baseSpriteId, e.baseSpriteId);
      EXPECT_EQ(tile.transformSlotKey, e.transformSlotKey);
      for (const be_i32& s : tile.overlaySprites) EXPECT_EQ(s, -1);
    }
  }
  // Three columns are numbered 0 to 2, so column 3 is the first one a walk running too far would
  // fill.
  EXPECT_EQ(TileAt(Layer(), 3, 0).spriteId, 0) << "columns past the grid stay";
  EXPECT_EQ(TileAt(Layer(), 0, 2).spriteId, 0) << "rows past the grid stay";
}

TEST_F(GroundCallbacksTest, ReleasesEndEveryObjectTheyHandleRestoreTheViewAndLeaveZeroSlots) {
  views::ViewRecord& view = korvend::test::MakeCurrentView();
  Layer().gridColumns = 2;
  Layer().gridRows = 1;
  // This is the last tile of the two by one grid, so a walk that stops a column early leaves its
  // objects alive.
  PoolTile& tile = TileAt(Layer(), 1, 0);
  for (int i = 0; i < 10; ++i) tile.objects[i] = Burst();
  const uint32_t linked = Burst();
  Layer().linkedObject = linked;
  view.near_dist = 7.0f;
  view.far_dist = 9.0f;
  // The address is saved now because the release zeroes the slot, and Live needs it afterwards.
  const uint32_t fourth = tile.objects[3];
  ReleaseTileChainsAndView(LayerAddress());
  for (const be_u32& object : tile.objects) EXPECT_EQ(object, 0u);
  EXPECT_FALSE(Live(fourth));
  EXPECT_EQ(Layer().linkedObject, 0u);
  EXPECT_FALSE(Live(linked));
  EXPECT_EQ(float{view.near_dist}, 1.0f);
  EXPECT_EQ(float{view.far_dist}, float{*kDefaultViewFar});
  // Every slot set above is zero by now, so this call must pass over empty slots instead of ending
  // objects twice.
  ReleaseTileChainsAndView(LayerAddress());  // a second release finds nothing

  // Four slots are filled although this release handles three, so the fourth shows where it stops.
  for (int i = 0; i < 4; ++i) tile.objects[i] = Burst();
  const uint32_t kept = tile.objects[3];
  Layer().chainObject = Burst();
  ReleaseTileChainTriples(LayerAddress());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tile.objects[i], 0u);
  EXPECT_EQ(tile.objects[3], kept) << "only the first three";
  EXPECT_TRUE(Live(kept));
  EXPECT_EQ(Layer().chainObject, 0u);

  Layer().linkedObject = Burst();
  Layer().linkedObject2 = Burst();
  ReleaseLayerLinkPair(LayerAddress());
  EXPECT_EQ(Layer().linkedObject, 0u);
  EXPECT_EQ(Layer().linkedObject2, 0u);

  Layer().instanceObjects[0] = Burst();
  Layer().instanceObjects[1] = Burst();
  const uint32_t instance = Layer().instanceObjects[1];
  Layer().linkedObject = Burst();
  // The first release already restored the far distance. It is moved away again so that the check
  // below depends on this callback's own write.
  view.far_dist = 5.0f;
  ReleaseLayerInstancesAndView(LayerAddress());
  EXPECT_EQ(Layer().instanceObjects[0], 0u);
  EXPECT_EQ(Layer().instanceObjects[1], 0u);
  EXPECT_FALSE(Live(instance));
  EXPECT_EQ(Layer().linkedObject, 0u);
  EXPECT_EQ(float{view.far_dist}, float{*kDefaultViewFar});
}

TEST_F(GroundCallbacksTest, TileChainsTakeTheTopMatrixTheRowValueAndModeOne) {
  PoolTile& tile = TileAt(Layer(), 0, 0);
  tile.objects[0] = Burst();
  // Only the first and last of the ten slots are filled, so the callback has to step over the
  // empty ones between them and still reach slot 9.
  tile.objects[9] = Burst();
  tile.rowValueB = 0.375f;
  // Mode is cleared first, so the 1 read back for this object must come from the callback.
  Record(Frame(tile.objects[9]).record_index).mode = 0;
  math::MatrixPushIdentity();
  math::MatrixTranslate(4.0f, 5.0f, 6.0f);
  DrawTileChains(TileAddress(0, 0));
  math::MatrixPop();
  for (const uint32_t object : {tile.objects[0].get(), tile.objects[9].get()}) {
    const camera::BurstRecord& r = Record(Frame(object).record_index);
    // Elements 3, 7 and 11 of the transform hold the translation, so moving by (4, 5, 6) puts 4 in
    // element 3 and 6 in element 11.
    EXPECT_EQ(float{r.transform[3]}, 4.0f);
    EXPECT_EQ(float{r.transform[11]}, 6.0f);
    EXPECT_EQ(float{r.scale}, 0.375f);
    EXPECT_EQ(r.mode, 1u);
  }
}

TEST_F(GroundCallbacksTest, LiftedChainsBindOnlyPendingObjectsLiftedInTheirOwnFrame) {
  PoolTile& tile = TileAt(Layer(), 0, 0);
  for (int i = 0; i < 3; ++i) tile.objects[i] = Burst();
  for (int i = 0; i < 3; ++i) Record(Frame(tile.objects[i]).record_index).mode = 0;
  // A copy of the whole record lets the comparison catch a change to any byte, not just to the
  // mode or transform.
  const auto before = std::make_unique<camera::BurstRecord>(Record(Frame(tile.objects[1]).record_index));
  DrawTileLiftedChains(TileAddress(0, 0));  // nothing pending: not even the matrix stack is read
  EXPECT_EQ(std::memcmp(before.get(), &Record(Frame(tile.objects[1]).record_index), sizeof(camera::BurstRecord)), 0);

  tile.objectPending[1] = 1;
  tile.liftHeight[1] = 2.0f;
  math::MatrixPushIdentity();
  math::MatrixRotateZ(static_cast<float>(M_PI / 2));  // the tile's up is the world's -x
  // This move happens in the already rotated frame, so (1, 0, 3) lands at (0, 1, 3) in the world.
  // The lift of 2 along the tile's up then adds (-2, 0, 0), which gives the expected (-2, 1, 3).
  math::MatrixTranslate(1.0f, 0.0f, 3.0f);
  DrawTileLiftedChains(TileAddress(0, 0));
  math::MatrixPop();
  const camera::BurstRecord& lifted = Record(Frame(tile.objects[1]).record_index);
  EXPECT_EQ(lifted.mode, 1u);
  // A float quarter turn leaves a tiny cosine instead of zero, so the position is compared within
  // a tolerance.
  EXPECT_NEAR(float{lifted.transform[3]}, -2.0f, 1e-5f) << "x: lifted along the tile's own up";
  EXPECT_NEAR(float{lifted.transform[7]}, 1.0f, 1e-5f);
  EXPECT_NEAR(float{lifted.transform[11]}, 3.0f, 1e-5f);
  EXPECT_EQ(Record(Frame(tile.objects[0]).record_index).mode, 0u) << "not pending";
  EXPECT_EQ(Record(Frame(tile.objects[2]).record_index).mode, 0u);
}

}  // namespace
}  // namespace korvend::object_pool::test
