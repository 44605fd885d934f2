// Task 'SDCL': the package texture's search, the parameter set's words, the
// scroll and the projection matrix, and the texture's binding.

#include "game/flow/game_state.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/player/player_records.h"
#include "game/player/player_module_flags.h"
#include "game/render/gl/gl_matrix_builders.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/render/gl/gl_view_helpers.h"
#include "game/score/sdcl_task.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_model_access.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/game/sprites/sprite_slot_fixture.h"

#include <gtest/gtest.h>

#include <array>

namespace korvend::score {
namespace {

constexpr int32_t kPackage = 21;
// 0x13 is 19, which is why the directory below names the element e19.
constexpr uint32_t kElementIndex = 0x13;

// Package 21 with element 0x13 of two materials; the device on the recorder
// for the matrix.
class SdclTaskTest : public sprites::test::SpriteSlotFixture {
 protected:
  void SetUp() override {
    SpriteSlotFixture::SetUp();
    ClearSlot(kPackage);
    // The allocator has to be in place before InitGraphicsDevice, and the recorder is attached
    // before it too, so device calls go to the recorder from the start.
    d3d::SetD3DAllocator({&render::test::PhysicalAlloc, &render::test::PhysicalFree});
    core::InitMemoryHooks();
    d3d::SetD3DBackend(&recorder_);
    ASSERT_EQ(render::InitGraphicsDevice(), 1u);
    tools::SpriteModelSpec spec;
    // Elements 0 to 19 are all built, because the element is found by position; the first nineteen
    // are empty and the last has two materials.
    for (uint32_t k = 0; k <= kElementIndex; ++k) {
      spec.elements.push_back(tools::SpriteElementSpec{"e" + std::to_string(k), {}, {}, k == kElementIndex ? 2u : 0u});
    }
    model_ = InstallModel(spec, kPackage);
    // The directory ties the name e19 to kSdclElement, and the table build then resolves names
    // through it, so it must be installed first.
    InstallDirectory({{"e19", static_cast<int32_t>(kSdclElement)}});
    sprites::BuildSpriteElementTable(kPackage, model_);
    Record(kPackage).model_done = 1;
    Record(kPackage).pack_done = 1;
    Record(kPackage).references = 1;
    // Twelve bytes hold three big-endian words, the texture names 100, 101 and 102 at positions 0
    // to 2.
    names_ = Guest(std::vector<uint8_t>(12, 0));
    for (uint32_t i = 0; i < 3; ++i) GuestRecord<be_u32>(names_)[i] = 100 + i;
    Record(kPackage).texture_names = names_;
    Record(kPackage).texture_count = 3;
    // A word with bit 31 set counts as unused. Both words of material 0 are, so the search moves
    // on to material 1, skips its first word and takes position 2, which is name 102.
    SetStages(0, {0x80000000u, 0xFFFFFFFFu});
    SetStages(1, {0x80000001u, 2u});
    InitSdclTask();
    object_pool::ResetParamSetBlend();
    Set().sdcl_selector = 0;
    Set().sdcl_half_size = 8.0f;
    for (int axis = 0; axis < 3; ++axis) {
      // The eye becomes (0, 4, 0) and the scroll rates 0.5, 1.0 and 1.5, the numbers that the
      // tests below calculate with.
      Set().sdcl_eye[axis] = axis == 1 ? 4.0f : 0.0f;
      Set().sdcl_scroll_rate[axis] = 0.5f * static_cast<float>(axis + 1);
    }
    flow::gGameState->point_a = {be_f32{0.0f}, be_f32{0.0f}, be_f32{0.0f}};
    player::gPlayerModuleState->flags = player::gPlayerModuleState->flags & ~player::kModulePaused;
  }
  void TearDown() override {
    object_pool::ResetParamSetBlend();
    ClearSlot(kPackage);
    // The recorder is a member of the fixture and dies with it, so the global backend pointer is
    // cleared while it is still valid.
    d3d::SetD3DBackend(nullptr);
    render::test::FreeLiveDeviceBlocks();
    SpriteSlotFixture::TearDown();
  }
  static object_pool::ParamSetBody& Set() { return *object_pool::GetCurrentParamSet(GuestPtr<be_u32>()); }
  // Material m's stage words (its first word counts them).
  void SetStages(uint32_t m, const std::vector<uint32_t>& words) {
    sprites::SpriteMaterial& material = *GuestRecord<sprites::SpriteMaterial>(sprites::GetSpriteElementMaterial(kSdclElement, m));
    // The count must match the words written, since the search relies on it to know how many
    // stages the material has.
    material.unread_0[0] = static_cast<uint32_t>(words.size());
    for (size_t k = 0; k < words.size(); ++k) material.stages[k].texture_index = static_cast<int32_t>(words[k]);
  }
  static const SdclState& State() { return *gSdclState; }

