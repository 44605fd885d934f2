// The layouts that make effect objects at set-up: the lane layouts' ten
// objects per tile (two lanes thinned in the sparse one) and the tile-object
// layout's three per tile with their offsets, lifts and pending bytes.

#include "game/camera/effects/effect_spawns.h"
#include "game/math/image_constants_math.h"
#include "game/object_pool/ground/image_constants_ground_life.h"
#include "game/object_pool/ground/pool_effect_layers.h"
#include "game/object_pool/ground/pool_layer_callbacks.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/views/view_values.h"
#include "generated/default/function_table.h"
#include "tests/game/camera/effect_spawn_fixture.h"
#include "tests/support/hand_made_view.h"

#include <gtest/gtest.h>

#include <bit>

namespace korvend::object_pool::test {
namespace {

// Each test sizes a grid on a zeroed layer, runs one set-up function on its guest address, and
// inspects the effect objects that the set-up stored in the tile slots. An object's kind and
// position come from its frame, while mode, scale and particle count come from the burst record
// that the frame indexes. Expected positions are computed from the shared effect constants. One
// test changes the thinning threshold in those constants, so teardown restores them.
class EffectLayersTest : public camera::test::EffectSpawnFixture {
 protected:
  void SetUp() override {
    EffectSpawnFixture::SetUp();
    layer_block_ = Physical(sizeof(PoolLayer));
    // The set-up functions walk the grid they find in the layer, so its size must be stored before
    // they run.
    Layer().gridColumns = 2;
    Layer().gridRows = 4;
  }
  void TearDown() override {
    *kEffectLayerConstants = kEffectLayerConstants.value();
    EffectSpawnFixture::TearDown();
  }
  PoolLayer& Layer() { return *GuestRecord<PoolLayer>(layer_block_); }
  PoolTile& Tile(int32_t c, int32_t r) { return TileAt(Layer(), c, r); }

