/*
 * Keeps one object per host thread, found through two thread-local variables, and runs its suspend
 * count, its list of mutants and its end. Suspension and waiting meet under control_lock_: a wait
 * announces itself through BeginWait so that Suspend can interrupt it, and the thread later blocks
 * in WaitWhileSuspended. Finish publishes the exit code and abandons owned mutants before it sets
 * the ended bit and satisfies the queued waits.
 */
#include "platform/xapi/thread_object.h"

#include "platform/xapi/mutant.h"

#include <algorithm>
#include <utility>

namespace korvend::xapi {
namespace {

std::atomic<uint32_t> g_next_thread_id{1};

// The calling thread's object for the hot paths: a plain pointer needs no
// guarded thread-local access. The binding below owns it.
thread_local ThreadObject* t_self = nullptr;

// Holds the calling host thread's object and ends it with the host thread, so
// that a thread CreateThread did not start still signals its waiters and
// abandons its mutants.
struct CurrentThreadBinding {
  std::shared_ptr<ThreadObject> thread;
  ~CurrentThreadBinding() {
    // For a thread that has already ended this changes nothing, since Finish returns early; its
    // recorded exit code survives.
    if (thread) FinishThread(*thread, 0);
    t_self = nullptr;
  }
};

thread_local CurrentThreadBinding t_current;

}  // namespace

ThreadObject::ThreadObject(uint32_t suspend_count)
    : WaitableObject(kType), id_(g_next_thread_id.fetch_add(1)), suspend_count_(suspend_count) {}

TakeResult ThreadObject::TryTake(ThreadObject& self) {
  return IsSignalledFor(self) ? TakeResult::kTaken : TakeResult::kNotSignalled;
}

bool ThreadObject::IsSignalledFor(const ThreadObject& /*self*/) const {
  return (state_.load(std::memory_order_acquire) & kEnded) != 0;
}

uint32_t ThreadObject::Suspend(bool is_caller) {
  std::unique_lock guard(control_lock_);
  uint32_t previous = suspend_count_++;
  if (is_caller) {
    resumed_.wait(guard, [this] { return suspend_count_ == 0; });
  } else if (current_wait_) {
    current_wait_->Interrupt();
  }
  return previous;
}

uint32_t ThreadObject::Resume() {
  uint32_t previous;
  {
    std::lock_guard guard(control_lock_);
    previous = suspend_count_;
    if (previous > 0) --suspend_count_;
  }
  // Only the step from 1 to 0 wakes the thread. From a count of 2, the first call returns 2 and
  // notifies nobody, the second returns 1 and notifies. A count of 0 stays 0.
  if (previous == 1) resumed_.notify_all();
  return previous;
}

void ThreadObject::WaitWhileSuspended() {
  std::unique_lock guard(control_lock_);
  resumed_.wait(guard, [this] { return suspend_count_ == 0; });
}

// The lock leaves no gap: either Suspend finds current_wait_ set and interrupts it, or its raised
// count is seen here.
void ThreadObject::BeginWait(Waiter& waiter) {
  std::lock_guard guard(control_lock_);
  current_wait_ = &waiter;
  if (suspend_count_ > 0) waiter.Interrupt();  // suspended since it last looked
}

void ThreadObject::EndWait() {
  // Waits out a Suspend still using the waiter, which lives on the waiting thread's stack.
  std::lock_guard guard(control_lock_);
  current_wait_ = nullptr;
}

void ThreadObject::RememberMutant(Mutant& mutant) {
  auto known = [&mutant](const std::shared_ptr<Mutant>& entry) { return entry.get() == &mutant; };
  if (std::ranges::any_of(remembered_mutants_, known)) return;
  // Owned mutants are never dropped, so the list can grow past 16 when the thread holds that many.
  if (remembered_mutants_.size() >= kRememberedBeforePruning) {
    std::erase_if(remembered_mutants_,
                  [this](const std::shared_ptr<Mutant>& entry) { return !entry->IsOwnedBy(*this); });
  }
  remembered_mutants_.push_back(mutant.shared_from_this());
}

void ThreadObject::Finish(uint32_t code) {
  if (IsSignalledFor(*this)) return;
  // Stored before kEnded is set, so whoever sees the thread as signalled also reads its final
  // code.
  exit_code.store(code, std::memory_order_release);
  for (const std::shared_ptr<Mutant>& mutant : remembered_mutants_) {
    if (mutant->IsOwnedBy(*this)) mutant->Abandon();
  }
  remembered_mutants_.clear();
  // A wait for any object that registers after this lock is released finds kEnded on its second
  // look; one already queued is claimed below.
  std::lock_guard guard(lock());
  state_.fetch_or(kEnded, std::memory_order_acq_rel);
  ClaimAllWaiters();
  PokeWaitsForAll();
}

ThreadObject& CurrentThread() {
  if (!t_self) BindCurrentThread(std::make_shared<ThreadObject>());
  return *t_self;
}

std::shared_ptr<ThreadObject> CurrentThreadShared() {
  CurrentThread();
  return t_current.thread;
}

void BindCurrentThread(std::shared_ptr<ThreadObject> thread) {
  // Read before the move below empties `thread`.
  t_self = thread.get();
  t_current.thread = std::move(thread);
}

std::shared_ptr<ThreadObject> LookupThread(uint32_t handle) {
  if (handle == kCurrentThreadHandle) return CurrentThreadShared();
  std::shared_ptr<kernel::KernelObject> object = kernel::LookupHandle(handle);
  if (!object || object->type() != ThreadObject::kType) return nullptr;
  return std::static_pointer_cast<ThreadObject>(std::move(object));
}

void FinishThread(ThreadObject& thread, uint32_t exit_code) { thread.Finish(exit_code); }

}  // namespace korvend::xapi
