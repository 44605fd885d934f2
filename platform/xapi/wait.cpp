#include "platform/xapi/wait.h"

#include "platform/xapi/call_failure.h"
#include "platform/xapi/thread_object.h"
#include "platform/xapi/waitable_object.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <span>

namespace korvend::xapi {
namespace {

// The objects of one wait, kept alive by the caller.
using WaitList = std::span<WaitableObject* const>;

uint32_t ResultOf(uint32_t index, bool abandoned) { return (abandoned ? kWaitAbandoned0 : kWaitObject0) + index; }

// The lowest-index object that is signalled now, taken.
std::optional<uint32_t> TakeAnyNow(WaitList objects, ThreadObject& self) {
  for (uint32_t i = 0; i < objects.size(); ++i) {
    TakeResult taken = objects[i]->TryTake(self);
    if (taken != TakeResult::kNotSignalled) return ResultOf(i, taken == TakeResult::kTakenAbandoned);
  }
  return std::nullopt;
}

// Holds every object's lock, in address order so that two waits for all
// cannot each hold what the other needs.
class AllLocked {
 public:
  explicit AllLocked(WaitList objects) : count_(objects.size()) {
    std::copy(objects.begin(), objects.end(), order_.begin());
    std::sort(order_.begin(), order_.begin() + count_, std::less<>());
    for (size_t i = 0; i < count_; ++i) order_[i]->lock().lock();
  }
  ~AllLocked() {
    for (size_t i = count_; i-- > 0;) order_[i]->lock().unlock();
  }
  AllLocked(const AllLocked&) = delete;
  AllLocked& operator=(const AllLocked&) = delete;

