#include "platform/runtime/system/xthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace vela::system {
namespace {

constexpr uint32_t kSignalled = 0;
constexpr auto kPatience = std::chrono::seconds(10);

class Probe final : public XObject {
 public:
  explicit Probe(bool* deleted) : deleted_(deleted) {}
  ~Probe() override { *deleted_ = true; }

 private:
  bool* deleted_;
};

TEST(XObjectTest, LastReleaseDeletes) {
  bool deleted = false;
  auto* probe = new Probe(&deleted);
  probe->Retain();
  probe->Release();
  EXPECT_FALSE(deleted);
  probe->Release();
  EXPECT_TRUE(deleted);
}

TEST(XThreadTest, ResumeStartsTheEntryOnceAndReportsThePreviousCount) {
  std::atomic<int> runs{0};
  auto* thread = new XThread([&] { ++runs; }, 0x10000);
  EXPECT_EQ(thread->stack_size(), 0x10000u);
  uint32_t previous = 99;

  XThread::Resume(thread, &previous);
  EXPECT_EQ(previous, 1u);
  EXPECT_EQ(thread->Wait(0, 0, 0, nullptr), kSignalled);
  XThread::Resume(thread, &previous);
  EXPECT_EQ(previous, 0u);
  EXPECT_EQ(runs.load(), 1);
  thread->Release();
}

TEST(XThreadTest, EveryWaiterWakesWhenTheThreadEnds) {
  std::promise<void> go;
  std::shared_future<void> go_signal = go.get_future().share();
  auto* thread = new XThread([go_signal] { go_signal.wait(); }, 0x10000);
  XThread::Resume(thread, nullptr);

  // A waiter that is never woken gives up long after kPatience, so a lost
  // wake-up fails the test instead of hanging it.
  const uint64_t give_up_ms = 3 * std::chrono::milliseconds(kPatience).count();
  auto wait = [thread, give_up_ms] { return thread->Wait(0, 0, 0, &give_up_ms); };
  std::future<uint32_t> first = std::async(std::launch::async, wait);
  std::future<uint32_t> second = std::async(std::launch::async, wait);
  // Let both waiters block, so that the thread's end has to wake them.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  go.set_value();

  ASSERT_EQ(first.wait_for(kPatience), std::future_status::ready);
  ASSERT_EQ(second.wait_for(kPatience), std::future_status::ready);
  EXPECT_EQ(first.get(), kSignalled);
  EXPECT_EQ(second.get(), kSignalled);
  thread->Release();
}

// Tells when the entry, and so the thread object that owns it, is destroyed.
struct DestructionNotice {
  std::promise<void> destroyed;
  ~DestructionNotice() { destroyed.set_value(); }
};

TEST(XThreadTest, ThreadReleasedByItsOwnerWhileRunningDeletesItselfAtTheEnd) {
  auto notice = std::make_shared<DestructionNotice>();
  std::future<void> destroyed = notice->destroyed.get_future();
  std::promise<void> go;
  std::shared_future<void> go_signal = go.get_future().share();
  auto* thread = new XThread([notice = std::move(notice), go_signal] { go_signal.wait(); }, 0x10000);

  XThread::Resume(thread, nullptr);
  thread->Release();  // the running thread now holds the last reference
  go.set_value();
  EXPECT_EQ(destroyed.wait_for(kPatience), std::future_status::ready);
}

}  // namespace
}  // namespace vela::system
