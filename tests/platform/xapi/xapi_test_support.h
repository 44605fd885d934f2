#pragma once
// What the console-call tests share: guest memory with a scratch page for
// out-parameters, handles that close themselves, and bounded waits so that a
// fault fails a test rather than hanging it.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/guest_memory.h"
#include "platform/xapi/close_handle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <thread>

namespace korvend::xapi {

// Long enough for any healthy wait on a loaded machine; only a fault reaches it.
constexpr uint32_t kBoundedWaitMs = 10'000;
constexpr uint32_t kScratchAddress = 0x40000000;

class XapiTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kScratchAddress, 0x1000, "test scratch");
  }
};

// A guest word of the scratch page for an out-parameter; `slot` picks one of
// several.
template <typename T>
GuestPtr<T> Scratch(uint32_t slot = 0) {
  return GuestPtr<T>(kScratchAddress + slot * 16);
}

class OwnedHandle {
 public:
  explicit OwnedHandle(uint32_t handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (handle_) CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  uint32_t get() const { return handle_; }

 private:
  uint32_t handle_;
};

// Runs `work` on a host thread and reports whether it finished within the
// bound; a stuck thread is left behind detached so the test can fail.
inline bool FinishesOnAnotherThread(std::function<void()> work) {
  std::packaged_task<void()> task(std::move(work));
  std::future<void> done = task.get_future();
  std::thread(std::move(task)).detach();
  return done.wait_for(std::chrono::milliseconds(kBoundedWaitMs)) == std::future_status::ready;
}

// Polls `condition` until it holds or the bound passes.
inline bool Eventually(const std::function<bool()>& condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundedWaitMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace korvend::xapi
