/*
 * Checks the clock task both ways it is driven: by whole task passes and by direct calls of its
 * init and update handlers. Two probe handlers, one run before the clock and one after it, record
 * the rate they read into globals, which shows when a request becomes visible within a pass. SetUp
 * empties those globals and rebuilds the task manager with the root probe, so no test sees
 * another's readings. The last test moves a fake time source to link the frame timer's catch-up
 * count to the clock's advance.
 */
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvend::tasks {
namespace {

constexpr uint32_t kLaterTaskId = 70;

// What the first and the last handler of each pass read of the clock.
std::vector<float> gSeenByRoot;
std::vector<float> gSeenByLaterTask;
float gRateToRequest = 0.0f;  // 0: the root requests nothing

// Requests before it reads, so its reading also shows that a request does not change the current
// rate at once: in the pass that asks for 0.5 it still records 1.0.
void RootProbe(uint32_t /*work*/) {
  if (gRateToRequest != 0.0f) SetGameClockRate(gRateToRequest);
  gSeenByRoot.push_back(GetGameClockRate());
}
void LaterTaskProbe(uint32_t /*work*/) { gSeenByLaterTask.push_back(GetGameClockRate()); }

constexpr GuestFunctionDef kProbeFunctions[] = {GUEST_FUNCTION(RootProbe), GUEST_FUNCTION(LaterTaskProbe)};

// Must not be 0, because the frame timer reads a tick stamp of 0 as "no tick yet".
int64_t gFakeTime = 0x1000;
int64_t FakeNow() { return gFakeTime; }

class GameClockTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    // Static, so the table and the probes in it outlive this function; the handlers are looked up
    // long after it returns.
    static const GuestFunctionTable table = TitleFunctionsWith(kProbeFunctions);
    InstallGuestFunctionTable(table);
  }
  void SetUp() override {
    gSeenByRoot.clear();
    gSeenByLaterTask.clear();
    gRateToRequest = 0.0f;
    InitTaskManager(GuestAddressOf<&RootProbe>(), 0);
  }
  void TearDown() override {
    DestroyAllTasks();
    SetFrameTimeSource(nullptr);
  }

  GuestThreadContext thread_;
};

TEST_F(GameClockTest, TaskThirtyEightIsAPauseExemptGroupOneTaskWithoutWorkArea) {
  CreateGameClockTask();
  TaskPtr clock = FindTaskById(kGameClockTaskId);
  ASSERT_TRUE(clock);
  EXPECT_EQ(clock->group, 1);
  // No pass has run since the creation, so the init is still pending here.
  EXPECT_EQ(clock->flags, kTaskInUse | kTaskInitPending | kTaskRunsWhilePaused);
  EXPECT_EQ(clock->work_area, 0u);
  EXPECT_EQ(clock->init_handler, GuestAddressOf<&InitGameClock>());
  EXPECT_EQ(clock->update_handler, GuestAddressOf<&UpdateGameClock>());
  EXPECT_EQ(clock->exit_handler, GuestAddressOf<&NullTaskHandler>());
  EXPECT_EQ(clock->draw_handler, GuestAddressOf<&NullTaskHandler>());
}

TEST_F(GameClockTest, ARateRequestTakesEffectAtTheClocksNextUpdate) {
  CreateGameClockTask();
  SetTaskHandlers(CreateTask(kLaterTaskId, 0, 2), 0, GuestAddressOf<&LaterTaskProbe>(), 0, 0);
  SetGameClockRate(3.0f);  // before the clock's init, which resets it

  RunTaskPass();
  // Set only after the first pass: the root runs ahead of the clock's init, which would reset a
  // request made in that pass.
  gRateToRequest = 0.5f;
  RunTaskPass();
  RunTaskPass();

  // The root runs before task 38 and sees the new rate one pass late; a
  // task of a later group sees it in the pass of the request.
  EXPECT_EQ(gSeenByRoot, (std::vector<float>{1.0f, 1.0f, 0.5f}));
  EXPECT_EQ(gSeenByLaterTask, (std::vector<float>{1.0f, 0.5f, 0.5f}));
}

struct AccumulationCase {
  float rate;
  std::vector<float> accumulator;
  std::vector<int32_t> step_units;
};

TEST_F(GameClockTest, EveryUpdateAddsTheRateAndCountsTheWholeUnitsGained) {
  // The units are the change of the accumulator's whole part, cut toward zero. At 1.5 the whole
  // parts are 1, 3, 4, which gives 1, 2, 1; at -0.75 they are 0, -1, -2, which gives 0, -1, -1.
  // The rates are exact in binary, so the floats can be compared for equality.
  const AccumulationCase cases[] = {
      {0.5f, {0.5f, 1.0f, 1.5f, 2.0f}, {0, 1, 0, 1}},
      {1.5f, {1.5f, 3.0f, 4.5f}, {1, 2, 1}},
      {-0.75f, {-0.75f, -1.5f, -2.25f}, {0, -1, -1}},
  };
  for (const AccumulationCase& c : cases) {
    SCOPED_TRACE(c.rate);
    // Has to come before the rate is set, since it resets the rate; it also starts each case from
    // an accumulator of 0.
    InitGameClock(0);
    SetGameClockRate(c.rate);
    for (size_t i = 0; i < c.accumulator.size(); ++i) {
      UpdateGameClock(0);
      EXPECT_EQ(gGameClock->accumulator, c.accumulator[i]) << "step " << i;
      EXPECT_EQ(gGameClock->step_units, c.step_units[i]) << "step " << i;
    }
  }
}

TEST_F(GameClockTest, AFrameWithThreeCatchUpPassesAdvancesTheClockByFourRates) {
  SetFrameTimeSource(&FakeNow);
  InitFrameTimer();
  CreateGameClockTask();
  RunTaskPass();
  float start = gGameClock->accumulator;

  TickFrameTimer();
  // Four periods pass, one of them the frame's own, so three are left to catch up. RunFrameTasks
  // then makes 1 + 3 passes at rate 1.0.
  gFakeTime += 4 * kDefaultFramePeriod;
  TickFrameTimer();
  ASSERT_EQ(GetFrameCatchUpCount(), 3);
  RunFrameTasks();
  EXPECT_EQ(gGameClock->accumulator, start + 4.0f);
}

}  // namespace
}  // namespace korvend::tasks
