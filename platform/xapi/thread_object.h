#pragma once
// The kernel object behind a guest thread. Every host thread that calls into
// the console layer has one: CreateThread makes it for the threads it starts;
// any other thread (the title's main thread, host threads) gets one the first
// time it asks, and that one ends when its host thread does.

#include "platform/xapi/waitable_object.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace korvend::xapi {

class Mutant;

// What GetCurrentThread returns: every call that takes a thread handle reads
// it as the calling thread.
constexpr uint32_t kCurrentThreadHandle = 0xFFFFFFFE;
// The exit code of a thread that has not ended.
constexpr uint32_t kStillActive = 259;

class ThreadObject final : public WaitableObject {
 public:
  ThreadObject();

  // Never 0 and never reused.
  uint32_t id() const { return id_; }

  // A thread is signalled once it has ended; waiting takes nothing from it.
  bool IsSignalledFor(const ThreadObject& /*waiter*/) const override { return ended; }
  bool Acquire(ThreadObject& /*waiter*/) override { return false; }

  // Guarded by WaitLock().
  uint32_t suspend_count = 0;
  bool ended = false;
  uint32_t exit_code = kStillActive;
  int32_t priority = 0;
  uint32_t processor = 0;
  std::vector<std::shared_ptr<Mutant>> owned_mutants;

 private:
  const uint32_t id_;
};

ThreadObject& CurrentThread();
std::shared_ptr<ThreadObject> CurrentThreadShared();
// Makes `thread` the calling host thread's object (CreateThread's threads).
void BindCurrentThread(std::shared_ptr<ThreadObject> thread);

// The object of a thread handle or of kCurrentThreadHandle; null otherwise.
std::shared_ptr<ThreadObject> LookupThread(uint32_t handle);

// Blocks while `thread` is suspended; `lock` holds WaitLock().
void WaitWhileSuspended(std::unique_lock<std::mutex>& lock, const ThreadObject& thread);

// Records the exit code, abandons the mutants the thread still owns and wakes
// its waiters. Only the first call for a thread counts.
void FinishThread(ThreadObject& thread, uint32_t exit_code);

}  // namespace korvend::xapi
