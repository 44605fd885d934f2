/*
 * Makes vertical blanks on a host thread or by hand, and sends both down the same path in Deliver.
 * Three locks split the state: one for starting and stopping, one held across the callbacks, one
 * for the finished count and its waiters. BlankCount rises before the callbacks run and
 * DeliveredCount after them, so a thread woken by a delivery sees what the callbacks did.
 */
#include "platform/kernel/video_vblank_source.h"

#include "platform/runtime/guest_memory.h"

#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"

#include <algorithm>
#include <optional>

namespace korvend::kernel {

VblankSource::~VblankSource() { Stop(); }

void VblankSource::Start() {
  std::lock_guard guard(control_lock_);
  if (ticker_.joinable()) return;
  vela::GuestMemory::Reserve();  // the ticking thread runs guest callbacks on a guest stack
  ticker_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

void VblankSource::Stop() {
  // The lock stays held through the join, so a callback must not call Start or IsTicking either:
  // during a stop it would block the thread being joined.
  std::lock_guard guard(control_lock_);
  if (!ticker_.joinable()) return;
  ticker_.request_stop();
  ticker_.join();
}

bool VblankSource::IsTicking() {
  std::lock_guard guard(control_lock_);
  return ticker_.joinable();
}

void VblankSource::StepVblank() {
  std::optional<GuestThreadContext> context;  // a guest callback needs a guest stack here
  if (!FindCurrentGuestThread()) context.emplace();
  Deliver();
}

bool VblankSource::WaitForNextVblank(std::chrono::microseconds timeout) {
  return WaitForDeliveryAfter(DeliveredCount(), timeout);
}

uint64_t VblankSource::DeliveredCount() {
  std::lock_guard guard(delivered_lock_);
  return delivered_count_;
}

bool VblankSource::WaitForDeliveryAfter(uint64_t delivered, std::chrono::microseconds timeout) {
  std::unique_lock lock(delivered_lock_);
  waiting_after_.push_back(delivered);
  // With `delivered` 5, a wait that begins when the count is already 6 returns true at once.
  bool came = delivered_.wait_for(lock, timeout, [&] { return delivered_count_ != delivered; });
  // Threads may wait on equal counts; erasing one match leaves the entries of the others.
  waiting_after_.erase(std::find(waiting_after_.begin(), waiting_after_.end(), delivered));
  return came;
}

bool VblankSource::IsNextBlankAwaited() {
  std::lock_guard guard(delivered_lock_);
  // A woken thread that has not yet erased its entry holds an older count, so it does not match.
  return std::find(waiting_after_.begin(), waiting_after_.end(), delivered_count_) != waiting_after_.end();
}

void VblankSource::SetGuestCallback(uint32_t function, uint32_t user_data) {
  std::lock_guard guard(callbacks_lock_);
  guest_function_ = function;
  guest_user_data_ = user_data;
}

uint32_t VblankSource::AddHostCallback(HostCallback callback) {
  std::lock_guard guard(callbacks_lock_);
  uint32_t id = next_host_id_++;
  host_callbacks_.emplace(id, std::move(callback));
  return id;
}

void VblankSource::RemoveHostCallback(uint32_t id) {
  std::lock_guard guard(callbacks_lock_);
  host_callbacks_.erase(id);
}

void VblankSource::Run(std::stop_token stop) {
  GuestThreadContext context;  // the interrupt's own guest stack, for the guest callback
  std::mutex sleep_lock;
  std::condition_variable_any sleep;
  std::unique_lock lock(sleep_lock);
  auto next = std::chrono::steady_clock::now() + kVblankPeriod;
  // The predicate is always false, so the wait ends on the deadline or a stop request, and the
  // second test tells which.
  while (!sleep.wait_until(lock, stop, next, [] { return false; }) && !stop.stop_requested()) {
    Deliver();
    auto now = std::chrono::steady_clock::now();
    next += kVblankPeriod;
    // A thread that was held up skips the blanks it missed rather than
    // delivering them in a burst, as a display would.
    if (next <= now) next = now + kVblankPeriod;
  }
}

void VblankSource::Deliver() {
  {
    std::lock_guard guard(callbacks_lock_);
    count_.fetch_add(1, std::memory_order_acq_rel);
    if (guest_function_ != 0) CallGuest(guest_function_, kVblankInterruptSource, guest_user_data_);
    for (auto& [id, callback] : host_callbacks_) callback(kVblankInterruptSource);
  }
  {
    std::lock_guard guard(delivered_lock_);
    ++delivered_count_;
  }
  delivered_.notify_all();
}

}  // namespace korvend::kernel