  uint32_t model_ = 0;
  uint32_t names_ = 0;
  d3d::D3DRecorder recorder_;
};

TEST_F(SdclTaskTest, TheFirstStageNamingATableTextureGivesTheTextureAndTheSetsWordsAreFollowed) {
  ASSERT_NE(sprites::GetSpriteElementMaterial(kSdclElement, 1), 0u);
  UpdateSdclTask();
  EXPECT_EQ(State().texture, 102u) << "material 0's stages all have bit 31: material 1's position 2";
  EXPECT_EQ(*gSdclCandidate, 102u);
  EXPECT_EQ(State().half_size, 8.0f);
  EXPECT_EQ(State().eye[1], 4.0f);
  EXPECT_EQ(State().scroll_rate[2], 1.5f);
  EXPECT_EQ(State().scroll_offset[0], 0.5f);

  // The first used stage ends the search: a position outside the table
  // gives no candidate, though material 1 names one.
  InitSdclTask();
  // Position 7 lies outside the three names. Bit 31 is clear, so the word counts as used and the
  // search stops there without going on to material 1.
  SetStages(0, {0x80000000u, 7u});
  UpdateSdclTask();
  EXPECT_EQ(State().texture, 0u);
}

TEST_F(SdclTaskTest, ASelectorOtherThanZeroOrAReleasedPackageGivesNoTexture) {
  Set().sdcl_selector = 1;
  UpdateSdclTask();
  EXPECT_EQ(State().texture, 0u) << "selector 1";
  Set().sdcl_selector = 0;
  UpdateSdclTask();
  ASSERT_EQ(State().texture, 102u);
  Set().sdcl_selector = 1;
  UpdateSdclTask();
  EXPECT_EQ(State().texture, 0u) << "the selector leaving 0 drops the texture held";
  Set().sdcl_selector = 0;
  UpdateSdclTask();
  EXPECT_EQ(State().texture, 102u) << "and back at 0 it is found again";
  // A copy, because State() refers to the live matrix and comparing that with itself would prove
  // nothing.
  const std::array<be_f32, 16> matrix = std::to_array(State().projection_matrix);
  Record(kPackage).references = 0;
  // The new half size would give a different matrix if the update still built one, so unchanged
  // values show that this step is skipped without the package.
  Set().sdcl_half_size = 2.0f;
  UpdateSdclTask();
  EXPECT_EQ(State().texture, 0u) << "package 21 not held";
  for (int i = 0; i < 16; ++i) EXPECT_EQ(State().projection_matrix[i], matrix[i]) << "the matrix keeps its value " << i;
}

TEST_F(SdclTaskTest, TheScrollAddsPointAUnlessThePlayerModuleFlagIsSet) {
  flow::gGameState->point_a = {be_f32{10.0f}, be_f32{20.0f}, be_f32{30.0f}};
  // The offset starts at 0, so one update gives 0 + 1 + 20 = 21 on axis 1.
  UpdateSdclTask();
  EXPECT_EQ(State().scroll_offset[1], 21.0f) << "rate 1 + point A";
  player::gPlayerModuleState->flags = player::gPlayerModuleState->flags | player::kModulePaused;
  // The offset accumulates: 21 + 1 = 22. Had point A been added again, it would be 42.
  UpdateSdclTask();
  EXPECT_EQ(State().scroll_offset[1], 22.0f) << "the rate alone";
  player::gPlayerModuleState->flags = player::gPlayerModuleState->flags & ~player::kModulePaused;
}

TEST_F(SdclTaskTest, TheMatrixIsTheScaledOrthographicLookDownTheEyeAfterTheScroll) {
  UpdateSdclTask();
  // By hand: H = 0.5, half-size 8, eye (0, 4, 0), up (0, 0, 1), offset (0.5, 1, 1.5).
  render::glMatrixMode(render::kGlModelview);
  // The expected matrix is built on the same stack and popped at the end, so the stack is left as
  // it was found.
  render::glPushMatrix();
  render::glLoadIdentity();
  render::glScalef(0.5f, 0.5f, 0.5f);
  render::glOrthof(-8.0f, 8.0f, -8.0f, 8.0f, 0.0f, 1.0f);
  // The eye looks straight down the y axis, so y cannot serve as the up vector; it would be
  // parallel to the view direction.
  render::LookAt(0.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
  render::glTranslatef(0.5f, 1.0f, 1.5f);
  // This points into the live stack, so the comparison has to finish before the pop.
  const be_f32* expected = render::CurrentMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(State().projection_matrix[i], expected[i]) << i;
  // Looking down with z up, the world's x runs against s, 0.5 / 8 per unit,
  // and its z along t.
  EXPECT_FLOAT_EQ(State().projection_matrix[0], -0.5f / 8.0f);
  // The orthographic box maps 8 units to 1, and the scale halves that: 0.5 / 8 = 0.0625 per world
  // unit.
  EXPECT_FLOAT_EQ(State().projection_matrix[9], 0.5f / 8.0f);
  render::glPopMatrix();
}

TEST_F(SdclTaskTest, TheBindWaitsForTheTaskAndADefinedTexture) {
  // A new manager without the SDCL task. The update still finds texture 102, so the empty unit 8
  // is due to the missing task and not to a missing texture.
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  UpdateSdclTask();
  BindSdclTexture();
  EXPECT_EQ(render::TextureState().bound_by_unit[8], 0u) << "no task";
  ASSERT_EQ(CreateSdclTask(0), 1u);
  BindSdclTexture();
  EXPECT_EQ(render::TextureState().bound_by_unit[8], 0u) << "texture 102 has no image";
  // A key matches either of two words: the package number 21 or -1, which is 0xFFFFFFFF when read
  // as unsigned.
  EXPECT_EQ(IsSdclTextureKey(21), 1u);
  EXPECT_EQ(IsSdclTextureKey(20), 0u);
  EXPECT_EQ(IsSdclTextureKey(0xFFFFFFFF), 1u) << "the second key word is -1";
  tasks::DestroyAllTasks();
}

}  // namespace
}  // namespace korvend::score
