// The depth fades: the value by scaled depth for each of the three forms,
// and the walk over the shown tiles with a loaded and an unloaded overlay
// sprite under a placed layer.

#include "game/math/matrix_stack.h"
#include "game/object_pool/ground/image_constants_ground_life.h"
#include "game/object_pool/ground/pool_depth_fade.h"
#include "game/object_pool/ground/pool_depth_sprite.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_model_access.h"
#include "tests/game/sprites/sprite_slot_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvend::object_pool::test {
namespace {

// The depth fades are tested first as plain functions of depth, then through the walk that writes
// them into a layer's tiles. Inputs and expected values are mostly worked out from the same
// constant tables the code reads, so the cases follow the tables when they change. The fixture
// loads a single sprite element, because the walk treats tiles with a loaded overlay sprite
// differently from the rest. The tuning table is shared by all tests here, and teardown puts it
// back after the one test that overwrites it. The final test covers the separate alpha and tilt
// curves of the depth-faded sprite.
constexpr int32_t kLoaded = static_cast<int32_t>(static_cast<uint32_t>(sprites::test::kTestSlot) << 16);
// This id has the same slot in its upper half but an index the directory does not list, so the
// lookup fails on the element and not on the slot.
constexpr int32_t kUnloaded = kLoaded | 1;
// None of the fades expected from the walk equals this value, so finding it again means the tile
// was not written.
constexpr float kKept = 0.625f;

class DepthFadeTest : public sprites::test::SpriteSlotFixture {
 protected:
  void SetUp() override {
    SpriteSlotFixture::SetUp();
    math::ConstructMatrixStack();
    tools::SpriteModelSpec spec;
    spec.elements = {tools::SpriteElementSpec{"o", {1.0f, 1.0f, 1.0f, 1.0f}, {}}};
    const uint32_t model = InstallModel(spec);
    // The directory and the model must use the same element name, and both are installed before
    // the element table is built.
    InstallDirectory({{"o", kLoaded}});
    sprites::BuildSpriteElementTable(sprites::test::kTestSlot, model);
    Record().model_done = 1;
    Record().pack_done = 1;
    // The block starts as zeros, so every count, limit and fade a test does not set is 0.
    layer_ = Guest(std::vector<uint8_t>(sizeof(PoolLayer)));
  }
  // One test writes its own band into the global tuning table. Without this reset, later tests
  // would compute their cases from that band.
  void TearDown() override {
    *kLayerTuning = kLayerTuning.value();
    SpriteSlotFixture::TearDown();
  }
  PoolLayer& Layer() { return *GuestRecord<PoolLayer>(layer_); }
  // The table is read at each call, so once a test has written a new band, T returns the new
  // numbers.
  static float T(int i) { return (*kLayerTuning)[static_cast<size_t>(i)].get(); }

