#include "platform/runtime/system/xthread.h"

#include <chrono>

namespace vela::system {
namespace {

constexpr uint32_t kWaitSignalled = 0;
constexpr uint32_t kWaitTimeout = 258;

// Longer time-outs wait without limit: a steady-clock deadline that far out
// would overflow.
constexpr uint64_t kLongestTimeoutMs = uint64_t{1} << 40;

}  // namespace

void XObject::Release() {
  if (references_.fetch_sub(1) == 1) delete this;
}

uint32_t XObject::Wait(uint32_t /*wait_reason*/, uint32_t /*processor_mode*/, uint32_t /*alertable*/,
                       const uint64_t* timeout_ms) {
  std::unique_lock guard(lock_);
  auto is_signalled = [this] { return signalled_; };
  if (!timeout_ms || *timeout_ms > kLongestTimeoutMs) {
    signalled_changed_.wait(guard, is_signalled);
    return kWaitSignalled;
  }
  return signalled_changed_.wait_for(guard, std::chrono::milliseconds(*timeout_ms), is_signalled) ? kWaitSignalled
                                                                                                  : kWaitTimeout;
}

void XObject::Signal() {
  {
    std::lock_guard guard(lock_);
    signalled_ = true;
  }
  signalled_changed_.notify_all();
}

XThread::XThread(std::function<void()> entry, uint32_t stack_size)
    : entry_(std::move(entry)), stack_size_(stack_size) {}

XThread::~XThread() {
  if (!thread_.joinable()) return;
  // The thread drops its own reference last when its owner let go first; it
  // cannot join itself.
  if (thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();
  } else {
    thread_.join();
  }
}

uint32_t XThread::Resume(XThread* thread, uint32_t* previous_suspend_count) {
  std::lock_guard guard(thread->lock_);
  uint32_t previous = thread->suspend_count_;
  if (previous > 0 && --thread->suspend_count_ == 0) {
    // The running thread holds a reference of its own until it has signalled,
    // so its owner may release it at any time.
    thread->Retain();
    thread->thread_ = std::thread([thread] { thread->Run(); });
  }
  if (previous_suspend_count) *previous_suspend_count = previous;
  return 0;
}

void XThread::Run() {
  entry_();
  Signal();
  Release();
}

}  // namespace vela::system