 private:
  std::array<WaitableObject*, kMaximumWaitObjects> order_;
  size_t count_;
};

// Takes every object or none. With all locks held no signal can hand an
// object away; only a lock-free take can still get in between the look and
// the take, and then everything taken so far is given back. `waiter`, when
// given, must still be waiting for the takes to stand.
std::optional<uint32_t> TakeAll(WaitList objects, ThreadObject& self, Waiter* waiter) {
  AllLocked locked(objects);
  for (WaitableObject* object : objects) {
    if (!object->IsSignalledFor(self)) return std::nullopt;
  }
  std::array<TakeResult, kMaximumWaitObjects> taken{};
  std::optional<uint32_t> first_abandoned;
  size_t count = 0;
  for (; count < objects.size(); ++count) {
    taken[count] = objects[count]->TryTake(self);
    if (taken[count] == TakeResult::kNotSignalled) break;
    if (taken[count] == TakeResult::kTakenAbandoned && !first_abandoned) first_abandoned = count;
  }
  uint32_t index = first_abandoned.value_or(0);
  bool kept = count == objects.size() && (!waiter || waiter->Settle(index, first_abandoned.has_value()));
  if (kept) return ResultOf(index, first_abandoned.has_value());
  while (count-- > 0) objects[count]->GiveBackLocked(self, taken[count]);
  return std::nullopt;
}

// After joining the queues: an object signalled before that has handed
// nothing to this wait, so look once more.
void TakeAnyRegistered(WaitList objects, ThreadObject& self, Waiter& waiter) {
  for (uint32_t i = 0; i < objects.size(); ++i) {
    if (Waiter::StatusOf(waiter.word()) != Waiter::Status::kWaiting) return;
    TakeResult taken = objects[i]->TryTake(self);
    if (taken == TakeResult::kNotSignalled) continue;
    if (!waiter.Settle(i, taken == TakeResult::kTakenAbandoned)) {
      // A signal got here first with another object: this one goes back.
      std::lock_guard guard(objects[i]->lock());
      objects[i]->GiveBackLocked(self, taken);
    }
    return;
  }
}

// Joins every object's queue and sleeps until the wait is satisfied, times
// out or is stopped by a suspension (then nullopt: start again once resumed).
std::optional<uint32_t> Block(WaitList objects, bool wait_all, ThreadObject& self, Deadline deadline) {
  Waiter waiter(self, wait_all);
  std::array<WaitBlock, kMaximumWaitObjects> blocks;
  self.BeginWait(waiter);
  for (uint32_t i = 0; i < objects.size(); ++i) {
    blocks[i].waiter = &waiter;
    blocks[i].index = i;
    objects[i]->Register(blocks[i]);
  }
  if (!wait_all) TakeAnyRegistered(objects, self, waiter);
  for (;;) {
    uint32_t seen = waiter.word();
    if (Waiter::StatusOf(seen) != Waiter::Status::kWaiting) break;
    if (Waiter::IsPoked(seen)) {
      waiter.ClearPoke();
      TakeAll(objects, self, &waiter);
    } else if (!waiter.Sleep(seen, deadline)) {
      waiter.TimeOut();
    }
  }
  // Leaving every queue also waits out any signal still touching the waiter.
  self.EndWait();
  for (uint32_t i = 0; i < objects.size(); ++i) objects[i]->Unregister(blocks[i]);

  uint32_t word = waiter.word();
  switch (Waiter::StatusOf(word)) {
    case Waiter::Status::kSatisfied:
      if (!wait_all) objects[Waiter::IndexOf(word)]->Adopt(self);
      return ResultOf(Waiter::IndexOf(word), Waiter::IsAbandoned(word));
    case Waiter::Status::kTimedOut:
      return kWaitTimeout;
    case Waiter::Status::kWaiting:
    case Waiter::Status::kInterrupted:
      break;
  }
  return std::nullopt;
}

uint32_t Wait(WaitList objects, bool wait_all, uint32_t timeout_ms) {
  ThreadObject& self = CurrentThread();
  if (timeout_ms == 0) {
    std::optional<uint32_t> now = wait_all ? TakeAll(objects, self, nullptr) : TakeAnyNow(objects, self);
    return now.value_or(kWaitTimeout);
  }
  Deadline deadline;
  if (timeout_ms != kInfinite) deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    self.WaitWhileSuspended();
    std::optional<uint32_t> now = wait_all ? TakeAll(objects, self, nullptr) : TakeAnyNow(objects, self);
    if (now) return *now;
    if (deadline && std::chrono::steady_clock::now() >= *deadline) return kWaitTimeout;
    if (std::optional<uint32_t> result = Block(objects, wait_all, self, deadline)) return *result;
  }
}

bool NamesAnObjectTwice(WaitList objects) {
  for (size_t i = 0; i < objects.size(); ++i) {
    for (size_t j = i + 1; j < objects.size(); ++j) {
      if (objects[i] == objects[j]) return true;
    }
  }
  return false;
}

}  // namespace

uint32_t WaitForSingleObject(uint32_t handle, uint32_t timeout_ms) {
  // Borrowed: nothing else is looked up on this thread until the wait ends.
  WaitableObject* object = BorrowWaitable(handle);
  if (!object) return FailWith(kErrorInvalidHandle, kWaitFailed);
  return Wait(WaitList(&object, 1), false, timeout_ms);
}

uint32_t WaitForMultipleObjects(uint32_t count, GuestPtr<be_u32> handles, uint32_t wait_all, uint32_t timeout_ms) {
  if (count == 0 || count > kMaximumWaitObjects || !handles) return FailWith(kErrorInvalidParameter, kWaitFailed);
  std::array<std::shared_ptr<WaitableObject>, kMaximumWaitObjects> owners;
  std::array<WaitableObject*, kMaximumWaitObjects> objects{};
  for (uint32_t i = 0; i < count; ++i) {
    owners[i] = LookupWaitable(handles[i]);
    if (!owners[i]) return FailWith(kErrorInvalidHandle, kWaitFailed);
    objects[i] = owners[i].get();
  }
  WaitList list(objects.data(), count);
  if (wait_all && NamesAnObjectTwice(list)) return FailWith(kErrorInvalidParameter, kWaitFailed);
  return Wait(list, wait_all != 0, timeout_ms);
}

}  // namespace korvend::xapi
