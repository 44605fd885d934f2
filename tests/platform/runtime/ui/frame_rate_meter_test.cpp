/*
 * Counts frames at made-up times and checks the rate, spacing and total reported for a given
 * moment, without reading a clock.
 */
#include "platform/runtime/ui/frame_rate_meter.h"

#include <gtest/gtest.h>

namespace vela::ui {
namespace {

using std::chrono::milliseconds;

// Frames `spacing` apart from 0 up to (not including) `until`, read at `read`.
struct Case {
  const char* name;
  milliseconds spacing, until, read;
  double frames_per_second, frame_time_ms;
  uint64_t frame_count;
};

TEST(FrameRateMeterTest, CountsTheLastSecondsFramesAndTheirSpacing) {
  // In the second case frames fall at 0, 16, ... 2992, 188 in all. Read at 3000, the one at 2000
  // is exactly a second old and no longer counts, which leaves 62. In the last case the frame at
  // 900 drops out likewise at 1900, but the total stays 10.
  const Case cases[] = {
      {"ten a second", milliseconds(100), milliseconds(2000), milliseconds(1950), 10, 100, 20},
      {"sixty a second", milliseconds(16), milliseconds(3000), milliseconds(3000), 62, 16, 188},
      {"one frame", milliseconds(100), milliseconds(1), milliseconds(500), 1, 0, 1},
      {"none for a second", milliseconds(100), milliseconds(1000), milliseconds(1900), 0, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameRateMeter meter;
    const FrameRateMeter::Clock::time_point start{};
    for (milliseconds t{0}; t < c.until; t += c.spacing) meter.Count(start + t);
    const FrameStats stats = meter.Stats(start + c.read);
    EXPECT_EQ(stats.frames_per_second, c.frames_per_second);
    EXPECT_NEAR(stats.frame_time_ms, c.frame_time_ms, 1e-9);
    EXPECT_EQ(stats.frame_count, c.frame_count);
  }
}

}  // namespace
}  // namespace vela::ui
