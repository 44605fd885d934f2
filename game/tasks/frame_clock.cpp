// The game's microsecond clock, the scale factors, the idle operations and
// the timing probes of the frame timer.

#include "game/core/float_truncation.h"
#include "game/core/system_state.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_call.h"

namespace korvend::tasks {
namespace {

constexpr int32_t kIdleFrameMicroseconds = 20'000;
constexpr int32_t kIdleSliceMicroseconds = 1'024;

TimeSource gTimeSource = nullptr;

}  // namespace

void SetFrameTimeSource(TimeSource source) { gTimeSource = source; }

int64_t FrameTimeNow() { return gTimeSource ? gTimeSource() : core::GetCurrentTime(); }

// Keeps the low 32 bits, which wrap about every 71.6 minutes.
uint32_t ClockNow() { return static_cast<uint32_t>(FrameTimeNow()); }

// Both sides are widened before the subtraction, so a wrap is not hidden: stamp 4294967290 and
// reading 10 give -4294967280.
int64_t ClockElapsed(uint32_t stamp) { return static_cast<int64_t>(ClockNow()) - static_cast<int64_t>(stamp); }

int64_t ClockLap(GuestPtr<be_u32> stamp) {
  if (!stamp) return 0;
  // One reading both ends this lap and starts the next, so no time falls between laps.
  uint32_t now = ClockNow();
  int64_t lap = static_cast<int64_t>(now) - static_cast<int64_t>(static_cast<uint32_t>(*stamp));
  *stamp = now;
  return lap;
}

float GetFrameStepFactor() { return gFrameTimer->step_factor; }

int32_t ScaleByFrameFactorToInt(float value) {
  return core::TruncateSaturating<int32_t>(value * gFrameTimer->step_factor);
}

float ScaleByFrameRate(float value) { return value * gFrameTimer->rate_factor; }

// Values beyond 2^24 can lose their low bits in the conversion to float.
float ScaleIntByFrameRate(int32_t value) { return static_cast<float>(value) * gFrameTimer->rate_factor; }

int32_t ScaleIntByFrameRateToInt(int32_t value) {
  return core::TruncateSaturating<int32_t>(ScaleIntByFrameRate(value));
}

int32_t IdleForFrames(int32_t frames) {
  uint32_t hook = gFrameTimer->idle_hook;
  if (hook == 0) return 0;
  int32_t sum = 0;
  // Calls the hook once per frame with a fixed 20000 microseconds and adds up its answers; a count
  // of 0 or below calls nothing and gives 0.
  for (int32_t i = 0; i < frames; ++i) sum += CallGuest<int32_t>(hook, kIdleFrameMicroseconds);
  return sum;
}

int32_t IdleForTime(uint32_t microseconds) {
  uint32_t hook = gFrameTimer->idle_hook;
  if (hook == 0) return 0;
  // The full 64-bit time is used here, so a wrap of the 32-bit clock cannot disturb the wait.
  int64_t start = FrameTimeNow();
  int32_t sum = 0;
  // The hook runs at least once, even for 0 microseconds, and the clock, not the hook's answer,
  // decides when to stop. A clock that stepped back gives a huge unsigned difference and ends the
  // loop.
  do {
    sum += CallGuest<int32_t>(hook, kIdleSliceMicroseconds);
  } while (static_cast<uint64_t>(FrameTimeNow() - start) < microseconds);
  return sum;
}

void MarkFrameStartTime() { gFrameTimer->tick_to_frame_time = ClockNow() - gFrameTimer->tick_stamp; }

void BeginUpdateTiming() { gFrameTimer->update_begin = ClockNow(); }
// Unsigned subtraction stays right across one wrap: begin 4294967290 and end 10 give 16.
void EndUpdateTiming() { gFrameTimer->update_time = ClockNow() - gFrameTimer->update_begin; }
void BeginLoaderTiming() { gFrameTimer->loader_begin = ClockNow(); }
void EndLoaderTiming() { gFrameTimer->loader_time = ClockNow() - gFrameTimer->loader_begin; }
void BeginDrawTiming() { gFrameTimer->draw_begin = ClockNow(); }
void EndDrawTiming() { gFrameTimer->draw_time = ClockNow() - gFrameTimer->draw_begin; }
void BeginPostDrawTiming() { gFrameTimer->post_draw_begin = ClockNow(); }
void EndPostDrawTiming() { gFrameTimer->post_draw_time = ClockNow() - gFrameTimer->post_draw_begin; }

}  // namespace korvend::tasks
