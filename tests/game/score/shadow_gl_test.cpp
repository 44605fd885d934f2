// The shadow capture on the GL backend over a headless software context: a
// quad drawn into a slot's capture leaves its depth in the slot's texture and
// its silhouette in the bank's, and the receiver-plane composite shades what
// lies above the plane.

#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_pool_task.h"
#include "game/math/matrix_stack.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/player/player_records.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/score/shadow_slot_bank.h"
#include "game/score/shadow_slot_capture.h"
#include "game/score/slot_bank_operations.h"
#include "game/score/view_settings.h"
#include "game/screen_effects/render_targets.h"
#include "tests/platform/d3d/opengl/gl_layer_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::score {
namespace {

// The light looks straight down from 200 above the target over -20..20 and
// depths 180..220: the target's height lies at depth 0.5, and one unit of
// height is 1/40 of the depth range.
constexpr float kTargetDepth = 0.5f;
constexpr float kDepthTolerance = 1.0e-3f;

class ShadowOnBackendTest : public d3d::opengl::test::GlLayerOnBackendTest {
 protected:
  void SetUp() override {
    GlLayerOnBackendTest::SetUp();
    std::memset(static_cast<void*>(screen_effects::gRenderTargets.get()), 0, sizeof(screen_effects::RenderTargetTable));
    math::ConstructMatrixStack();
    flow::LtetPoolTaskInit();
    flow::LtetEntryForRead(0).current.direction[0] = 0.0f;  // the light straight down
    flow::LtetEntryForRead(0).current.direction[1] = 1.0f;
    flow::LtetEntryForRead(0).current.direction[2] = 0.0f;
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    score::SetViewSize(1280.0f, 720.0f);  // the composite passes draw over the view
    object_pool::gCurrentParamSet->body.blur_pass_count = 0;  // the composite alone reaches the soft shadow
    *gSlotBankPointer = 0;
    CreateSlotBank();
    std::memset(target_.as<uint8_t>(), 0, 12);
    SetSlotBankSlot(0, target_.address());
  }
  void TearDown() override {
    DestroySlotBank();
    GlLayerOnBackendTest::TearDown();
  }
  static uint32_t D3DTexture(uint32_t name) { return render::TextureState().records[name - 1].texture; }
  d3d::opengl::GlImage TextureImage(uint32_t name) { return backend_->ReadBackTexture(D3DTexture(name), 0); }
  d3d::opengl::GlDepthImage DepthImage(uint32_t name) {
    return backend_->ReadBackDepthTexture(D3DTexture(name), 0);
  }
  // Slot 0's capture of a horizontal square at the target's height, -5..5
  // in x and z.
  static void CaptureSquare() {
    constexpr float kHalf = 5.0f;
    PrepareShadowSlots();
    ASSERT_EQ(BeginShadowSlotPass(0), 1u);
    render::glBegin(render::kGlQuads);
    render::glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    render::glVertex3f(-kHalf, 0.0f, -kHalf);
    render::glVertex3f(-kHalf, 0.0f, kHalf);
    render::glVertex3f(kHalf, 0.0f, kHalf);
    render::glVertex3f(kHalf, 0.0f, -kHalf);
    render::glEnd();
    ASSERT_EQ(EndShadowSlotPass(0), 1u);
  }

