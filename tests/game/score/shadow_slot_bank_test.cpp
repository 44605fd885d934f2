// The shadow slot bank's record, its GPU resources and its life on the
// recorder, and the slot operations with and without a bank.

#include "game/render/gl/gl_texture_objects.h"
#include "game/score/image_constants_shadows.h"
#include "game/score/shadow_receivers.h"
#include "game/score/slot_bank_operations.h"
#include "game/sprites/sprite_draw_params.h"
#include "game/sprites/sprite_queue.h"
#include "tests/game/score/shadow_fixture.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::score {
namespace {

using screen_effects::test::LoggedText;

// Tests the shadow slot bank at two levels. The first group builds a whole bank through
// CreateSlotBank and follows its textures, render target and programs from creation, through a
// failed creation, to destruction. The second group lays a bare bank record at a fixed guest
// address and drives the mode, the request stack and the selection on it. Both groups share
// gSlotBankPointer, the word through which the operations find the bank. The fixture zeroes it
// before each test and destroys whatever bank it still names afterwards.
class SlotBankTest : public test::ShadowFixture {};

// Slot k starts out on texture k. Texture 0 is 1024 texels wide and texture 1 is 512, yet each
// slot begins with a 512 viewport, so slot 0 at first uses a part of its texture. In the mode and
// in the two slot fields, 255 stands for none.
TEST_F(SlotBankTest, AFreshBankHoldsItsInitialValuesAndEveryResource) {
  CreateSlotBank();
  ASSERT_NE(CurrentSlotBank(), nullptr);
  const SlotBank& bank = Bank();
  EXPECT_EQ(bank.class_table, kSlotBankClass.address());
  for (uint32_t k = 0; k < kShadowSlotCount; ++k) {
    SCOPED_TRACE(k);
    const SlotBankSlot& slot = bank.slots[k];
    EXPECT_EQ(slot.active, 0);
    EXPECT_EQ(slot.texture_index, k);
    EXPECT_EQ(slot.viewport_size, 512u);
    EXPECT_EQ(slot.requested_size, 512);
    EXPECT_EQ(slot.size_ratio, 1.0f);
    EXPECT_EQ(slot.light_distance, kSlotLightDistance->get());
    EXPECT_EQ(slot.eye[1], 1.0f);
    EXPECT_EQ(slot.target[1], 0.0f);
    EXPECT_EQ(slot.texture_matrix[0], 0.0f);
    EXPECT_TRUE(TextureInUse(bank.shadow_textures[k].name));
  }
  EXPECT_EQ(bank.shadow_textures[0].size, 1024u);
  EXPECT_EQ(bank.shadow_textures[1].size, 512u);
  EXPECT_EQ(bank.mode, 255);
  EXPECT_EQ(bank.bound_slot, 255u);
  EXPECT_EQ(bank.compositing_slot, 255u);
  EXPECT_EQ(bank.request_count, 0);
  EXPECT_EQ(bank.silhouette_size, 1024u);
  EXPECT_EQ(bank.soft_shadow_size, 512u);
  EXPECT_TRUE(TextureInUse(bank.silhouette_texture));
  EXPECT_TRUE(TextureInUse(bank.soft_shadow_texture));
  EXPECT_NE(bank.render_target, 0u);
  // Id 0 means no program. The fixture has already let the built-in programs take the first ids,
  // so a bank program with id 0 here is one that was not made.
  for (uint32_t program : {bank.plane_vertex_program.get(), bank.blur_vertex_program.get(),
                           bank.plane_fragment_program.get(), bank.blur_fragment_program.get()}) {
    EXPECT_NE(program, 0u);
  }
  EXPECT_EQ(Texture(bank.shadow_textures[0].name).gl_wrap_s, 0x812Du) << "clamped to the border";
}

TEST_F(SlotBankTest, TexturesAreMadeOnceAndTheDestructionGivesEverythingBack) {
  CreateSlotBank();
  SlotBank& bank = Bank();
  // Copied out by value, because the names are needed after the destruction to ask whether each
  // texture is still in use.
  const uint32_t names[] = {bank.shadow_textures[0].name, bank.shadow_textures[1].name, bank.shadow_textures[2].name,
                            bank.silhouette_texture, bank.soft_shadow_texture};
  // CreateSlotBank has already made the textures. A second call has to keep the names it finds, or
  // the first set would stay in use with nothing holding its names.
  CreateSlotBankTextures(*gSlotBankPointer);
  EXPECT_EQ(bank.shadow_textures[2].name, names[2]);
  EXPECT_EQ(bank.soft_shadow_texture, names[4]);

  const uint32_t target = bank.render_target;
  // Read while the render target still exists, since the bank's handle to it is zero after the
  // destruction.
  const uint32_t target_colour = GuestRecord<screen_effects::RenderTarget>(target)->color_texture;
  // A size that a fresh bank does not have, so the 512 expected below shows that the reset rewrote
  // the record.
  bank.shadow_textures[1].size = 300;
  // Called directly, this tears down the resources but leaves gSlotBankPointer set. That is why
  // the first DestroySlotBank below still returns 1 and zeroes the pointer, and the next one
  // returns 0.
  DestructSlotBank(*gSlotBankPointer);
  for (uint32_t name : names) EXPECT_FALSE(TextureInUse(name)) << name;
  EXPECT_FALSE(TextureInUse(target_colour)) << "the render target's textures go too";
  EXPECT_EQ(bank.shadow_textures[0].size, 1024u) << "the reset runs last";
  EXPECT_EQ(bank.shadow_textures[1].size, 512u);
  EXPECT_EQ(bank.shadow_textures[2].size, 512u);
  EXPECT_EQ(bank.render_target, 0u);
  EXPECT_EQ(bank.mode, 255);
  EXPECT_EQ(DestroySlotBank(), 1u);
  EXPECT_EQ(*gSlotBankPointer, 0u);
  EXPECT_EQ(DestroySlotBank(), 0u) << "no bank: nothing";
}

TEST_F(SlotBankTest, ASecondCreationDestroysTheHeldBankFirst) {
  CreateSlotBank();
  const uint32_t first_texture = Bank().shadow_textures[0].name;
  // Recording starts after the first creation, so the message looked for below comes from the
  // second.
  korvend::test::LogRecorder log;
  CreateSlotBank();
  ASSERT_NE(CurrentSlotBank(), nullptr);
  EXPECT_NE(LoggedText(log).find("destroyed first"), std::string::npos);
  EXPECT_TRUE(TextureInUse(Bank().shadow_textures[0].name));
  // The first bank's textures were given back before the second's were made,
  // so the second takes the same lowest free names.
  EXPECT_EQ(Bank().shadow_textures[0].name, first_texture);
}

TEST_F(SlotBankTest, ARenderTargetThatCannotBeMadeLeavesTheBankWithoutTexturesOrPrograms) {
  // No texture name is free: the render target gets no colour texture.
  std::vector<uint32_t> held;
  GuestStackScratch word(4);
  // Takes texture names until glGenTextures hands out 0, its answer when the table is full, and
  // keeps them so that they can be given back at the end.
  for (;;) {
    render::glGenTextures(1, word.address());
    const uint32_t name = *word.as<be_u32>();
    if (name == 0u) break;
    held.push_back(name);
  }
  korvend::test::LogRecorder log;
  CreateSlotBank();
  ASSERT_NE(CurrentSlotBank(), nullptr) << "the bank stays";
  EXPECT_NE(LoggedText(log).find("has no render target"), std::string::npos);
  // The names are still exhausted, so a direct call fails again and shows the negative result.
  EXPECT_EQ(InitSlotBankGpuResources(*gSlotBankPointer) < 0, true);
  for (const ShadowTexture& texture : Bank().shadow_textures) EXPECT_EQ(texture.name, 0u);
  EXPECT_EQ(Bank().silhouette_texture, 0u);
  // Programs need no texture name, so a zero id here shows that the setup stopped at the render
  // target instead of going on to the later steps.
  EXPECT_EQ(Bank().plane_vertex_program, 0u);
  EXPECT_EQ(Bank().blur_fragment_program, 0u);
  // glDeleteTextures reads its names from guest memory, so each one is written to the scratch word
  // and deleted with a count of 1.
  for (uint32_t name : held) {
    *word.as<be_u32>() = name;
    render::glDeleteTextures(1, word.address());
  }
}

// The slot operations on a bank without GPU resources.
class SlotOperationsTest : public test::ShadowFixture {
 protected:
  // The record is built after the base SetUp, which zeroes the bank pointer. With every sprite
  // queue enabled and the mask 0xFF, the draw flags start with all eight bits set, so a bit that
  // an operation clears shows up.
  void SetUp() override {
    ShadowFixture::SetUp();
    CommitGuardedRegion(kBank, 0x1000, "slot operations bank");
    ConstructSlotBank(kBank);
    *gSlotBankPointer = kBank;
    for (uint8_t& on : sprites::gSpriteQueueState->enable) on = 1;
    sprites::SpriteComputeDrawFlags(0xFF);
  }
  // The pointer is zeroed before the base TearDown, whose DestroySlotBank then finds no bank. This
  // record lies at a fixed address and was not made by CreateSlotBank, so it must not be destroyed
  // as if it were.
  void TearDown() override {
    *gSlotBankPointer = 0;
    ShadowFixture::TearDown();
  }
  // The region stays committed from one test to the next, so the commit happens for the first test
  // and is skipped later.
  static void CommitGuardedRegion(uint32_t region, uint32_t size, const char* owner) {
    vela::GuestMemory::Reserve();
    if (!vela::GuestMemory::IsCommitted(region, size)) vela::GuestMemory::Commit(region, size, owner);
  }
  // All calls write the same scratch triple and return the same address, so a later target
  // replaces an earlier one.
  uint32_t Target(float x, float y, float z) {
    be_f32* t = target_.as<be_f32>();
    t[0] = x;
    t[1] = y;
    t[2] = z;
    return target_.address();
  }
  static constexpr uint32_t kBank = 0x6D800000;
  GuestStackScratch target_{12};
};

TEST_F(SlotOperationsTest, TheModeActivatesItsSlotAndSetsOnlyItsPassBit) {
  EXPECT_EQ(GetSlotBankMode(), 255u) << "after the reset";
  struct Case {
    int32_t mode;
    uint32_t bits;
    int32_t active;  // -1 none
  };
  // Modes 0 to 2 own the bits 0x20, 0x40 and 0x80, and any other mode leaves all three clear. The
  // draw flags carry over between cases while the bank is rebuilt: mode 1 starts from 0x3F and
  // must end at 0x5F, which takes both clearing 0x20 and setting 0x40.
  const Case cases[] = {{0, 0x20, 0}, {1, 0x40, 1}, {2, 0x80, 2}, {7, 0x00, -1}, {-1, 0x00, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ConstructSlotBank(kBank);
    SetSlotBankMode(c.mode);
    EXPECT_EQ(Bank().mode, c.mode);
    // The field keeps the full value and the getter returns its low byte, so mode -1 reads as 255,
    // the same as after a reset.
    EXPECT_EQ(GetSlotBankMode(), static_cast<uint32_t>(c.mode) & 0xFFu);
    EXPECT_EQ(sprites::SpriteGetDrawFlags(0) & 0xE0u, c.bits);
    EXPECT_EQ(sprites::SpriteGetDrawFlags(0) & 0x1Fu, 0x1Fu) << "the other pass bits stay";
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(Bank().slots[k].active, k == c.active ? 1 : 0) << k;
  }
}

TEST_F(SlotOperationsTest, APushedSlotAndItsTargetComeBackWithThePop) {
  RefreshSlotBank(0, Target(1, 2, 3));
  // Cleared by hand, so the 1 expected after the first pop has to be written again and cannot be
  // left over from the first refresh.
  Bank().slots[0].target_set = 0;
  RefreshSlotBank(1, Target(4, 5, 6));
  EXPECT_EQ(Bank().mode, 1);
  EXPECT_EQ(Bank().slots[1].target[2], 6.0f);
  EXPECT_EQ(Bank().slots[1].target_set, 1);
  EXPECT_EQ(Bank().request_count, 2);
  PopSlotBankRequest();
  EXPECT_EQ(Bank().mode, 0) << "the mode before the push";
  EXPECT_EQ(Bank().slots[0].target[0], 1.0f) << "and slot 0's target with it";
  EXPECT_EQ(Bank().slots[0].target_set, 1);
  EXPECT_EQ(Bank().slots[1].target[0], 4.0f) << "slot 1 keeps the push's target";
  PopSlotBankRequest();
  EXPECT_EQ(Bank().mode, 255);
  EXPECT_EQ(Bank().request_count, 0);
  PushSlotBankRequest(2);
  EXPECT_EQ(Bank().mode, 2);
  EXPECT_EQ(Bank().slots[2].target_set, 0) << "a mode push sets no target";
  PopSlotBankRequest();
  EXPECT_EQ(Bank().mode, 255);
}

TEST_F(SlotOperationsTest, PushesPastSixteenOnlyCountAndTheSixteenSavedStatesReturnInOrder) {
  korvend::test::LogRecorder log;
  // Push n sets mode n % 3, so the 17th, with n = 16, leaves mode 1. The stack has room for 16
  // states, but the count goes on to 17 so that pushes and pops stay paired.
  for (int32_t n = 0; n < 17; ++n) PushSlotBankRequest(n % 3);
  EXPECT_EQ(Bank().request_count, 17);
  EXPECT_NE(LoggedText(log).find("saves nothing"), std::string::npos);
  PopSlotBankRequest();
  EXPECT_EQ(Bank().mode, 16 % 3) << "the 17th push saved nothing: its mode stays";
  std::vector<int32_t> restored;
  for (int32_t n = 0; n < 16; ++n) {
    PopSlotBankRequest();
    restored.push_back(Bank().mode);
  }
  // Push n saved the mode push n - 1 set (255 before the first).
  std::vector<int32_t> expected;
  // Newest first: push 15 saved the mode of push 14, which is 2, then come 1, 0, 2 and so on, down
  // to the 255 saved by push 0.
  for (int32_t n = 15; n >= 0; --n) expected.push_back(n == 0 ? 255 : (n - 1) % 3);
  EXPECT_EQ(restored, expected);
  EXPECT_EQ(Bank().request_count, 0);
  PopSlotBankRequest();
  EXPECT_EQ(Bank().request_count, 0) << "an empty stack stays empty";
  EXPECT_EQ(Bank().mode, 255);
  EXPECT_NE(LoggedText(log).find("no slot-bank request to restore"), std::string::npos);
}

TEST_F(SlotOperationsTest, SelectionEnableLevelAndSizes) {
  SetSlotBankEnabled(1);
  SelectSlotBankSlot(2);
  EXPECT_EQ(Bank().selected_slot, 2);
  EXPECT_EQ(Bank().soft_shadow_enabled, 1);
  // Slots run from 0 to 2, so 3 is the first index outside the bank.
  SelectSlotBankSlot(3);
  EXPECT_EQ(Bank().soft_shadow_enabled, 0) << "a slot outside the bank turns the soft shadow off";
  EXPECT_EQ(Bank().selected_slot, 2) << "the selection stays";
  SelectSlotBankSlot(1);
  EXPECT_EQ(Bank().soft_shadow_enabled, 0) << "selecting does not turn it on";
  SetSlotBankLevel(2.5f);
  EXPECT_EQ(Bank().receiver_plane_height, 2.5f);
  SetSlotBankSlotValues(300);
  for (const SlotBankSlot& slot : Bank().slots) EXPECT_EQ(slot.requested_size, 300);
}

TEST_F(SlotOperationsTest, WithoutABankEveryOperationDoesNothing) {
  // The record stays in memory while the pointer is zero, so comparing its bytes catches an
  // operation that writes to the bank without going through the pointer.
  const std::vector<uint8_t> before(GuestRecord<uint8_t>(kBank), GuestRecord<uint8_t>(kBank) + sizeof(SlotBank));
  *gSlotBankPointer = 0;
  EXPECT_EQ(GetSlotBankMode(), 255u);
  SetSlotBankMode(1);
  RefreshSlotBank(0, Target(1, 2, 3));
  PushSlotBankRequest(2);
  PopSlotBankRequest();
  SetSlotBankEnabled(1);
  SelectSlotBankSlot(3);
  SetSlotBankLevel(4.0f);
  SetSlotBankSlotValues(64);
  ApplySlotBankMode(0);
  BindShadowReceivers();
  UnbindShadowReceivers();
  UpdateSlotFrameLights(3);
  EXPECT_EQ(sprites::SpriteGetDrawFlags(0), 0xFFu) << "no pass bit changed";
  EXPECT_EQ(std::vector<uint8_t>(GuestRecord<uint8_t>(kBank), GuestRecord<uint8_t>(kBank) + sizeof(SlotBank)), before);
}

}  // namespace
}  // namespace korvend::score
