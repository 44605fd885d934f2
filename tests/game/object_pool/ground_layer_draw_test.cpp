// The ground layer's drawing: which tiles reach the tile draw callback and
// under which matrix, which overlays go through the key registry, and the
// matrix stack left as it was.

#include "tests/game/object_pool/ground_pool_fixture.h"

#include "game/math/matrix_stack.h"
#include "game/memory/memory_api.h"
#include "game/memory/memory_hooks.h"
#include "game/object_pool/ground/pool_layer_draw.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/sprites/sprite_queue.h"
#include "tests/support/log_recorder.h"
#include "tests/support/title_with_functions.h"

#include <cstdio>
#include <vector>

namespace korvend::object_pool::test {
namespace {

struct TileDraw {
  uint32_t tile;
  float y;  // of the matrix the callback runs under
};
std::vector<TileDraw> gTileDraws;

void NoteTileDraw(uint32_t tile) { gTileDraws.push_back({tile, math::MatrixTop()[7].get()}); }

constexpr GuestFunctionDef kDrawFunctions[] = {GUEST_FUNCTION(NoteTileDraw)};

class GroundLayerDrawTest : public GroundPoolTest {
 protected:
  static void SetUpTestSuite() { korvend::test::LoadTitleWith(kDrawFunctions); }
  void SetUp() override {
    GroundPoolTest::SetUp();
    core::InitMemoryHooks();
    std::memset(static_cast<void*>(&render::DeviceState()), 0, sizeof(render::GlDeviceState));
    render::InitGlMatrixStacks(render::DeviceState());
    gTileDraws.clear();
    CreatePool();
    layer_ = GuestRecord<PoolLayer>(core::OperatorNew(sizeof(PoolLayer)));
    ClearPoolLayer(*layer_);
    layer_->flags = kLayerInUse | kLayerDrawn;
    layer_->shownColumns = 3;
    layer_->shownRows = 2;
    layer_->tileDrawCallback = GuestAddressOf<&NoteTileDraw>();
    layer_->tileDrawColumns = 2;
    layer_->tileDrawRows = 2;
    layer_->tileDrawHeight = 4.0f;
    for (int32_t c = 0; c < 3; ++c) {
      for (int32_t r = 0; r < 2; ++r) {
        PoolTile& tile = TileAt(*layer_, c, r);
        tile.placed = 1;
        for (int32_t i = 0; i < 16; ++i) tile.matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
        tile.matrix[7] = static_cast<float>(10 * r);
      }
    }
  }
  void TearDown() override {
    core::OperatorDelete(GuestPtrTo(layer_).address());
    GroundPoolTest::TearDown();
  }
  // The sprite ids asked for since `log` began, in order (none is loaded).
  static std::vector<uint32_t> SpriteIds(const korvend::test::LogRecorder& log) {
    std::vector<uint32_t> ids;
    for (const std::string& text : log.Texts("sprites", spdlog::level::debug)) {
      unsigned id = 0;
      if (std::sscanf(text.c_str(), "no sprite element: %X", &id) == 1) ids.push_back(id);
    }
    return ids;
  }
  uint32_t TileAddress(int32_t c, int32_t r) { return GuestPtrTo(&TileAt(*layer_, c, r)).address(); }
  static int32_t Depth() { return math::gMatrixStack->depth.get(); }