  GuestStackScratch target_{12};
};

TEST_F(ShadowOnBackendTest, AQuadDrawnIntoSlotZerosCaptureLeavesItsDepthInsideTheViewportOnly) {
  SlotBank& bank = *CurrentSlotBank();
  SetSlotBankSlotValues(300);  // a 300-texel viewport in the 1,024-texel texture
  PrepareShadowSlots();
  ASSERT_EQ(bank.slots[0].texture_index, 0u);
  const uint32_t texture = bank.shadow_textures[0].name;
  const d3d::opengl::GlDepthImage before = DepthImage(texture);
  CaptureSquare();
  const d3d::opengl::GlDepthImage depth = DepthImage(texture);
  ASSERT_EQ(depth.width, 1024u);
  ASSERT_EQ(before.width, 1024u);
  // Rows come back top-down and the texture's rows run the other way: the
  // viewport is the first 300 columns of the last 300 rows.
  constexpr uint32_t kFirstRow = 1024 - 300;
  EXPECT_NEAR(depth.At(150, kFirstRow + 150), kTargetDepth, kDepthTolerance);
  EXPECT_NEAR(depth.At(160, kFirstRow + 140), kTargetDepth, kDepthTolerance);
  // Inside the viewport and off the square: the clear's far depth.
  EXPECT_FLOAT_EQ(depth.At(5, kFirstRow + 5), 1.0f);
  EXPECT_FLOAT_EQ(depth.At(295, 1020), 1.0f);
  // Outside the viewport nothing was copied.
  for (auto [x, y] : {std::pair{150u, kFirstRow - 10}, std::pair{310u, kFirstRow + 150}, std::pair{512u, 512u},
                      std::pair{1000u, 10u}}) {
    EXPECT_EQ(depth.At(x, y), before.At(x, y)) << "at " << x << ", " << y;
  }
}

// The slot's texture matrix maps a world point to (s, t, depth) with t
// counted from the copy's far end: a receiver reading the copied texture at
// (s, 1 - t) finds the depth the capture left there. A point of the square
// off the target, in a 300-texel viewport of the 1,024-texel texture.
TEST_F(ShadowOnBackendTest, TheSlotsTextureMatrixFindsTheCapturedDepthWithItsRowsReadFromTheOtherEnd) {
  SlotBank& bank = *CurrentSlotBank();
  SetSlotBankSlotValues(300);
  CaptureSquare();
  const d3d::opengl::GlDepthImage depth = DepthImage(bank.shadow_textures[0].name);
  ASSERT_EQ(depth.width, 1024u);
  const be_f32* m = bank.slots[0].texture_matrix;  // column-major
  const float point[4] = {3.0f, 0.0f, -4.0f, 1.0f};
  float stq[3] = {};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) stq[row] += m[4 * column + row].get() * point[column];
  }
  const auto texel = [](float coordinate) { return static_cast<uint32_t>(coordinate * 1024.0f); };
  EXPECT_NEAR(stq[2], kTargetDepth, kDepthTolerance);
  EXPECT_NEAR(depth.At(texel(stq[0]), texel(1.0f - stq[1])), stq[2], kDepthTolerance);
  EXPECT_FLOAT_EQ(depth.At(texel(stq[0]), texel(stq[1])), 0.0f) << "t as it comes lies outside the copy";
}

TEST_F(ShadowOnBackendTest, AQuadDrawnIntoTheSelectedSlotsCaptureLeavesItsSilhouetteAndTheSoftShadowEnds) {
  SlotBank& bank = *CurrentSlotBank();
  SetSlotBankEnabled(1);  // slot 0 selected: its silhouette is copied too
  CaptureSquare();
  // The silhouette: black where the quad covers the light's view, the
  // clear's white elsewhere (1024 texels over -20..20, the quad -5..5).
  const d3d::opengl::GlImage silhouette = TextureImage(bank.silhouette_texture);
  ASSERT_EQ(silhouette.width, 1024u);
  EXPECT_EQ(silhouette.At(512, 512) >> 24, 0u);
  EXPECT_EQ(silhouette.At(100, 100) >> 24, 0xFFu);
  // The selected slot's viewport is the silhouette's whole size.
  const d3d::opengl::GlDepthImage depth = DepthImage(bank.shadow_textures[0].name);
  EXPECT_NEAR(depth.At(512, 512), kTargetDepth, kDepthTolerance);
  EXPECT_FLOAT_EQ(depth.At(100, 100), 1.0f);
  EXPECT_EQ(bank.compositing_slot, 255u);
}

// The composite of a square at the target's height over a receiver plane at
// each height: shaded (white) where the square's depth lies nearer the light
// than the plane's by more than the bias, unshaded elsewhere and wherever no
// caster was drawn.
TEST_F(ShadowOnBackendTest, TheReceiverPlaneCompositeShadesWhereTheCasterLiesAboveThePlane) {
  struct Case {
    float plane_height;
    uint32_t centre_red;
  };
  const Case cases[] = {
      {-2.0f, 0xFF},   // the plane 0.05 of the depth range farther: shaded
      {-0.04f, 0x00},  // 0.001 farther, within the bias: not shaded
      {2.0f, 0x00},    // the plane nearer the light than the caster
  };
  SlotBank& bank = *CurrentSlotBank();
  SetSlotBankEnabled(1);
  for (const Case& c : cases) {
    SetSlotBankLevel(c.plane_height);
    CaptureSquare();
    const d3d::opengl::GlImage shadow = TextureImage(bank.soft_shadow_texture);
    ASSERT_EQ(shadow.width, 512u);
    // The square covers the middle of the light's view, turned 45 degrees
    // by the light view's up vector.
    EXPECT_EQ(shadow.At(256, 256) >> 24, c.centre_red) << "plane at " << c.plane_height;
    EXPECT_EQ(shadow.At(316, 256) >> 24, c.centre_red) << "plane at " << c.plane_height;
    EXPECT_EQ(shadow.At(20, 20) >> 24, 0u) << "plane at " << c.plane_height;
    EXPECT_EQ(shadow.At(490, 256) >> 24, 0u) << "plane at " << c.plane_height;
  }
}

}  // namespace
}  // namespace korvend::score
