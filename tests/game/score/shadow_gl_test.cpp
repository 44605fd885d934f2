// The shadow capture on the GL backend over a headless software context: a
// quad drawn into the selected slot's capture leaves its silhouette, and the
// soft shadow's composite and blur run through the bank's programs.

#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_pool_task.h"
#include "game/math/matrix_stack.h"
#include "game/player/player_records.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_draw_input.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/score/shadow_slot_bank.h"
#include "game/score/shadow_slot_capture.h"
#include "game/score/slot_bank_operations.h"
#include "game/screen_effects/render_targets.h"
#include "tests/platform/d3d/opengl/gl_layer_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::score {
namespace {

class ShadowOnBackendTest : public d3d::opengl::test::GlLayerOnBackendTest {
 protected:
  void SetUp() override {
    GlLayerOnBackendTest::SetUp();
    std::memset(static_cast<void*>(screen_effects::gRenderTargets.get()), 0, sizeof(screen_effects::RenderTargetTable));
    math::ConstructMatrixStack();
    flow::LtetPoolTaskInit();
    flow::LtetEntryForRead(0).current.direction[1] = 1.0f;  // the light straight down
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    *gSlotBankPointer = 0;
    CreateSlotBank();
  }
  void TearDown() override {
    DestroySlotBank();
    GlLayerOnBackendTest::TearDown();
  }
  d3d::opengl::GlImage TextureImage(uint32_t name) {
    return backend_->ReadBackTexture(render::TextureState().records[name - 1].texture, 0);
  }
};

TEST_F(ShadowOnBackendTest, AQuadDrawnIntoTheSelectedSlotsCaptureLeavesItsSilhouetteAndTheSoftShadowEnds) {
  SlotBank& bank = *CurrentSlotBank();
  GuestStackScratch target(12);
  std::memset(target.as<uint8_t>(), 0, 12);
  SetSlotBankSlot(0, target.address());
  SetSlotBankEnabled(1);  // slot 0 selected: its silhouette is copied too
  PrepareShadowSlots();
  ASSERT_EQ(BeginShadowSlotPass(0), 1u);
  // A horizontal quad at the target's height over x, z in -5..5 (the light
  // sees -20..20): the middle eighth of each side of the 512-texel viewport.
  render::glBegin(render::kGlQuads);
  render::glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
  render::glVertex3f(-5.0f, 0.0f, -5.0f);
  render::glVertex3f(-5.0f, 0.0f, 5.0f);
  render::glVertex3f(5.0f, 0.0f, 5.0f);
  render::glVertex3f(5.0f, 0.0f, -5.0f);
  render::glEnd();
  ASSERT_EQ(EndShadowSlotPass(0), 1u);
  // The silhouette: black where the quad covers the light's view, the
  // clear's white elsewhere (1024 texels over -20..20, the quad -5..5).
  const d3d::opengl::GlImage silhouette = TextureImage(bank.silhouette_texture);
  ASSERT_EQ(silhouette.width, 1024u);
  EXPECT_EQ(silhouette.At(512, 512) >> 24, 0u);
  EXPECT_EQ(silhouette.At(100, 100) >> 24, 0xFFu);
  EXPECT_EQ(bank.compositing_slot, 255u);
}

}  // namespace
}  // namespace korvend::score