  PoolLayer* layer_ = nullptr;
};

TEST_F(GroundLayerDrawTest, TheCallbackRunsForPlacedTilesInItsWindowRowsOuter) {
  TileAt(*layer_, 1, 1).placed = 0;
  const int32_t depth = Depth();
  DrawPoolLayer(*layer_);  // bit 3 clear: no sprites, the callback all the same
  EXPECT_EQ(Depth(), depth);
  ASSERT_EQ(gTileDraws.size(), 3u);
  EXPECT_EQ(gTileDraws[0].tile, TileAddress(0, 0));
  EXPECT_EQ(gTileDraws[1].tile, TileAddress(1, 0));
  EXPECT_EQ(gTileDraws[2].tile, TileAddress(0, 1));
  EXPECT_FLOAT_EQ(gTileDraws[0].y, 4.0f);
  EXPECT_FLOAT_EQ(gTileDraws[2].y, 14.0f);
}

TEST_F(GroundLayerDrawTest, ALayerNotInUseOrNotDrawnOrWithoutRowsCallsNothing) {
  for (const uint32_t flags : {kLayerDrawn, kLayerInUse}) {
    layer_->flags = flags;
    DrawPoolLayer(*layer_);
  }
  layer_->flags = kLayerInUse | kLayerDrawn;
  layer_->shownRows = 0;
  const int32_t depth = Depth();
  DrawPoolLayer(*layer_);
  EXPECT_EQ(Depth(), depth);
  EXPECT_TRUE(gTileDraws.empty());
}

TEST_F(GroundLayerDrawTest, OverlayBitsSendTheirOverlaysThroughTheRegistryWithinTheLimits) {
  layer_->flags = kLayerInUse | kLayerDrawn | kLayerTilesDrawn | 0x80;  // overlay 1 through the registry
  layer_->overlays[0].columnLimit = layer_->overlays[1].columnLimit = 2;
  layer_->overlays[0].rowLimit = layer_->overlays[1].rowLimit = 1;
  for (int32_t c = 0; c < 3; ++c) {
    TileAt(*layer_, c, 0).overlaySprites[0] = 0x00180020 + c;
    TileAt(*layer_, c, 0).overlaySprites[1] = 0x00180010 + c;
    TileAt(*layer_, c, 1).overlaySprites[1] = 0x00180018;  // beyond the row limit
  }
  const int32_t depth = Depth();
  DrawPoolLayer(*layer_);
  EXPECT_EQ(Depth(), depth);
  EXPECT_TRUE(FindKeyRegistryEntry(0x00180010));
  EXPECT_TRUE(FindKeyRegistryEntry(0x00180011));
  EXPECT_FALSE(FindKeyRegistryEntry(0x00180012));  // column 2 is the column limit
  EXPECT_FALSE(FindKeyRegistryEntry(0x00180018));
  EXPECT_FALSE(FindKeyRegistryEntry(0x00180020));  // overlay 0 is a sprite
}

// Each placed tile, rows outer: its base sprite, its tile sprite, then its
// overlays inside their limits; nothing of a tile that is not placed, and no
// sprite at all while the layer's tile bit is clear.
TEST_F(GroundLayerDrawTest, PlacedTilesAskForTheirBaseTileAndOverlaySpritesRowsOuter) {
  vela::SetLogLevel(vela::RegisterLogCategory("sprites"), spdlog::level::debug);
  layer_->tileDrawCallback = 0;
  layer_->overlays[0].columnLimit = 3;
  layer_->overlays[0].rowLimit = 1;
  for (int32_t c = 0; c < 3; ++c) {
    for (int32_t r = 0; r < 2; ++r) {
      PoolTile& tile = TileAt(*layer_, c, r);
      tile.spriteId = 0x00140000 + 0x10 * r + c;
      tile.baseSpriteId = -1;
      tile.overlaySprites[0] = 0x00160000 + 0x10 * r + c;
    }
  }
  TileAt(*layer_, 1, 0).baseSpriteId = 0x00200001;
  TileAt(*layer_, 2, 1).placed = 0;
  {
    korvend::test::LogRecorder log;
    DrawPoolLayer(*layer_);
    EXPECT_TRUE(SpriteIds(log).empty()) << "bit 3 clear draws no sprite";
  }
  layer_->flags = layer_->flags | kLayerTilesDrawn;
  korvend::test::LogRecorder log;
  const int32_t depth = Depth();
  DrawPoolLayer(*layer_);
  EXPECT_EQ(Depth(), depth);
  const std::vector<uint32_t> expected = {0x00140000, 0x00160000, 0x00200001, 0x00140001, 0x00160001,
                                          0x00140002, 0x00160002, 0x00140010, 0x00140011};
  EXPECT_EQ(SpriteIds(log), expected) << "row 1 lies beyond overlay 0's row limit; tile (2, 1) is not placed";
}

// The special kinds draw the tile sprite in context 4; the pass mask of the
// tile sprite is 17, or 1 with bit 0x1000, and the base sprite's 8.
TEST_F(GroundLayerDrawTest, TheTileSpritesPassMaskFollowsTheLayersBits) {
  sprites::SpriteQueueState& queue = *sprites::gSpriteQueueState;
  for (int32_t pass = 0; pass < sprites::kSpritePassCount; ++pass) queue.enable[pass] = 1;
  layer_->tileDrawCallback = 0;
  layer_->shownColumns = 1;
  layer_->shownRows = 1;
  TileAt(*layer_, 0, 0).spriteId = 0x00140000;
  for (const auto& [flags, mask] : {std::pair{0u, 17u}, std::pair{kLayerSecondDrawMask, 1u}}) {
    layer_->flags = kLayerInUse | kLayerDrawn | kLayerTilesDrawn | flags;
    DrawPoolLayer(*layer_);
    EXPECT_EQ(queue.params.pass_mask.get(), mask) << std::hex << flags;
  }
}

// The tile sprites go into bucket 0 of their passes (ahead of the effects
// that draw over the ground without depth); the caller's bucket is put back.
TEST_F(GroundLayerDrawTest, TheTileSpritesPutTheCallersBucketBack) {
  sprites::SpriteQueueState& queue = *sprites::gSpriteQueueState;
  for (int32_t pass = 0; pass < sprites::kSpritePassCount; ++pass) queue.enable[pass] = 1;
  layer_->tileDrawCallback = 0;
  layer_->shownColumns = 1;
  layer_->shownRows = 1;
  layer_->flags = kLayerInUse | kLayerDrawn | kLayerTilesDrawn;
  TileAt(*layer_, 0, 0).spriteId = 0x00140000;
  sprites::SpriteSetParamByteA(16);
  DrawPoolLayer(*layer_);
  EXPECT_EQ(queue.params.bucket, 16u);
  sprites::SpriteSetParamByteA(7);
  DrawPoolLayer(*layer_);
  EXPECT_EQ(queue.params.bucket, 7u);
}

}  // namespace
}  // namespace korvend::object_pool::test
