// What the scene layer's modes ask of the slot bank, task 11 and the player
// words.

#include "game/memory/heap_set.h"
#include "game/player/image_constants_player_words.h"
#include "game/player/player_type_words.h"
#include "game/play/task11_calls.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::play {
namespace {

class ModeServicesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  }
  void TearDown() override { tasks::DestroyAllTasks(); }

  GuestThreadContext thread_;
};

TEST_F(ModeServicesTest, TaskElevenCallsWorkOnItsRecordAndNothingWithoutIt) {
  EXPECT_EQ(GetTask11ParamKey(), -1);
  PushPoolLayout(23);
  SetTask11ActiveFlag(1);  // no task: nothing to touch
  ClearPoolLayoutCalls();

  const tasks::TaskPtr task = tasks::CreateTask(kTask11Id, kTask11WorkSize, 0);
  ASSERT_TRUE(task);
  const uint32_t work = tasks::GetTaskWorkArea(task);
  auto word = [work](uint32_t offset) -> be_u32& { return *GuestRecord<be_u32>(work + offset); };
  word(8) = 5;
  word(24) = 9;
  EXPECT_EQ(GetTask11ParamKey(), 5);
  word(20) = 1;
  EXPECT_EQ(GetTask11ParamKey(), 9);

  word(4) = 0x3;
  SetTask11ActiveFlag(3);
  EXPECT_EQ(word(4), 0x40000003u);
  SetTask11ActiveFlag(2);
  EXPECT_EQ(word(4), 0x3u) << "only bit 0 of the argument counts";

  PushPoolLayout(23);
  PushPoolLayout(27);  // an object is set already
  EXPECT_EQ(word(kTask11ObjectStateOffset), kTask11ObjectSet);
  PopPoolLayout();
  PopPoolLayout();
  EXPECT_EQ(word(kTask11ObjectStateOffset), 0u);
  EXPECT_EQ(GetPoolLayoutCalls().pushes, 1u);
  EXPECT_EQ(GetPoolLayoutCalls().last_preset, 23);
  EXPECT_EQ(GetPoolLayoutCalls().pops, 1u);
}

TEST(PlayerTypeWordsTest, ChoiceNumbersWrapOntoTheTables) {
  LoadTitleImage();
  struct Case {
    int32_t n;
    size_t type_entry;
    size_t variant_word;
  };
  const Case cases[] = {{0, 0, 0}, {4, 1, 4}, {5, 2, 0}, {7, 1, 2}, {-1, 2, 4}, {-4, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(player::GetPlayerTypeWord(c.n), uint32_t{(*player::PlayerTypeTable)[c.type_entry].type_word});
    EXPECT_EQ(player::GetPlayerVariantWord(c.n), uint32_t{(*player::PlayerVariantWords)[c.variant_word]});
  }
  EXPECT_NE(player::GetPlayerTypeWord(0), player::GetPlayerTypeWord(1)) << "the authored table tells entries apart";
}

}  // namespace
}  // namespace korvend::play
