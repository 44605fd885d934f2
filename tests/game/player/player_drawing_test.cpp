// Drawing a record: the model under its world matrix while visible, in draw
// mode 0 for a local record and 1 for a roster record, with the light-set
// stack and slot-bank requests balanced; a roster record's display slots by
// their thresholds.

#include "game/flow/ltet_pool.h"
#include "game/draw/shared_factor.h"
#include "game/flow/ltet_pool_task.h"
#include "tests/support/test_slot_bank.h"
#include "game/player/player_drawing.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/scene/scene_object.h"
#include "tests/game/scene/model_draw_fixture.h"

#include <cstring>
#include <optional>

namespace korvend::player {
namespace {

// Draws whole records into the sprite queue of the base fixture and reads back what arrived. Each
// record owns a model instance whose draw mode m yields element m, so the element number in the
// queue tells which mode was used. Tests go through Draw, which also compares the light-set stack,
// the matrix stack depth and the slot bank before and after the call. The queue keeps its sprites
// until ResetQueue.
class PlayerDrawingTest : public scene::test::ModelDrawFixture {
 protected:
  void SetUp() override {
    ModelDrawFixture::SetUp();
    // Draw reads the light set and stack depth from this pool, so it is set up before the first
    // draw.
    flow::LtetPoolTaskInit();
    bank_.emplace();
    // Clears the records as one block, so a field not set in the loop below starts at zero.
    std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord) * kPlayerRecordCount);
    for (int i = 0; i < kPlayerRecordCount; ++i) {
      PlayerRecord& r = Record(i);
      r.index = i;
      r.play_state = kPlayInPlay;
      r.stage_entry = 255;
      for (int k = 0; k < 16; ++k) r.model_matrix[k] = k % 5 == 0 ? 1.0f : 0.0f;
      // Elements 3, 7 and 11 hold the translation. The x differs by record, 3 for record 0 and 4
      // for record 1, so a sprite drawn under the wrong record's matrix shows.
      r.model_matrix[3] = 3.0f + static_cast<float>(i);
      r.model_matrix[7] = 4.0f;
      r.model_matrix[11] = -5.0f;
      r.model_instance = GuestPtrTo(&MakeInstance()).address();
    }
    gPlayerModuleState->current = GuestPtrTo(PlayerRecordAt(0));
    Record(0).flags = kPlayerLocal | kPlayerVisible;
    Record(1).flags = kPlayerVisible;
  }
  // An instance whose draw mode m draws element m.
  scene::ModelInstance& MakeInstance() {
    std::array<uint32_t, 4> lists{};
    // Each mode gets its own list with a single node, whose element number is the mode itself.
    for (uint32_t m = 0; m < 4; ++m) lists[m] = NodeList({{static_cast<int32_t>(m), 0, 1}});
    scene::ModelInstance& instance = NewInstance();
    instance.type = 10;
    instance.level = 1.0f;
    instance.model = GuestPtr<scene::SpriteModel>(Model(0x1, lists));
    // The type entry and its parameters are zero-filled guest blocks; the entry must point to real
    // parameters before the instance refers to it.
    const uint32_t entry = Guest(std::vector<uint8_t>(sizeof(scene::ModelInstanceTypeEntry)));
    GuestRecord<scene::ModelInstanceTypeEntry>(entry)->params = Guest(std::vector<uint8_t>(sizeof(scene::TypeParams)));
    instance.type_entry = GuestPtr<scene::ModelInstanceTypeEntry>(entry);
    return instance;
  }
  static PlayerRecord& Record(int i) { return *PlayerRecordAt(i); }
  static scene::SceneHandlePtr Handle(PartSlot& slot) {
    // The scene calls receive the address of the handle inside the slot, so the slot has to stay
    // in place while its object exists.
    return scene::SceneHandlePtr(GuestPtrTo(&slot.handle).address());
  }
  // Takes copies of the depths and the light set first, because the call may change them on its
  // way and must put them back. The checks also run for hidden records.
  void Draw(int i) {
    const int32_t depth = StackDepth();
    const uint32_t light_set = flow::gLtetPool->light_set;
    const int32_t light_depth = flow::gLtetPool->stack_depth;
    DrawPlayerRecord(GuestPtrTo(PlayerRecordAt(i)));
    EXPECT_EQ(StackDepth(), depth);
    EXPECT_EQ(uint32_t{flow::gLtetPool->light_set}, light_set);
    EXPECT_EQ(int32_t{flow::gLtetPool->stack_depth}, light_depth);
    EXPECT_EQ((*bank_)->request_count, 0);
    EXPECT_EQ((*bank_)->mode, 255) << "the mode before the draw";
  }
  void TearDown() override {
    bank_.reset();
    ModelDrawFixture::TearDown();
  }
  // Optional so that it can be built after the base SetUp and destroyed before the base TearDown.
  std::optional<korvend::test::TestSlotBank> bank_;
};

TEST_F(PlayerDrawingTest, TheModelIsDrawnAtTheMatrixInTheRecordsModeWhileVisible) {
  Draw(0);
  std::vector<scene::test::DrawnSprite> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].element, 0u) << "a local record draws mode 0";
  EXPECT_EQ(drawn[0].position, (std::array<float, 3>{3.0f, 4.0f, -5.0f}));

  // Empties the queue, so the single sprite expected next can only come from record 1.
  ResetQueue();
  Draw(1);
  drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].element, 1u) << "a roster record draws mode 1";
  EXPECT_EQ(drawn[0].position, (std::array<float, 3>{4.0f, 4.0f, -5.0f}));

  ResetQueue();
  // Only the visible flag is taken away; the local flag stays, so record 0 is still drawn by the
  // same path as before.
  Record(0).flags = kPlayerLocal;
  Record(1).flags = 0;
  Draw(0);
  Draw(1);
  EXPECT_TRUE(Drawn().empty()) << "hidden: no model";
}

TEST_F(PlayerDrawingTest, ARosterRecordsSlotsAreDrawnUpToTheirThresholds) {
  PlayerRecord& r = Record(1);
  r.flags = 0;  // hidden: the slots are drawn all the same
  r.display_level = 2;
  // Against a display level of 2 the thresholds lie below, at and above it.
  const int32_t thresholds[] = {1, 2, 3};
  for (int k = 13; k < 16; ++k) {
    scene::CreateSceneObject(Handle(r.slots[k]));
    ASSERT_NE(scene::GetSceneObject(Handle(r.slots[k])), 0u);
    // The object starts at 0.9 and the slot asks for 0.5, so the object's alpha tells whether its
    // slot was drawn.
    scene::SetSceneObjectAlpha(Handle(r.slots[k]), 0.9f);
    r.slots[k].alpha = 0.5f;
    r.slots[k].level = thresholds[k - 13];
  }
  Draw(1);
  // Slot 13 has threshold 1, below level 2, and keeps 0.9. Slots 14 and 15, at 2 and 3, take the
  // slot's alpha times the shared factor.
  EXPECT_EQ(scene::GetSceneObjectAlpha(Handle(r.slots[13])), 0.9f) << "threshold below the display level";
  EXPECT_EQ(scene::GetSceneObjectAlpha(Handle(r.slots[14])), 0.5f * draw::GetSharedFactor());
  EXPECT_EQ(scene::GetSceneObjectAlpha(Handle(r.slots[15])), 0.5f * draw::GetSharedFactor());
  // The test created these objects itself, so it also destroys them.
  for (int k = 13; k < 16; ++k) scene::DestroySceneObject(Handle(r.slots[k]));
}

}  // namespace
}  // namespace korvend::player
