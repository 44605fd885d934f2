/*
 * Runs the layer timeline updates at chosen frames and reads back what they leave behind: which
 * items show and with what values, and the slot bank's switch and selected slot. The frame has to
 * be set before an update, because the update reads it from the layer. The closing tests cover
 * where that frame number comes from when the layer is inactive and how a float time becomes an
 * integer.
 */
#include "game/scene/layer_timelines.h"

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/scene/image_constants_scene_draw.h"
#include "game/scene/scene_draw_conversions.h"
#include "tests/game/scene/scene_layer_fixture.h"

#include <cmath>
#include <limits>

namespace korvend::scene::test {
namespace {

class LayerTimelinesTest : public SceneLayerFixture {};

TEST_F(LayerTimelinesTest, TimelineOneSwitchesGroupsAndBankAtItsFrames) {
  struct Case {
    float time;
    bool first_group;
    int32_t slot;
  };
  // The item groups swap at 1301. Slot 1 is selected from 1651 up to 1801, so 1800.5 still gives 1
  // and 1801 goes back to 0.
  const Case cases[] = {{1300.9f, true, 0}, {1301.0f, false, 0}, {1650.0f, false, 0}, {1651.0f, false, 1},
                        {1800.5f, false, 1}, {1801.0f, false, 0}, {-1.0f, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    SetFrame(c.time);
    // Clears what the previous case wrote, so an item the update leaves alone reads as hidden.
    for (int32_t k = 0; k < 10; ++k) Item(k) = {};
    UpdateLayerTimelineA(work_);
    EXPECT_EQ(Shown(5), c.first_group);
    EXPECT_EQ(Shown(6), c.first_group);
    EXPECT_EQ(Shown(8), c.first_group);
    EXPECT_EQ(Shown(4), !c.first_group);
    EXPECT_EQ(Shown(7), !c.first_group);
    EXPECT_FALSE(Shown(9));
    if (c.first_group) {
      EXPECT_EQ(Item(5).value, 2u);
      EXPECT_EQ(Item(6).value, 1u);
      EXPECT_EQ(Item(8).value, 0u);
    } else {
      EXPECT_EQ(Item(4).value, 1u);
      EXPECT_EQ(Item(7).value, 0u);
    }
    EXPECT_EQ(SlotBank().soft_shadow_enabled, c.first_group ? 0 : 1);
    EXPECT_EQ(SlotBank().selected_slot, c.slot);
  }
}

TEST_F(LayerTimelinesTest, TimelineOneFormBUsesItsOwnGroups) {
  SetFrame(100.0f);
  UpdateLayerTimelineB(work_);
  for (int32_t k : {6, 7, 9}) EXPECT_TRUE(Shown(k)) << k;
  for (int32_t k : {4, 5, 8}) EXPECT_FALSE(Shown(k)) << k;
  SetFrame(2000.0f);
  UpdateLayerTimelineB(work_);
  for (int32_t k : {5, 8}) EXPECT_TRUE(Shown(k)) << k;
  for (int32_t k : {6, 7, 9}) EXPECT_FALSE(Shown(k)) << k;
}

TEST_F(LayerTimelinesTest, TimelineOneAdvancesTheBufferObjectAndZeroesGamePointA) {
  stage::AttachSceneLayerBuffer(work_, 4);
  CreateSceneObjectFromData(Handle(), 0x20004, 3.0f);
  const float time = Handle()->get()->time;
  // The point starts nonzero so that the zeros checked below must come from the update.
  flow::gGameState->point_a = {be_f32{1.0f}, be_f32{2.0f}, be_f32{3.0f}};
  UpdateLayerTimelineA(work_);
  EXPECT_NE(float{Handle()->get()->time}, time);
  for (const be_f32& axis : flow::gGameState->point_a) EXPECT_EQ(float{axis}, 0.0f);
}

TEST_F(LayerTimelinesTest, BankTimelineSelectsBySlotRangesAndOtherwiseTurnsOff) {
  struct Case {
    float time;
    uint8_t enabled;
    // -1 means the slot is not checked, as the bank is expected to be off.
    int32_t slot;
  };
  const Case cases[] = {{1010.0f, 0, -1}, {1011.0f, 1, 0}, {1300.0f, 1, 0}, {1301.0f, 1, 1}, {1460.0f, 1, 1},
                        {1461.0f, 1, 2}, {1730.0f, 1, 2}, {1731.0f, 1, 0}, {3000.0f, 1, 0}, {3001.0f, 0, -1},
                        {std::numeric_limits<float>::quiet_NaN(), 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    ResetSlotBank();
    // Slot 2 is selected beforehand, so the cases expecting 0 or 1 show the update's own choice.
    score::SelectSlotBankSlot(2);
    SetFrame(c.time);
    UpdateLayerBankTimeline(work_);
    EXPECT_EQ(SlotBank().soft_shadow_enabled, c.enabled);
    if (c.slot >= 0) {
      EXPECT_EQ(SlotBank().selected_slot, c.slot);
    }
  }
}

TEST_F(LayerTimelinesTest, InactiveLayerRunsOnTheNoLayerTime) {
  work_->flags = 0;
  SetFrame(1400.0f);
  // With the layer's flags cleared the 1400 set above is ignored and the frame comes from this
  // constant. The expectations are worked out from it, so they hold on either side of 1301.
  const int32_t frame = TruncateToInt32(float{*kMirrorFactor});
  EXPECT_EQ(GetSceneLayerFrame(), frame);
  UpdateLayerTimelineA(work_);
  EXPECT_EQ(Shown(5), frame <= 1300) << "frame " << frame;
  EXPECT_EQ(Shown(4), frame > 1300) << "frame " << frame;
}

TEST_F(LayerTimelinesTest, LayerFrameTruncatesAndSaturates) {
  const struct {
    float time;
    int32_t frame;
  } cases[] = {{620.9f, 620},
               {-0.5f, 0},
               {-1.5f, -1},
               {3.0e9f, std::numeric_limits<int32_t>::max()},
               {-3.0e9f, std::numeric_limits<int32_t>::min()},
               {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<int32_t>::min()}};
  for (const auto& c : cases) {
    SetFrame(c.time);
    EXPECT_EQ(GetSceneLayerFrame(), c.frame) << c.time;
  }
}

}  // namespace
}  // namespace korvend::scene::test
