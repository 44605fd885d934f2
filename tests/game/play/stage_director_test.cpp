// What the playback mode asks of the player records and the stage director:
// the joining test and the director's start, lifetime and wind-down.

#include "game/player/player_join.h"
#include "game/player/player_records.h"
#include "game/play/stage_director.h"

#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::play {
namespace {

TEST(PlayerJoinTest, AJoinedRecordHasAStateWithoutTheNotJoinedBit) {
  LoadTitleImage();
  struct Case {
    uint32_t first;
    uint32_t second;
    uint32_t expected;
  };
  // A record counts as joined when its state is nonzero and bit 0x40 is clear. The pair 0x41, 0x48
  // gives 0 because both carry that bit beside others, while 0x41, 2 gives 1 through the second
  // record alone.
  const Case cases[] = {
      {0, 0, 0}, {1, 0, 1}, {0, 8, 1}, {0x40, 0, 0}, {0x41, 0x48, 0}, {0x41, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.first << " " << c.second);
    player::PlayerRecordAt(0)->play_state = c.first;
    player::PlayerRecordAt(1)->play_state = c.second;
    EXPECT_EQ(player::AnyPlayerJoined(), c.expected);
  }
  // The records outlive this test, so a state left here would still read as a joined player to
  // later code in the process.
  player::PlayerRecordAt(0)->play_state = 0;
  player::PlayerRecordAt(1)->play_state = 0;
}

class StageDirectorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  }
  void TearDown() override { tasks::DestroyAllTasks(); }

  // Task passes until the director has gone; how many it took.
  static int32_t PassesUntilGone(int32_t limit) {
    int32_t passes = 0;
    // The limit keeps a director that never ends from hanging the test; the count then comes back
    // equal to the limit.
    while (tasks::IsTaskAlive(kStageDirectorTaskId) && passes < limit) {
      tasks::RunTaskPass();
      ++passes;
    }
    return passes;
  }
  static StageDirectorWork& Work() {
    return *GuestRecord<StageDirectorWork>(tasks::FindTaskWorkArea(kStageDirectorTaskId));
  }

  GuestThreadContext thread_;
};

TEST_F(StageDirectorTest, StartFindsTheRunningDirectorAndStandsForItsFrames) {
  StartStageDirector(3);
  tasks::TaskPtr first = tasks::FindTaskById(kStageDirectorTaskId);
  StartStageDirector(5);
  // The unchanged task pointer shows that the second start made no new director; the stage in its
  // work area went from 3 to 5.
  EXPECT_EQ(tasks::FindTaskById(kStageDirectorTaskId), first);
  EXPECT_EQ(Work().stage, 5);
  // The limit lies five passes above the expected count, so a director that lives too long returns
  // a larger number and fails the check.
  EXPECT_EQ(PassesUntilGone(kStageDirectorStandInFrames + 5), kStageDirectorStandInFrames);
}

TEST_F(StageDirectorTest, EndWindsTheStageDownOverTheGivenFrames) {
  EndStageDirector(4);  // nothing to wind down
  EXPECT_FALSE(tasks::IsTaskAlive(kStageDirectorTaskId));

  StartStageDirector(0);
  tasks::RunTaskPass();
  EndStageDirector(4);
  EXPECT_EQ(Work().winding_down, 1);
  EXPECT_EQ(Work().wind_down_count, 0);
  // The pass run before the end request does not count: the wind-down starts from 0 and takes 4
  // passes of its own.
  EXPECT_EQ(PassesUntilGone(kStageDirectorStandInFrames), 4);
}

}  // namespace
}  // namespace korvend::play
