/*
 * Checks when and where functions handed to the UI context run: sent from another thread, called
 * on the UI thread itself, deferred to the message loop, or queued around a flush. The fixture
 * gives each of these tests a fresh context, and the tests that run the loop end it from a queued
 * function that calls QuitFromUIThread. One test needs no context and checks the arithmetic of
 * paint times alone.
 */
#include "tests/platform/runtime/ui/sdl_test_context.h"

#include <chrono>
#include <thread>
#include <vector>

namespace vela::ui {
namespace {

using AppContextTest = testing::SdlTest;

TEST_F(AppContextTest, FunctionsFromAnotherThreadRunOnTheUIThreadInOrder) {
  std::vector<int> order;
  // Neither this nor `order` has a lock: they are written only by the queued functions, which
  // should all run on the one UI thread.
  bool all_on_ui_thread = true;
  std::thread sender([&] {
    for (int i = 0; i < 50; ++i) {
      EXPECT_TRUE(context_->CallInUIThread([&, i] {
        all_on_ui_thread = all_on_ui_thread && context_->IsInUIThread();
        order.push_back(i);
        if (i == 49) context_->QuitFromUIThread();
      }));
    }
  });
  EXPECT_EQ(RunLoop(), 0);
  // Joined before the ASSERT, which returns from the test on failure; destroying a thread that is
  // still joinable would terminate the program.
  sender.join();
  ASSERT_EQ(order.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
  EXPECT_TRUE(all_on_ui_thread);
}

TEST_F(AppContextTest, OnTheUIThreadCallRunsAtOnceAndDeferredRunsFromTheLoop) {
  bool direct = false;
  EXPECT_TRUE(context_->CallInUIThread([&] { direct = true; }));
  EXPECT_TRUE(direct);

  bool deferred = false;
  EXPECT_TRUE(context_->CallInUIThreadDeferred([&] {
    deferred = true;
    context_->QuitFromUIThread();
  }));
  EXPECT_FALSE(deferred);
  EXPECT_EQ(RunLoop(), 0);
  EXPECT_TRUE(deferred);
}

TEST_F(AppContextTest, FinalFlushRunsWhatIsQueuedThenRefusesMore) {
  int ran = 0;
  context_->CallInUIThreadDeferred([&] {
    ++ran;
    // Queued by a queued function: the final flush still runs it.
    context_->CallInUIThreadDeferred([&] { ++ran; });
  });
  // True makes this the final flush: it goes on until the queue is empty, so the nested function
  // counts too (1 + 1 = 2).
  context_->ExecutePendingFunctionsFromUIThread(true);
  EXPECT_EQ(ran, 2);

  EXPECT_FALSE(context_->CallInUIThread([&] { ++ran; }));
  EXPECT_FALSE(context_->CallInUIThreadDeferred([&] { ++ran; }));
  bool from_other_thread = true;
  // The temporary thread is joined within the statement, so the result is written before it is
  // read.
  std::thread([&] { from_other_thread = context_->CallInUIThread([&] { ++ran; }); }).join();
  EXPECT_FALSE(from_other_thread);
  // Another flush shows that the refused functions were not queued after all.
  context_->ExecutePendingFunctionsFromUIThread(false);
  EXPECT_EQ(ran, 2);
}

// A paint that takes part of the interval does not push the next check back;
// one that overran it is followed by a check at once, and the cadence starts
// again from there rather than catching up with a burst.
TEST(PaintScheduleTest, NextCheckKeepsTheCadenceAndRestartsWhenBehind) {
  using Clock = std::chrono::steady_clock;
  using std::chrono::milliseconds;
  const Clock::time_point due = Clock::time_point() + std::chrono::hours(1);
  struct Case {
    const char* what;
    Clock::duration paint_took;
    Clock::time_point expected;
  };
  const Case cases[] = {
      {"a quick paint", milliseconds(1), due + kPaintInterval},
      {"a paint of most of the interval", milliseconds(15), due + kPaintInterval},
      {"a paint of exactly the interval", kPaintInterval, due + kPaintInterval},
      {"a paint of three intervals", 3 * kPaintInterval, due + 3 * kPaintInterval},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The time is passed in, so nothing sleeps. A paint of three intervals ends after due + one
    // interval, so the next check falls at its end.
    EXPECT_EQ(NextPaintTime(due, due + c.paint_took), c.expected);
  }
}

TEST_F(AppContextTest, NonFinalFlushLeavesFunctionsQueuedMeanwhileForTheNextTurn) {
  int ran = 0;
  context_->CallInUIThreadDeferred([&] {
    ++ran;
    context_->CallInUIThreadDeferred([&] { ++ran; });
  });
  // A flush that is not final takes only what was queued when it began, so a function that queues
  // itself again cannot hold up the loop.
  context_->ExecutePendingFunctionsFromUIThread(false);
  EXPECT_EQ(ran, 1);
  context_->ExecutePendingFunctionsFromUIThread(false);
  EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace vela::ui
