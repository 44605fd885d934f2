/*
 * Keeps the time stamps of the last second's frames, trimming them on both counting and reading,
 * so the rate falls to zero once frames stop.
 */
#include "platform/runtime/ui/frame_rate_meter.h"

namespace vela::ui {

// The caller holds lock_.
void FrameRateMeter::DropBefore(Clock::time_point start) {
  while (!recent_.empty() && recent_.front() <= start) recent_.pop_front();
}

void FrameRateMeter::Count(Clock::time_point now) {
  std::lock_guard guard(lock_);
  recent_.push_back(now);
  ++count_;
  DropBefore(now - kWindow);
}

FrameStats FrameRateMeter::Stats(Clock::time_point now) {
  std::lock_guard guard(lock_);
  DropBefore(now - kWindow);
  FrameStats stats;
  stats.frames_per_second = static_cast<double>(recent_.size());
  if (recent_.size() >= 2) {
    const std::chrono::duration<double, std::milli> span = recent_.back() - recent_.front();
    // Stamps at 0, 10 and 30 ms enclose two gaps, giving 15 ms.
    stats.frame_time_ms = span.count() / static_cast<double>(recent_.size() - 1);
  }
  stats.frame_count = count_;
  return stats;
}

}  // namespace vela::ui
