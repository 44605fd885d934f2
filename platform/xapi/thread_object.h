#pragma once
// The kernel object behind a guest thread. Every host thread that calls into
// the console layer has one: CreateThread makes it for the threads it starts;
// any other thread (the title's main thread, host threads) gets one the first
// time it asks, and that one ends when its host thread does.

#include "platform/xapi/waitable_object.h"

#include <atomic>
#include <condition_variable>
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
  static constexpr kernel::ObjectType kType = kernel::ObjectType::kThread;

  // `suspend_count` above 0 for a thread created suspended.
  explicit ThreadObject(uint32_t suspend_count = 0);

  // Never 0 and never reused.
  uint32_t id() const { return id_; }

  // A thread is signalled once it has ended; waiting takes nothing from it.
  TakeResult TryTake(ThreadObject& self) override;
  bool IsSignalledFor(const ThreadObject& self) const override;
  void GiveBackLocked(ThreadObject& /*self*/, TakeResult /*taken*/) override {}

  // Both return the count before the call. A thread that suspends itself
  // blocks until another resumes it; another thread blocked in a wait is
  // stopped at once, to go on only once resumed.
  uint32_t Suspend(bool is_caller);
  uint32_t Resume();
  // Blocks the calling thread, which is this one, while it is suspended.
  void WaitWhileSuspended();

  // The wait the thread is blocked in, so that a suspension can stop it.
  void BeginWait(Waiter& waiter);
  void EndWait();

  // Only the thread itself touches its list: the mutants it took since it
  // last pruned the list, a superset of those it owns, so that its end can
  // abandon them.
  void RememberMutant(Mutant& mutant);
  // Records the exit code, abandons the mutants the thread still owns and
  // wakes its waiters. Called on the thread itself; only the first call
  // counts.
  void Finish(uint32_t exit_code);

  std::atomic<uint32_t> exit_code{kStillActive};
  std::atomic<int32_t> priority{0};
  std::atomic<uint32_t> processor{0};

 private:
  static constexpr uint64_t kEnded = 2;
  static constexpr size_t kRememberedBeforePruning = 16;

  const uint32_t id_;
  std::vector<std::shared_ptr<Mutant>> remembered_mutants_;

  std::mutex control_lock_;  // guards the two below
  std::condition_variable resumed_;
  uint32_t suspend_count_;
  Waiter* current_wait_ = nullptr;
};

ThreadObject& CurrentThread();
std::shared_ptr<ThreadObject> CurrentThreadShared();
// Makes `thread` the calling host thread's object (CreateThread's threads).
void BindCurrentThread(std::shared_ptr<ThreadObject> thread);

// The object of a thread handle or of kCurrentThreadHandle; null otherwise.
std::shared_ptr<ThreadObject> LookupThread(uint32_t handle);

void FinishThread(ThreadObject& thread, uint32_t exit_code);

}  // namespace korvend::xapi
