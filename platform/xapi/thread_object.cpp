#include "platform/xapi/thread_object.h"

#include "platform/xapi/mutant.h"

#include <atomic>
#include <utility>

namespace korvend::xapi {
namespace {

std::atomic<uint32_t> g_next_thread_id{1};

// Holds the calling host thread's object and ends it with the host thread, so
// that a thread CreateThread did not start still signals its waiters and
// abandons its mutants.
struct CurrentThreadBinding {
  std::shared_ptr<ThreadObject> thread;
  ~CurrentThreadBinding() {
    if (thread) FinishThread(*thread, 0);
  }
};

thread_local CurrentThreadBinding t_current;

}  // namespace

ThreadObject::ThreadObject() : id_(g_next_thread_id.fetch_add(1)) {}

ThreadObject& CurrentThread() {
  if (!t_current.thread) t_current.thread = std::make_shared<ThreadObject>();
  return *t_current.thread;
}

std::shared_ptr<ThreadObject> CurrentThreadShared() {
  CurrentThread();
  return t_current.thread;
}

void BindCurrentThread(std::shared_ptr<ThreadObject> thread) { t_current.thread = std::move(thread); }

std::shared_ptr<ThreadObject> LookupThread(uint32_t handle) {
  if (handle == kCurrentThreadHandle) return CurrentThreadShared();
  return kernel::LookupHandleAs<ThreadObject>(handle);
}

void WaitWhileSuspended(std::unique_lock<std::mutex>& lock, const ThreadObject& thread) {
  WaitChanged().wait(lock, [&thread] { return thread.suspend_count == 0; });
}

void FinishThread(ThreadObject& thread, uint32_t exit_code) {
  std::vector<std::shared_ptr<Mutant>> abandoned;  // released outside the lock
  {
    std::lock_guard guard(WaitLock());
    if (thread.ended) return;
    thread.ended = true;
    thread.exit_code = exit_code;
    for (const std::shared_ptr<Mutant>& mutant : thread.owned_mutants) mutant->Abandon();
    abandoned.swap(thread.owned_mutants);
  }
  NotifyWaiters();
}

}  // namespace korvend::xapi
