// Blocked waits and the signals that end them: a signal releases as many
// waits as it can satisfy and no more, and what it hands over is taken once.

#include "platform/xapi/event.h"
#include "platform/xapi/mutant.h"
#include "platform/xapi/semaphore.h"
#include "platform/xapi/wait.h"
#include "tests/platform/xapi/xapi_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

namespace korvend::xapi {
namespace {

using WaitWakeupTest = XapiTest;

// Ends its mutant's ownership by ending its thread when told to.
class EndingOwner {
 public:
  // Returns only once the new thread has finished its wait for the mutant, so a caller can let
  // others block on it straight away. The thread then parks on the second latch, because its end
  // would abandon the mutant.
  explicit EndingOwner(uint32_t mutant)
      : thread_([this, mutant] {
          WaitForSingleObject(mutant, 0);
          owns_.count_down();
          end_.wait();
        }) {
    owns_.wait();
  }
  ~EndingOwner() { End(); }
  // Can be called again, as the destructor does after an explicit call: once joined, the thread is
  // no longer joinable and the latch is not counted below zero. After the join the owner has
  // ended, so the abandonment has taken place.
  void End() {
    if (!thread_.joinable()) return;
    end_.count_down();
    thread_.join();
  }

 private:
  // Both latches are declared before the thread, so they are constructed before it starts and
  // destroyed after it.
  std::latch owns_{1};
  std::latch end_{1};
  std::thread thread_;
};

TEST_F(WaitWakeupTest, SignalReleasesAsManyBlockedWaitsAsItSatisfies) {
  constexpr int kWaiters = 3;
  struct Case {
    const char* what;
    std::function<uint32_t()> make;
    std::function<void(uint32_t)> signal;
    int released;
    uint32_t result;
  };
  std::unique_ptr<EndingOwner> owner;
  // Both functions of a case run on the test's own thread. That matters for the mutant created
  // with an initial owner, since only the owning thread can release it.
  const Case cases[] = {
      {"auto-reset event", [] { return CreateEventA(0, 0, 0, 0); }, [](uint32_t h) { SetEvent(h); }, 1, kWaitObject0},
      {"manual-reset event", [] { return CreateEventA(0, 1, 0, 0); }, [](uint32_t h) { SetEvent(h); }, 3, kWaitObject0},
      {"semaphore released by 2", [] { return CreateSemaphoreA(0, 0, 10, 0); },
       [](uint32_t h) { ReleaseSemaphore(h, 2, GuestPtr<be_i32>()); }, 2, kWaitObject0},
      {"mutant released by its owner", [] { return CreateMutexA(0, 1, 0); }, [](uint32_t h) { ReleaseMutex(h); }, 1,
       kWaitObject0},
      {"mutant abandoned by its owner",
       [&owner] {
         uint32_t mutant = CreateMutexA(0, 0, 0);
         owner = std::make_unique<EndingOwner>(mutant);
         return mutant;
       },
       [&owner](uint32_t) { owner->End(); }, 1, kWaitAbandoned0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OwnedHandle object(c.make());
    // Lets the waiters that the signal does not reach leave early through index 1; they return
    // without being counted as released.
    OwnedHandle quit(CreateEventA(0, 1, 0, 0));
    std::atomic<int> released{0};
    std::atomic<int> wrong_results{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < kWaiters; ++i) {
      waiters.emplace_back([&, i] {
        // Each waiter has its own 16-byte array, so the threads do not overwrite each other's
        // handles.
        GuestPtr<be_u32> handles(kScratchAddress + 0x600 + i * 0x10);
        handles[0] = object.get();
        handles[1] = quit.get();
        uint32_t result = WaitForMultipleObjects(2, handles, 0, kBoundedWaitMs);
        if (result == kWaitObject0 + 1) return;
        if (result != c.result) ++wrong_results;
        ++released;
        // Keeps what it took (a mutant stays owned) until the count is read.
        WaitForSingleObject(quit.get(), kBoundedWaitMs);
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // lets them block; the counts hold either way
    c.signal(object.get());
    EXPECT_TRUE(Eventually([&] { return released == c.released; }));
    // Reaching the expected count is not enough: this pause gives a surplus waiter time to show up
    // before the count is compared again.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(released, c.released) << "a signal released more waits than it could satisfy";
    EXPECT_EQ(wrong_results, 0);
    // From here the counters are no longer read. A waiter that ends while holding a mutant
    // abandons it, and another may then take it instead of seeing the quit event.
    SetEvent(quit.get());
    for (std::thread& waiter : waiters) waiter.join();
    owner.reset();
  }
}

TEST_F(WaitWakeupTest, BlockedWaitForAnyTakesOneSignalAndLeavesTheOther) {
  OwnedHandle first(CreateEventA(0, 0, 0, 0));
  OwnedHandle second(CreateEventA(0, 0, 0, 0));
  GuestPtr<be_u32> handles(kScratchAddress + 0x700);
  handles[0] = first.get();
  handles[1] = second.get();
  uint32_t result = kWaitFailed;
  std::thread waiter([&] { result = WaitForMultipleObjects(2, handles, 0, kBoundedWaitMs); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  SetEvent(second.get());
  SetEvent(first.get());
  waiter.join();

  ASSERT_TRUE(result == kWaitObject0 || result == kWaitObject0 + 1) << result;
  // Either event may win, depending on when the waiter runs relative to the two signals. The
  // checks therefore follow the result: the event not taken must still be signalled, and the one
  // taken must not be.
  uint32_t other = result == kWaitObject0 ? second.get() : first.get();
  uint32_t taken = result == kWaitObject0 ? first.get() : second.get();
  EXPECT_EQ(WaitForSingleObject(other, 0), kWaitObject0) << "the signal the wait did not take was lost";
  EXPECT_EQ(WaitForSingleObject(taken, 0), kWaitTimeout) << "the signal the wait took is still there";
}

}  // namespace
}  // namespace korvend::xapi
