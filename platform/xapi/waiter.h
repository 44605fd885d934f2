#pragma once
// One blocking wait of one thread: a word that says how the wait stands, and
// a block per object that links the wait into that object's queue.
//
// The word changes from "waiting" exactly once, by whoever gets there first:
// a signal that hands the waiter an object, the waiter taking one itself, its
// time-out, or a suspension of its thread. So no waiter for any object is
// given two, and an object handed over is never also taken by someone else.
// A wait for all objects is never handed anything: a signal only pokes it, and
// it takes everything itself with every object locked.

#include "platform/xapi/futex.h"

#include <atomic>
#include <cstdint>

namespace korvend::xapi {

class ThreadObject;

class Waiter {
 public:
  enum class Status : uint32_t { kWaiting, kSatisfied, kTimedOut, kInterrupted };

  Waiter(ThreadObject& thread, bool wait_all);

  ThreadObject& thread() const { return thread_; }
  bool wait_all() const { return wait_all_; }

  uint32_t word() const { return word_.load(std::memory_order_acquire); }
  static Status StatusOf(uint32_t word) { return static_cast<Status>(word & kStatusMask); }
  static bool IsPoked(uint32_t word) { return (word & kPoked) != 0; }
  static uint32_t IndexOf(uint32_t word) { return (word >> kIndexShift) & 0xFF; }
  static bool IsAbandoned(uint32_t word) { return (word & kAbandoned) != 0; }

  // Each is false, changing nothing, once the wait is no longer waiting.
  // Satisfied by the waiter itself: nobody needs waking.
  bool Settle(uint32_t index, bool abandoned);
  // Satisfied by another thread, which wakes the waiter.
  bool Claim(uint32_t index, bool abandoned);
  bool TimeOut();
  bool Interrupt();

  // Tells a wait for all that one of its objects became signalled.
  void Poke();
  void ClearPoke() { word_.fetch_and(~kPoked, std::memory_order_acq_rel); }

  // False once the deadline has passed.
  bool Sleep(uint32_t seen, Deadline deadline) const { return SleepWhileEqual(word_, seen, deadline); }

 private:
  static constexpr uint32_t kStatusMask = 3;
  static constexpr uint32_t kAbandoned = 4;
  static constexpr uint32_t kPoked = 8;
  static constexpr uint32_t kIndexShift = 8;

  bool Finish(uint32_t outcome);

  std::atomic<uint32_t> word_;
  ThreadObject& thread_;
  const bool wait_all_;
};

// Links a waiter into one object's queue; `index` is the object's place in
// the wait's list.
struct WaitBlock {
  Waiter* waiter = nullptr;
  uint32_t index = 0;
  WaitBlock* previous = nullptr;
  WaitBlock* next = nullptr;
};

}  // namespace korvend::xapi
