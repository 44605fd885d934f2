#include "tests/platform/runtime/ui/sdl_test_context.h"

#include <thread>
#include <vector>

namespace vela::ui {
namespace {

using AppContextTest = testing::SdlTest;

TEST_F(AppContextTest, FunctionsFromAnotherThreadRunOnTheUIThreadInOrder) {
  std::vector<int> order;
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
  context_->ExecutePendingFunctionsFromUIThread(true);
  EXPECT_EQ(ran, 2);

  EXPECT_FALSE(context_->CallInUIThread([&] { ++ran; }));
  EXPECT_FALSE(context_->CallInUIThreadDeferred([&] { ++ran; }));
  bool from_other_thread = true;
  std::thread([&] { from_other_thread = context_->CallInUIThread([&] { ++ran; }); }).join();
  EXPECT_FALSE(from_other_thread);
  context_->ExecutePendingFunctionsFromUIThread(false);
  EXPECT_EQ(ran, 2);
}

TEST_F(AppContextTest, NonFinalFlushLeavesFunctionsQueuedMeanwhileForTheNextTurn) {
  int ran = 0;
  context_->CallInUIThreadDeferred([&] {
    ++ran;
    context_->CallInUIThreadDeferred([&] { ++ran; });
  });
  context_->ExecutePendingFunctionsFromUIThread(false);
  EXPECT_EQ(ran, 1);
  context_->ExecutePendingFunctionsFromUIThread(false);
  EXPECT_EQ(ran, 2);
}

}  // namespace
}  // namespace vela::ui
