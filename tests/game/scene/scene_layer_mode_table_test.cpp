/*
 * Checks the lookup that turns a layer mode id and a slot number into the guest address of a
 * handler, and the table behind it. Known rows are compared with the addresses of their functions,
 * ids and slots outside the table must answer 0, and a walk over the rows checks the ids
 * themselves.
 */
#include "game/scene/scene_layer_mode_table.h"

#include "game/scene/image_constants_scene_layer.h"
#include "game/scene/layer_object_handlers.h"
#include "game/scene/layer_timelines.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <set>

namespace korvend::scene {
namespace {

class SceneLayerModeTableTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
};

TEST_F(SceneLayerModeTableTest, AnswersTheHandlerWordOfEachSlot) {
  EXPECT_EQ(GetSceneLayerModeHandler(1, kModeStartSlot), GuestAddressOf<&StartLayerObjectWithBank>());
  EXPECT_EQ(GetSceneLayerModeHandler(1, kModeUpdateSlot), GuestAddressOf<&UpdateLayerObject>());
  EXPECT_EQ(GetSceneLayerModeHandler(1, kModeDrawSlot), GuestAddressOf<&DrawLayerObject>());
  // Compared with a literal guest address, unlike the slots above; the event slot below is empty
  // and answers 0, just as an absent mode does.
  EXPECT_EQ(GetSceneLayerModeHandler(1, kModeExitSlot), 0x82189CB0u);
  EXPECT_EQ(GetSceneLayerModeHandler(1, kModeEventSlot), 0u);
  EXPECT_EQ(GetSceneLayerModeHandler(8, kModeDrawSlot), GuestAddressOf<&DrawLayerTimedSprite>());
}

TEST_F(SceneLayerModeTableTest, AbsentModesAndSlotsAnswerZero) {
  // Mode 0 is the id of the closing row, so it must count as absent although a row carries it.
  for (int32_t mode : {0, -1, 60, 1000}) {
    for (int32_t slot = kModeStartSlot; slot < kModeHandlerSlots; ++slot) {
      EXPECT_EQ(GetSceneLayerModeHandler(mode, slot), 0u) << mode << "/" << slot;
    }
  }
  EXPECT_EQ(GetSceneLayerModeHandler(1, -1), 0u);
  EXPECT_EQ(GetSceneLayerModeHandler(1, kModeHandlerSlots), 0u) << "the next entry's mode id is no handler";
}

TEST_F(SceneLayerModeTableTest, EveryModeIsUniqueWithinTheWindowedRangeAndStartsSomething) {
  std::set<uint32_t> ids;
  const auto& table = *SceneLayerModeTable;
  // Stops before the last row, which ends the table with id 0 and is checked after the loop.
  for (size_t row = 0; row + 1 < table.size(); ++row) {
    const uint32_t id = table[row].mode_id;
    EXPECT_TRUE(id >= 1u && id < 60u) << id;
    EXPECT_TRUE(ids.insert(id).second) << "mode " << id << " twice";
    EXPECT_NE(uint32_t{table[row].handlers[kModeStartSlot]}, 0u) << id;
  }
  EXPECT_EQ(table.back().mode_id, 0u);
}

}  // namespace
}  // namespace korvend::scene