  uint32_t layer_block_ = 0;
};

TEST_F(EffectLayersTest, LaneLayoutsMakeTenObjectsPerTileOnTwoLaneRowsAndThinOnlyLanesTwoAndFour) {
  // The lane set-up writes the far distance of the current view, so a view has to be in place
  // first.
  views::ViewRecord& view = korvend::test::MakeCurrentView();
  const EffectLayerConstants& k = *kEffectLayerConstants;
  InitScalarEffectLayer(layer_block_);
  EXPECT_EQ(Layer().registryKey, static_cast<int32_t>(kScalarEffectLayerKey));
  EXPECT_EQ(Layer().callback, GuestAddressOf<&UpdateLayerScalarEffect>());
  EXPECT_EQ(float{view.far_dist}, k.viewFar.get());
  // The index holds lane and lane row together: object 7 is lane 7 % 5 = 2 of the far row, so its
  // x is twice the lane spacing and its z is the row depth.
  for (int32_t i = 0; i < kLaneObjects; ++i) {
    const uint32_t object = Tile(1, 3).objects[i];
    ASSERT_NE(object, 0u) << i;
    EXPECT_EQ(Frame(object).kind, kScalarLaneDescriptor);
    EXPECT_EQ(Record(Frame(object).record_index).mode, 0u);
    EXPECT_FLOAT_EQ(float{Frame(object).position[0]}, static_cast<float>(i % 5) * k.laneSpacing.get());
    EXPECT_EQ(float{Frame(object).position[2]}, i < 5 ? 0.0f : k.laneRowDepth.get()) << "near then far lane row";
  }
  // The table has five entries per row, so column 1 of row 3 reads entry 16.
  EXPECT_EQ(Tile(1, 3).spriteId, (*kLaneTileTable)[5 * 3 + 1].spriteId);

  // The sparse layout always fills lanes 0, 1 and 3; lanes 2 and 4 go by
  // the threshold against a fresh draw.
  for (const float threshold : {0.0f, 2.0f}) {
    // The two thresholds make the random draw irrelevant: at 0 every thinned lane is filled, at 2
    // none is.
    kEffectLayerConstants->thinning = threshold;
    // Objects left from the previous pass would look like lanes this pass had filled. Clearing
    // also wipes the grid size, which is why it is set again below.
    std::memset(static_cast<void*>(&Layer()), 0, sizeof(PoolLayer));
    Layer().gridColumns = 5;
    Layer().gridRows = 2;
    InitSparseEffectLayer(layer_block_);
    EXPECT_EQ(Layer().registryKey, static_cast<int32_t>(kSparseEffectLayerKey));
    EXPECT_EQ(Layer().position[1].get(), k.sparseLift.get());
    for (int32_t c = 0; c < 5; ++c) {
      for (int32_t r = 0; r < 2; ++r) {
        for (int32_t i = 0; i < kLaneObjects; ++i) {
          const uint32_t object = Tile(c, r).objects[i];
          const bool raised = i % 5 == 2 || i % 5 == 4;
          // This checks both directions, a missing object and an unwanted one. In the second pass
          // lanes 2 and 4 are empty in both lane rows, which leaves six of the ten objects.
          ASSERT_EQ(object == 0u, raised && threshold > 1.0f) << "threshold " << threshold << ", object " << i;
          if (object == 0u) continue;
          EXPECT_EQ(Frame(object).kind, raised ? 7 : 6);
          EXPECT_FLOAT_EQ(float{Frame(object).position[1]},
                          k.laneHeight.get() + (raised ? k.laneExtraHeight.get() : 0.0f));
        }
      }
    }
  }
}

TEST_F(EffectLayersTest, TileObjectsLayoutShiftsOddRowsNeverPendsRowZeroAndCapsTheLayerObject) {
  const EffectLayerConstants& k = *kEffectLayerConstants;
  Layer().pitchX = 8.0f;
  Layer().rowOrigin = 0;
  // The word carries the bits of a float. Storing the integer 3 instead would read back as a
  // number close to zero, and the lifts below are checked against 3.0.
  Layer().tileDrawWord = std::bit_cast<uint32_t>(3.0f);
  InitTileObjectsLayer(layer_block_);
  EXPECT_EQ(Layer().registryKey, -1);
  EXPECT_EQ(Layer().callback, GuestAddressOf<&UpdateLayerTileObjects>());
  for (int32_t r = 0; r < 4; ++r) {
    const PoolTile& tile = Tile(0, r);
    for (int32_t i = 0; i < 3; ++i) {
      ASSERT_NE(tile.objects[i], 0u);
      EXPECT_EQ(Frame(tile.objects[i]).kind, kTileObjectDescriptor);
    }
    // Rows 1 and 3 move sideways by a fraction of the 8 unit pitch, and the spacing between
    // objects is scaled by the same pitch.
    const float shift = r % 2 == 1 ? 8.0f * k.oddRowShift.get() : 0.0f;
    EXPECT_FLOAT_EQ(float{Frame(tile.objects[1]).position[0]}, shift + k.objectSpacing * 8.0f) << "row " << r;
    EXPECT_FLOAT_EQ(float{Frame(tile.objects[0]).position[0]}, shift);
    EXPECT_EQ(tile.liftHeight[0].get(), 0.0f);
    // The third object's lift has no single expected value, so only its range is checked, from 0
    // up to but not including 3.
    EXPECT_GE(tile.liftHeight[2].get(), 0.0f);
    EXPECT_LT(tile.liftHeight[2].get(), 3.0f);
    EXPECT_EQ(Record(Frame(tile.objects[0]).record_index).scale, 0.0f) << "the layer value";
  }
  for (int32_t c = 0; c < 2; ++c) {
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Tile(c, 0).objectPending[i], 0u) << "row 0 is never pending";
  }
  // Slot 0 means no object, so this must stop the test before the frame is looked up.
  ASSERT_NE(Layer().chainObject, 0u);
  EXPECT_LE(Record(Frame(Layer().chainObject).record_index).particle_count, 1);
}

}  // namespace
}  // namespace korvend::object_pool::test
