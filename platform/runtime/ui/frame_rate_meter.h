#pragma once
// The rate at which the game hands frames to the window, for the debug
// overlay: the window paints at the message loop's pace while an overlay
// shows, whatever the game draws, so its own paint rate says nothing about
// the game's frames.

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>

namespace vela::ui {

struct FrameStats {
  double frames_per_second = 0;
  double frame_time_ms = 0;
  uint64_t frame_count = 0;
};

// Counts frames on the thread that hands them over and reports them on any
// other: the frames of the last second, their mean spacing and the total.
class FrameRateMeter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kWindow = std::chrono::seconds(1);

  void Count(Clock::time_point now);
  FrameStats Stats(Clock::time_point now);

 private:
  void DropBefore(Clock::time_point start);

  std::mutex lock_;
  std::deque<Clock::time_point> recent_;
  uint64_t count_ = 0;
};

}  // namespace vela::ui
