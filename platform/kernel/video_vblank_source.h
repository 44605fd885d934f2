#pragma once
// The vertical-blank interrupt. The display is not where blanks come from:
// a host thread ticks at 60 Hz whether or not there is a window or a GPU, so
// the renderer's frame pacing keeps its rhythm headless. 60 Hz rather than
// 59.94 because the frame timer's fixed step is 16,667 microseconds when the
// renderer has measured no interval. Tests leave the source stopped and make
// each blank by hand.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace korvend::kernel {

// The source number a graphics interrupt callback receives for a vertical blank.
constexpr uint32_t kVblankInterruptSource = 0;

constexpr std::chrono::nanoseconds kVblankPeriod{16'666'667};

// A blank raises the count, then calls the guest callback and the host
// callbacks, then wakes the waiters. Blanks never overlap, and a callback
// that was replaced or removed is not called once that call has returned; so
// callbacks must not register or remove callbacks themselves.
class VblankSource {
 public:
  using HostCallback = std::function<void(uint32_t source)>;

  VblankSource() = default;
  ~VblankSource();
  VblankSource(const VblankSource&) = delete;
  VblankSource& operator=(const VblankSource&) = delete;

  // Starts ticking on the source's own thread; nothing when it ticks already.
  void Start();
  // Ends ticking and waits for the thread; nothing when it is stopped. Not
  // from a callback.
  void Stop();
  bool IsTicking();

  // One blank now, on the calling thread; meant for a stopped source.
  void StepVblank();
  // A test that makes every blank with StepVblank says so: a swap waiting
  // for its blank then waits for the step however long it takes, instead of
  // presenting by itself after a few silent periods.
  void SetHandStepped(bool hand_stepped) { hand_stepped_.store(hand_stepped, std::memory_order_release); }
  bool IsHandStepped() const { return hand_stepped_.load(std::memory_order_acquire); }
  // True while a thread waits in WaitForDeliveryAfter for the next blank:
  // whoever steps the blanks by hand knows the frame is done once it is.
  bool IsNextBlankAwaited();

  uint32_t BlankCount() const { return count_.load(std::memory_order_acquire); }

  // True once a blank finishes delivery after this call begins; false when
  // `timeout` passes first.
  bool WaitForNextVblank(std::chrono::microseconds timeout);
  // Blanks whose delivery has finished. Read before checking what a blank
  // changes, then WaitForDeliveryAfter cannot miss a blank in between.
  uint64_t DeliveredCount();
  // True once more than `delivered` blanks have finished delivery; false when
  // `timeout` passes first.
  bool WaitForDeliveryAfter(uint64_t delivered, std::chrono::microseconds timeout);

  // The console's single graphics interrupt callback: a guest function called
  // with (source, user_data) on a thread that holds a guest context. Function
  // 0 removes it.
  void SetGuestCallback(uint32_t function, uint32_t user_data);

  // Returns an id for RemoveHostCallback.
  uint32_t AddHostCallback(HostCallback callback);
  void RemoveHostCallback(uint32_t id);

 private:
  void Run(std::stop_token stop);
  void Deliver();

  std::mutex control_lock_;
  std::jthread ticker_;

  std::mutex callbacks_lock_;  // held for the whole delivery of a blank
  uint32_t guest_function_ = 0;
  uint32_t guest_user_data_ = 0;
  std::map<uint32_t, HostCallback> host_callbacks_;
  uint32_t next_host_id_ = 1;

  std::atomic<uint32_t> count_{0};
  std::atomic<bool> hand_stepped_{false};

  std::mutex delivered_lock_;
  std::condition_variable delivered_;
  uint64_t delivered_count_ = 0;
  // The delivered count each waiting thread waits to pass.
  std::vector<uint64_t> waiting_after_;
};

}  // namespace korvend::kernel
