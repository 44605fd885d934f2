// The shadow slots' capture, soft shadow and receiver binding on the
// recorder, and the slots' light entries.

#include "game/flow/frame_draw_state.h"
#include "game/flow/ltet_pool.h"
#include "game/flow/ltet_pool_task.h"
#include "game/math/matrix_stack.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/player/player_records.h"
#include "game/player/player_slot_task.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_framebuffer_state.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/score/image_constants_shadows.h"
#include "game/score/shadow_receivers.h"
#include "game/score/shadow_slot_capture.h"
#include "game/score/slot_bank_operations.h"
#include "game/score/soft_shadow.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "tests/game/score/shadow_fixture.h"
#include "tests/support/hand_made_view.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvend::score {
namespace {

// As the tests read them, matrix 0 holds the light's projection times its view, matrix 1 the view
// alone, matrix 2 the texture matrix of the slot last applied, and matrix 4 that of slot 0.
constexpr uint32_t kGlMatrix0 = 0x88C0;
constexpr uint32_t kGlMatrix1 = 0x88C1;
constexpr uint32_t kGlMatrix2 = 0x88C2;
constexpr uint32_t kGlMatrix4 = 0x88C4;

class ShadowCaptureTest : public test::ShadowFixture {
 protected:
  void SetUp() override {
    ShadowFixture::SetUp();
    math::ConstructMatrixStack();
    flow::LtetPoolTaskInit();
    // Light entry 0 shines straight down.
    flow::LtetLightBlock& light = flow::LtetEntryForRead(0).current;
    // The length of 2 is deliberate: an eye position computed without normalising the direction
    // would end up twice as far away.
    light.direction[0] = 0.0f;
    light.direction[1] = 2.0f;
    light.direction[2] = 0.0f;
    player::PlayerRecord& player = *player::PlayerRecordAt(0);
    // Away from the origin, so a slot that follows the player can be told from one with a
    // requested or a zero target.
    player.position[0] = 10.0f;
    player.position[1] = 0.0f;
    player.position[2] = -20.0f;
    player::gPlayerModuleState->current = GuestPtrTo(&player);
    // The view leaves points where they are.
    for (int i = 0; i < 16; ++i) (*flow::gFrameViewMatrix)[i] = i % 5 == 0 ? 1.0f : 0.0f;
    // Created last, when the matrix stack, the light entries, the current player and the view
    // matrix are already set.
    CreateSlotBank();
    ASSERT_NE(CurrentSlotBank(), nullptr);
  }
  void TearDown() override {
    object_pool::ResetParamSetBlend();
    ShadowFixture::TearDown();
  }
  static void AimSlot(int32_t slot, float x, float y, float z) {
    // The vector lives in guest stack scratch and is gone when this helper returns, so the target
    // has to be taken over during the call.
    GuestStackScratch target(12);
    be_f32* t = target.as<be_f32>();
    t[0] = x;
    t[1] = y;
    t[2] = z;
    SetSlotBankSlot(slot, target.address());
  }
  // Turns the record address held by the unit into a texture name: records are numbered from 1 in
  // array order, and 0 means that nothing is bound.
  static uint32_t BoundOnUnit(uint32_t unit) {
    const uint32_t record = render::TextureState().bound_by_unit[unit];
    if (record == 0u) return 0;
    const uint32_t first = GuestPtrTo(&render::TextureState().records[0]).address();
    return (record - first) / sizeof(render::GlTextureObject) + 1;
  }
};

TEST_F(ShadowCaptureTest, WithoutAnActiveSlotThePreparationOnlyResetsIndicesAndSizes) {
  // Deliberately wrong, so that the index equal to the slot number afterwards comes from the
  // preparation.
  Bank().slots[0].texture_index = 2;
  Bank().slots[1].requested_size = 300;
  PrepareShadowSlots();
  for (uint32_t k = 0; k < kShadowSlotCount; ++k) {
    EXPECT_EQ(Bank().slots[k].texture_index, k);
    EXPECT_EQ(BeginShadowSlotPass(k), 0u) << "an inactive slot does not begin";
    EXPECT_EQ(EndShadowSlotPass(k), 0u);
  }
  // With no slot active the requested size passes through unchanged.
  EXPECT_EQ(Bank().slots[1].viewport_size, 300u);
  EXPECT_EQ(BeginShadowSlotPass(3), 0u);
}

TEST_F(ShadowCaptureTest, TheViewportIsTheRequestedSizeUpToTheTexture) {
  struct Case {
    int32_t requested;
    uint32_t viewport;
    float ratio;
  };
  // Slot 1's texture is 512 wide. A request of 300 fits and covers 300 / 512 of it, about 0.586; a
  // request of 2048 is cut to 512 and the ratio is 1.
  for (const Case& c : {Case{300, 300, 300.0f / 512.0f}, Case{2048, 512, 1.0f}}) {
    SCOPED_TRACE(c.requested);
    SetSlotBankSlotValues(c.requested);
    PrepareShadowSlots();
    EXPECT_EQ(Bank().slots[1].viewport_size, c.viewport);
    EXPECT_EQ(Bank().slots[1].size_ratio, c.ratio);
  }
}

TEST_F(ShadowCaptureTest, TheSelectedSoftShadowSlotTakesTextureZeroAtTheSilhouetteSize) {
  SetSlotBankEnabled(1);
  SelectSlotBankSlot(2);
  // The request of 256 applies to slot 0 but not to the selected slot, which renders at the full
  // 1024.
  SetSlotBankSlotValues(256);
  PrepareShadowSlots();
  // The two slots swap textures: slot 2 takes texture 0 and slot 0 gets texture 2, so no texture
  // is shared.
  EXPECT_EQ(Bank().slots[2].texture_index, 0u);
  EXPECT_EQ(Bank().slots[0].texture_index, 2u);
  EXPECT_EQ(Bank().slots[2].viewport_size, 1024u);
  EXPECT_EQ(Bank().slots[2].size_ratio, 1.0f);
  EXPECT_EQ(Bank().slots[0].viewport_size, 256u);
}

TEST_F(ShadowCaptureTest, TheFarthestVisibleTargetWinsTextureZeroAndAnInvisibleOneNever) {
  // With the view matrix at identity the targets' own z values are compared: -10 is greater than
  // -30 and -50, so slot 1 trades textures with slot 0 and slot 2 is left alone.
  AimSlot(0, 0.0f, 0.0f, -50.0f);
  AimSlot(1, 0.0f, 0.0f, -10.0f);  // farthest along z: wins
  AimSlot(2, 0.0f, 0.0f, -30.0f);
  SetSlotBankMode(255);
  PrepareShadowSlots();
  EXPECT_EQ(Bank().slots[1].texture_index, 0u);
  EXPECT_EQ(Bank().slots[0].texture_index, 1u);
  EXPECT_EQ(Bank().slots[2].texture_index, 2u);
  // Out of view, the farthest target does not win: slot 0 keeps texture 0.
  korvend::test::MakeCurrentView();
  korvend::test::CullEverySphere();
  // The preparation starts from the plain order each time, so the earlier swap does not carry
  // over; with every sphere culled no target qualifies and no swap follows.
  PrepareShadowSlots();
  EXPECT_EQ(Bank().slots[0].texture_index, 0u);
  EXPECT_EQ(Bank().slots[1].texture_index, 1u);
  *views::gViewTable = views::ViewTable{};
}

TEST_F(ShadowCaptureTest, ARequestedTargetIsUsedOnceThenThePlayerIsFollowed) {
  AimSlot(0, 1.0f, 2.0f, 3.0f);
  PrepareShadowSlots();
  ASSERT_EQ(BeginShadowSlotPass(0), 1u);
  EXPECT_EQ(Bank().slots[0].target[0], 1.0f);
  const float distance = kSlotLightDistance->get();
  // The light (0, 2, 0) normalises to (0, 1, 0), so the eye sits at the target's y of 2 plus the
  // distance, with x unchanged.
  EXPECT_FLOAT_EQ(Bank().slots[0].eye[1], 2.0f + distance) << "along the normalised light";
  EXPECT_EQ(Bank().slots[0].eye[0], 1.0f);
  // Beginning the pass consumes the request. That is why the second begin, with no new target,
  // takes the player's position.
  EXPECT_EQ(Bank().slots[0].target_set, 0);
  ASSERT_EQ(EndShadowSlotPass(0), 1u);
  ASSERT_EQ(BeginShadowSlotPass(0), 1u);
  EXPECT_EQ(Bank().slots[0].target[0], 10.0f) << "the player's position";
  EXPECT_EQ(Bank().slots[0].target[2], -20.0f);
  EndShadowSlotPass(0);
}

TEST_F(ShadowCaptureTest, ABegunCaptureDrawsIntoTheBankTargetFromTheLightAndTheEndPutsItBack) {
  SetSlotBankSlotValues(300);
  AimSlot(0, 0.0f, 0.0f, 0.0f);
  PrepareShadowSlots();
  // Taken before the pass begins, to check that the end restores the viewport that was in use and
  // not a fixed one.
  const std::array<int32_t, 4> before = Viewport();
  const uint32_t target_framebuffer = GuestRecord<screen_effects::RenderTarget>(Bank().render_target)->framebuffer;
  ASSERT_EQ(BeginShadowSlotPass(0), 1u);
  EXPECT_EQ(BoundFramebuffer(), target_framebuffer);
  EXPECT_EQ(Viewport(), (std::array<int32_t, 4>{0, 0, 300, 300}));
  EXPECT_EQ(render::glIsEnabled(0x0B71), 1u) << "depth test";
  EXPECT_EQ(render::glIsEnabled(0x0B44), 1u) << "culling";
  EXPECT_EQ(render::glIsEnabled(0x8037), 1u) << "polygon offset";
  // Program matrix 0 is the light's projection times its view (matrix 1):
  // the target lands at the centre of the depth range.
  const std::array<float, 16> view = GlMatrix(kGlMatrix1);
  const std::array<float, 16> both = GlMatrix(kGlMatrix0);
  // Element 14 is the z translation. The target is the origin, so this is where the view puts it:
  // in front of the light at the full distance, on the negative z axis.
  const float eye_z = view[14];  // the target's view-space z (the target is the origin)
  EXPECT_FLOAT_EQ(eye_z, -kSlotLightDistance->get());
  EXPECT_NEAR(both[14], 0.5f, 1e-4f) << "the target at mid-depth (depth runs 0..1)";
  // The texture matrix maps the target to the middle of the covered part.
  const SlotBankSlot& slot = Bank().slots[0];
  // The capture covers 300 of the 1024 texels on each side, so its centre lies at 300 / 1024 / 2,
  // about 0.146, and not at 0.5.
  const float ratio = 300.0f / 1024.0f;
  EXPECT_NEAR(slot.texture_matrix[12], ratio * 0.5f, 1e-5f);
  EXPECT_NEAR(slot.texture_matrix[13], ratio * 0.5f, 1e-5f);
  ASSERT_EQ(EndShadowSlotPass(0), 1u);
  EXPECT_EQ(BoundFramebuffer(), 0u);
  EXPECT_EQ(Viewport(), before);
  EXPECT_EQ(render::glIsEnabled(0x8037), 0u);
}

TEST_F(ShadowCaptureTest, TheReceiverPlaneIsIgnoredWhenSeenEdgeOn) {
  SlotBankSlot& slot = Bank().slots[0];
  for (be_f32& value : slot.texture_matrix) value = 0.0f;
  // s = x, t = z, depth = y / 4 + 0.5: the plane y = h is seen straight on.
  slot.texture_matrix[0] = 1.0f;
  slot.texture_matrix[9] = 1.0f;
  slot.texture_matrix[6] = 0.25f;
  slot.texture_matrix[14] = 0.5f;
  slot.texture_matrix[15] = 1.0f;
  slot.target[0] = 3.0f;
  slot.target[2] = 4.0f;
  // On the plane y = 2 the depth is 2 x 0.25 + 0.5 = 1.0 at every point, so the two slopes c[0]
  // and c[1] are 0 and the constant term carries it all.
  Bank().receiver_plane_height = 2.0f;
  float c[4];
  ReceiverPlaneCoefficients(Bank(), slot, c);
  EXPECT_FLOAT_EQ(c[0], 0.0f);
  EXPECT_FLOAT_EQ(c[1], 0.0f);
  EXPECT_FLOAT_EQ(c[3], 2.0f * 0.25f + 0.5f) << "the plane's depth everywhere";
  // Seen edge-on (the plane's normal has no depth): the constant.
  slot.texture_matrix[6] = 0.0f;
  // Now y feeds t and no longer the depth. The plane has no usable slope in this direction, so the
  // fixed coefficients 0, 0, 0, 1 are returned.
  slot.texture_matrix[5] = 1.0f;
  ReceiverPlaneCoefficients(Bank(), slot, c);
  EXPECT_EQ((std::array<float, 4>{c[0], c[1], c[2], c[3]}), (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(ShadowCaptureTest, TheSoftShadowHoldsTheReceiversOffUntilItsBlurEnds) {
  SetSlotBankEnabled(1);
  AimSlot(0, 0.0f, 0.0f, 0.0f);
  // While compositing_slot names a slot, ApplySlotBankMode leaves bound_slot alone; 255 stands for
  // no slot in both fields.
  BuildReceiverPlaneShadow(Bank(), 0);
  EXPECT_EQ(Bank().compositing_slot, 0u);
  ApplySlotBankMode(1);
  EXPECT_EQ(Bank().bound_slot, 255u) << "refused while a soft shadow is built";
  // The blur has to run even when it has no pass to draw, because it is the step that releases
  // compositing_slot and turns the depth test back on.
  BlurSoftShadow(Bank(), 0, 1.0f);
  EXPECT_EQ(Bank().compositing_slot, 255u) << "no blur pass still ends the build";
  EXPECT_EQ(render::glIsEnabled(0x0B71), 1u) << "depth test back on";
  ApplySlotBankMode(1);
  EXPECT_EQ(Bank().bound_slot, 1u);
}

TEST_F(ShadowCaptureTest, EndingTheSelectedSlotBuildsTheSoftShadowWithTheSetsPasses) {
  GuestPtr<object_pool::ParamSetBody> set = object_pool::GetCurrentParamSet(GuestPtr<be_u32>());
  // The set's count is limited when drawing: 40 requested passes become kMaxSoftShadowPasses.
  set->blur_pass_count = 40;  // above the 16 drawn
  set->blur_spread = 1.0f;
  SetSlotBankEnabled(1);
  AimSlot(0, 0.0f, 0.0f, 0.0f);
  PrepareShadowSlots();
  ASSERT_EQ(BeginShadowSlotPass(0), 1u);
  // Throws away what was recorded so far, so the draws counted below belong to the end of the
  // pass.
  TakeTexts();
  EXPECT_EQ(EndShadowSlotPass(0), 1u);
  size_t draws = 0;
  // Each draw is one recorded text that starts with DrawVertices; one composite and 16 blur passes
  // make 17.
  for (const std::string& text : TakeTexts()) draws += text.rfind("DrawVertices", 0) == 0 ? 1 : 0;
  EXPECT_EQ(draws, 1u + kMaxSoftShadowPasses) << "the composite and 16 blur passes";
  EXPECT_EQ(Bank().compositing_slot, 255u);
  EXPECT_EQ(BoundFramebuffer(), 0u);
}

TEST_F(ShadowCaptureTest, TheReceiversBindTheSlotsAndTheUnbindEndsTheFramesShadowWork) {
  AimSlot(0, 0.0f, 0.0f, 0.0f);
  AimSlot(1, 5.0f, 0.0f, 0.0f);
  PrepareShadowSlots();
  // Both slots need a finished capture first, since the binding below reads the texture matrices
  // that the passes compute.
  for (uint32_t k = 0; k < 2; ++k) {
    BeginShadowSlotPass(k);
    EndShadowSlotPass(k);
  }
  BindShadowReceivers();
  EXPECT_EQ(Bank().bound_slot, 0u);
  EXPECT_EQ(BoundOnUnit(7), Bank().shadow_textures[Bank().slots[0].texture_index].name);
  EXPECT_EQ(BoundOnUnit(9), Bank().shadow_textures[0].name) << "no soft shadow: texture 0";
  EXPECT_EQ(GlMatrix(kGlMatrix4)[12], Bank().slots[0].texture_matrix[12].get());
  // Applying another slot replaces matrix 2 with that slot's texture matrix and records it as
  // bound.
  ApplySlotBankMode(1);
  EXPECT_EQ(GlMatrix(kGlMatrix2)[12], Bank().slots[1].texture_matrix[12].get());
  // A second apply of the bound slot does nothing: matrix 2 keeps what is
  // loaded over it.
  render::glMatrixMode(kGlMatrix2);
  // The identity acts as a marker: its element 12 is 0, so a reload by the repeated apply would be
  // noticed.
  render::glLoadIdentity();
  render::glMatrixMode(render::kGlModelview);
  ApplySlotBankMode(1);
  EXPECT_EQ(GlMatrix(kGlMatrix2)[12], 0.0f);
  ApplySlotBankMode(3);
  EXPECT_EQ(Bank().bound_slot, 1u) << "3 or more is no slot";
  // The unbind clears the slots' active marks as well as the texture units, so new targets are
  // needed before the next captures can begin.
  UnbindShadowReceivers();
  EXPECT_EQ(BoundOnUnit(7), 0u);
  EXPECT_EQ(BoundOnUnit(9), 0u);
  EXPECT_EQ(Bank().bound_slot, 255u);
  for (const SlotBankSlot& slot : Bank().slots) EXPECT_EQ(slot.active, 0);
  EXPECT_EQ(render::TextureState().active_unit, 0);
}

TEST_F(ShadowCaptureTest, SlotZeroClaimsAFrameLightWhileThePlayersSlotTaskLives) {
  // Without the player's slot task no light is claimed and the given key goes to all three slots.
  UpdateSlotFrameLights(7);
  for (const SlotBankSlot& slot : Bank().slots) EXPECT_EQ(slot.light_entry, 7u) << "no task 6: the key";
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  ASSERT_TRUE(tasks::CreateTask(player::kPlayerSlotTaskId, 0, 0));
  UpdateSlotFrameLights(0);
  const uint32_t entry = Bank().slots[0].light_entry;
  // With the task alive, slot 0 gets an entry of its own from 48 upwards, below the 255 that would
  // mean none, while slots 1 and 2 still take the key 0.
  EXPECT_GE(entry, 48u) << "a dynamic entry";
  EXPECT_LT(entry, 255u);
  EXPECT_EQ(Bank().slots[1].light_entry, 0u);
  EXPECT_EQ(Bank().slots[2].light_entry, 0u);
  // Slot numbers on both sides of the range 0 to 2 are dropped without a write.
  SetSlotLightEntry(3, 9);  // ignored
  SetSlotLightEntry(-1, 9);
  EXPECT_EQ(Bank().slots[2].light_entry, 0u);
  tasks::DestroyAllTasks();
}

}  // namespace
}  // namespace korvend::score
