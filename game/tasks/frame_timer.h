#pragma once
// The frame timer: paces every frame on the renderer's vertical-blank counter
// and presents the frame drawn before, measures the time between frames and
// turns late time into catch-up steps for the task driver, which keeps the
// game logic on a fixed step of one vertical blank. Beside it the game's
// microsecond clock, its two scale factors and the timing probes.
//
// Every time is microseconds of GetCurrentTime kept as an unsigned 32-bit
// value; differences are taken modulo 2^32.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <chrono>
#include <cstdint>

namespace korvend::tasks {

struct FrameTimer {
  be_u32 sync_stamp;          // the last vertical blank WaitFrameSync took note of
  be_u32 vblank_callback;     // guest code called for every counted blank; 0 = none
  be_u32 tick_stamp;
  be_u32 previous_tick_stamp;  // 0 until the second tick
  be_u32 tick_to_frame_time;   // MarkFrameStartTime: now - tick stamp
  be_u32 elapsed;              // tick stamp - previous tick stamp
  be_u32 remainder;            // late time not yet turned into catch-up steps
  be_f32 measured_rate;
  be_i32 catch_up_count;
  be_u32 update_begin;
  be_u32 update_time;
  be_u32 draw_begin;
  be_u32 draw_time;
  be_u32 loader_begin;
  be_u32 loader_time;
  be_u32 post_draw_begin;
  be_u32 post_draw_time;
  be_i32 vblanks_counted;     // since the last tick
  be_i32 vblanks_last_frame;  // copy taken by TickFrameTimer
  be_i32 overrun;             // blanks the last frame ran past its budget
  be_f32 step_factor;
  be_f32 rate_factor;
  be_f32 step_ratio;
  be_u32 total_stamp;
  be_u32 total_time;           // microseconds since InitFrameTimer
  be_u32 last_vblank_counter;  // the renderer's counter when WaitFrameSync last took note
  be_u32 reserved_68[2];
  be_u64 start_stamp;  // full GetCurrentTime at init
  be_u32 reserved_78;
  be_u32 idle_hook;  // guest code taking a microsecond count; 0 = none
};
KORVEND_RECORD_SIZE(FrameTimer, 128);
KORVEND_FIELD_AT(FrameTimer, catch_up_count, 0x20);
KORVEND_FIELD_AT(FrameTimer, vblanks_counted, 0x44);
KORVEND_FIELD_AT(FrameTimer, step_factor, 0x50);
KORVEND_FIELD_AT(FrameTimer, last_vblank_counter, 0x64);
KORVEND_FIELD_AT(FrameTimer, start_stamp, 0x70);
KORVEND_FIELD_AT(FrameTimer, idle_hook, 0x7C);

extern GuestGlobal<FrameTimer> gFrameTimer;

// The fixed step when the renderer has measured no vertical-blank interval.
constexpr uint32_t kDefaultFramePeriod = 16'667;

// The host stand-in for the display may stop delivering blanks; a wait for
// one that does not come ends after this long with a warning.
constexpr std::chrono::microseconds kVblankWaitLimit{100'000};
// A test that steps the blanks by hand, as slowly as its machine lets it,
// sets a longer limit (kVblankWaitLimit puts the default back).
void SetVblankWaitLimit(std::chrono::microseconds limit);

// Frame timing, once per frame in this order: MarkFrameStartTime,
// WaitFrameSync, TickFrameTimer (which runs UpdateFrameTimer), then the task
// driver reads GetFrameCatchUpCount.
void InitFrameTimer();
// Presents the previous frame and paces it to at least `vblanks_per_frame`
// blanks since the one before, with at least one blank after the present.
void WaitFrameSync(int32_t vblanks_per_frame);
void TickFrameTimer();
void UpdateFrameTimer();
int32_t GetFrameCatchUpCount();

// The time base of the timer, the clock and the probes: GetCurrentTime,
// unless a test puts a clock of its own (nullptr puts GetCurrentTime back).
using TimeSource = int64_t (*)();
void SetFrameTimeSource(TimeSource source);
int64_t FrameTimeNow();

// The microsecond clock: 32-bit stamps of the time base.
uint32_t ClockNow();
// The reading now minus `stamp` (negative across a wrap of the 32-bit reading).
int64_t ClockElapsed(uint32_t stamp);
// ClockElapsed against *stamp, then *stamp = the new reading; 0 for null.
int64_t ClockLap(GuestPtr<be_u32> stamp);

// The two scale factors; products are rounded to single precision. The
// conversions to integers truncate and saturate (core::TruncateSaturating).
float GetFrameStepFactor();
int32_t ScaleByFrameFactorToInt(float value);
float ScaleByFrameRate(float value);
float ScaleIntByFrameRate(int32_t value);
int32_t ScaleIntByFrameRateToInt(int32_t value);

// Both return 0 at once while no idle hook is installed.
int32_t IdleForFrames(int32_t frames);
int32_t IdleForTime(uint32_t microseconds);

// Timing probes: a Begin stores the time, its End the time since the Begin.
void MarkFrameStartTime();
void BeginUpdateTiming();
void EndUpdateTiming();
void BeginLoaderTiming();
void EndLoaderTiming();
void BeginDrawTiming();
void EndDrawTiming();
void BeginPostDrawTiming();
void EndPostDrawTiming();

}  // namespace korvend::tasks