  uint32_t layer_ = 0;
};

TEST_F(DepthFadeTest, EachFormIsFullInItsBandAndRampsToTheRestValueBeyondIt) {
  ASSERT_NE(sprites::FindSpriteElement(static_cast<uint32_t>(kLoaded)), 0u);
  const SlopedDepthFade& b = *kSlopedDepthFade;
  const float ks = kDepthFadeScale->get();
  const float ko = kDepthFadeOffset->get();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    DepthFade form;
    float z;
    float want;
  };
  // Entries 0, 1 and 2 are the tuned form's far start, ramp length and near end. With 120, 40 and
  // 40, depth 140 is 20 into the far ramp and gives 1 - 20 / 40 = 0.5, and depth 20 gives 0.5 on
  // the near side. The rescaled form uses entries 3, 4 and 5 the same way, then applies scale and
  // offset on its ramps, while its band stays at 1. A NaN depth is expected to give the full
  // value.
  const Case cases[] = {
      {"tuned at the far start", DepthFade::kTuned, T(0), 1.0f},
      {"tuned half down the far ramp", DepthFade::kTuned, T(0) + T(1) / 2, 0.5f},
      {"tuned far beyond", DepthFade::kTuned, T(0) + 10 * T(1), 0.0f},
      {"tuned at the near end", DepthFade::kTuned, T(2), 1.0f},
      {"tuned half up the near ramp", DepthFade::kTuned, T(2) - T(1) / 2, 0.5f},
      {"tuned far behind", DepthFade::kTuned, T(2) - 10 * T(1), 0.0f},
      {"tuned not a number", DepthFade::kTuned, nan, 1.0f},
      {"sloped beyond its far start", DepthFade::kSloped, b.farStart + 10.0f, 1.0f - 10.0f * b.slope},
      {"sloped at its near end", DepthFade::kSloped, b.nearEnd, 1.0f},
      {"sloped on its near ramp", DepthFade::kSloped, b.nearStart + 10.0f, 10.0f * b.slope},
      {"sloped not a number", DepthFade::kSloped, nan, 1.0f},
      {"rescaled in the band", DepthFade::kRescaled, (T(3) + T(5)) / 2, 1.0f},
      {"rescaled half down the far ramp", DepthFade::kRescaled, T(3) + T(4) / 2, 0.5f * ks + ko},
      {"rescaled half up the near ramp", DepthFade::kRescaled, T(5) - T(4) / 2, 0.5f * ks + ko},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(DepthFadeValue(c.form, c.z), c.want) << c.name;
}

// The scene-layer show's ground is turned to face the show's camera: its
// seven overlay rows of 8-unit tiles lie at world z -136 + 8 r, give or take
// the half tile its ground drifts before a wrap. Wherever the drift stands,
// the first and the last rows are partly faded and a middle row is full:
// the overlays fade in and out with depth.
TEST_F(DepthFadeTest, TheTunedFadeFadesTheSceneLayerShowsRowsBothWays) {
  const float kz = kDepthFadeDepthFactor->get();
  constexpr float kPitch = 8.0f, kFirstRowZ = -136.0f;
  constexpr int kRows = 7;
  for (const float drift : {-4.0f, 0.0f, 4.0f}) {
    const auto fade = [&](int row) {
      // DepthFadeValue expects a depth that is already scaled, so the world z is multiplied by the
      // factor here. Without drift the rows run from z -136 for row 0 to -88 for row 6.
      return DepthFadeValue(DepthFade::kTuned, (kFirstRowZ + drift + kPitch * row) * kz);
    };
    EXPECT_GT(fade(0), 0.0f) << "drift " << drift;
    EXPECT_LT(fade(0), 1.0f) << "drift " << drift;
    EXPECT_GT(fade(kRows - 1), 0.0f) << "drift " << drift;
    EXPECT_LT(fade(kRows - 1), 1.0f) << "drift " << drift;
    // Integer division picks row 3, which lies at z -112 without drift and between -116 and -108
    // with it.
    EXPECT_FLOAT_EQ(fade(kRows / 2), 1.0f) << "drift " << drift;
    EXPECT_LT(fade(0), fade(1)) << "the first rows fade in towards the middle, drift " << drift;
    EXPECT_LT(fade(kRows - 1), fade(kRows - 2)) << "the last rows fade out from the middle, drift " << drift;
  }
}

TEST_F(DepthFadeTest, ShownTilesFadeByTheirPlacedDepthInsideTheOverlayWindow) {
  // A band held full between its near end and far start.
  const float band[3] = {120.0f, 40.0f, 40.0f};
  for (size_t i = 0; i < 3; ++i) (*kLayerTuning)[i] = band[i];
  PoolLayer& layer = Layer();
  layer.shownColumns = 3;
  layer.shownRows = 4;
  layer.pitchX = 8.0f;
  // This reads the band just written, so it must come after it: 40 / 2 makes rows 20 apart.
  layer.pitchZ = T(1) / 2;  // each row half a ramp further ahead
  // Columns 0 and 1 are inside the overlay's window, column 2 is shown but outside it, and column
  // 3 is not shown at all.
  layer.overlays[1].columnLimit = 2;
  layer.overlays[1].rowLimit = 25;
  // One column and one row more than are shown get the marker value, so a walk that runs too far
  // is noticed.
  for (int32_t c = 0; c < 4; ++c) {
    for (int32_t r = 0; r < 5; ++r) {
      TileAt(layer, c, r).overlaySprites[1] = c == 1 ? kUnloaded : kLoaded;
      TileAt(layer, c, r).overlayFades[1] = kKept;
    }
  }
  math::MatrixPushIdentity();
  math::MatrixTranslate(0.0f, 0.0f, -(T(0) - T(1)));  // the layer placed: row 2 at the far start
  FadeOverlaysByDepth(layer, DepthFade::kTuned);
  math::MatrixPop();
  // The rows lie at scaled depths 80, 100, 120 and 140. The first three are within the full band
  // from 40 to 120, and the last is halfway down the 40 long ramp.
  const float want[4] = {1.0f, 1.0f, 1.0f, 0.5f};
  for (int32_t r = 0; r < 4; ++r) {
    EXPECT_FLOAT_EQ(TileAt(layer, 0, r).overlayFades[1].get(), want[r]) << "row " << r;
    EXPECT_EQ(TileAt(layer, 1, r).overlayFades[1].get(), kKept) << "not loaded: kept";
    EXPECT_EQ(TileAt(layer, 2, r).overlayFades[1].get(), 0.0f) << "outside the overlay's columns";
    EXPECT_EQ(TileAt(layer, 3, r).overlayFades[1].get(), kKept) << "not shown";
    EXPECT_EQ(TileAt(layer, 0, r).overlayFades[0].get(), 0.0f) << "the other overlays stay";
  }
  EXPECT_EQ(TileAt(layer, 0, 4).overlayFades[1].get(), kKept) << "row not shown";

  layer.overlays[0].columnLimit = 0;
  FadeOverlaysByDepth(layer, DepthFade::kRescaled);
  EXPECT_EQ(TileAt(layer, 0, 0).overlayFades[0].get(), 0.0f) << "the rescaled form fades overlay 0";

  layer.shownRows = 0;
  // The first walk set this tile to 0 for being outside the window. The marker is put back so that
  // another write would show.
  TileAt(layer, 2, 0).overlayFades[1] = kKept;
  FadeOverlaysByDepth(layer, DepthFade::kSloped);
  EXPECT_EQ(TileAt(layer, 2, 0).overlayFades[1].get(), kKept) << "nothing shown, nothing written";
}

TEST_F(DepthFadeTest, TheDepthFadedSpriteIsOpaqueInItsBandAndTiltedNearTheCamera) {
  const DepthSpriteConstants& k = *kDepthSpriteConstants;
  const float fe = k.alphaFarEnd, ff = k.alphaFarFull, fg = k.alphaNearFull, fh = k.alphaNearEnd;
  struct Case {
    float z, alpha;
  };
  // Depths ahead of the camera are negative, hence the negated distances. Alpha is full between
  // the two full distances, 0.5 midway along each ramp, and 0 past either end or behind the
  // camera.
  const Case alphas[] = {{-ff, 1.0f},           {-fg, 1.0f},           {-fe, 0.0f}, {-fh, 0.0f},
                         {-(ff + fe) / 2, 0.5f}, {-(fg + fh) / 2, 0.5f}, {-2 * fe, 0.0f}, {5.0f, 0.0f}};
  for (const Case& c : alphas) EXPECT_FLOAT_EQ(DepthSpriteAlpha(c.z), c.alpha) << "z " << c.z;
  const float full = k.tiltAmount.get() * k.tiltScale.get();
  const float ta = k.tiltFar, tb = k.tiltNear;
  // The alpha field holds the expected tilt here: full from the near distance up to the camera,
  // half midway, none beyond the far distance.
  const Case tilts[] = {{-tb, full}, {0.0f, full}, {-(ta + tb) / 2, full / 2}, {-ta - 1.0f, 0.0f}};
  for (const Case& c : tilts) EXPECT_FLOAT_EQ(DepthSpriteTilt(c.z), c.alpha) << "z " << c.z;
  EXPECT_EQ(kDepthFadedSpriteDraw->get(), GuestAddressOf<&DrawDepthFadedSprite>()) << "the static word";
}

}  // namespace
}  // namespace korvend::object_pool::test
