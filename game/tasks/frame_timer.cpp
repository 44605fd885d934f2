#include "game/tasks/frame_timer.h"

#include "game/render/gl/gl_swap.h"
#include "game/render/vblank_counter.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/image_constants_timer.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace korvend::tasks {
namespace {

// One warning per stall: a stopped blank source would otherwise warn every frame.
bool gStallReported = false;
std::chrono::microseconds gVblankWaitLimit = kVblankWaitLimit;

uint32_t ReadCounter() {
  GuestStackScratch scratch(sizeof(be_u32));
  render::ReadVblankCounter(GuestPtr<be_u32>(scratch.address()));
  return *scratch.as<be_u32>();
}

void CountBlank(FrameTimer& timer) {
  if (uint32_t callback = timer.vblank_callback) CallGuest(callback);
  timer.vblanks_counted += 1;
  gStallReported = false;
}

// The counter once it has left `seen`, or nothing when no blank came within
// the limit (the blank source has stopped).
std::optional<uint32_t> AwaitCounterChange(uint32_t seen) {
  uint32_t counter = render::AwaitVblankCounterChange(seen, gVblankWaitLimit);
  if (counter != seen) return counter;
  if (!gStallReported) {
    VELA_LOG("tasks", spdlog::level::warn,
             "no vertical blank for {} ms after counter {}: frames go on without waiting for one",
             gVblankWaitLimit.count() / 1000, seen);
    gStallReported = true;
  }
  return std::nullopt;
}

// The fixed step: the renderer's measured blank interval, else the default.
uint32_t FramePeriod() {
  GuestStackScratch scratch(sizeof(be_u32));
  if (render::GetVblankInterval(GuestPtr<be_u32>(scratch.address())) == 1) return *scratch.as<be_u32>();
  return kDefaultFramePeriod;
}

}  // namespace

GuestGlobal<FrameTimer> gFrameTimer{"FrameTimer", 8};

void SetVblankWaitLimit(std::chrono::microseconds limit) { gVblankWaitLimit = limit; }

void InitFrameTimer() {
  FrameTimer& timer = *gFrameTimer;
  timer = FrameTimer{};
  timer.step_factor = *kFrameStepFactor;
  timer.rate_factor = *kFrameRateFactor;
  timer.step_ratio = *kInitialStepRatio;
  timer.total_stamp = ClockNow();
  timer.total_time = 0;
  timer.start_stamp = static_cast<uint64_t>(FrameTimeNow());
  render::ReadVblankCounter(GuestPtrTo(&timer.last_vblank_counter));
  timer.sync_stamp = ClockNow();
  gStallReported = false;
}

void WaitFrameSync(int32_t vblanks_per_frame) {
  FrameTimer& timer = *gFrameTimer;
  // The blanks that passed while the frame was worked on. They are noted as
  // seen, so that the wait after the present waits for a blank of its own
  // instead of counting one of these a second time.
  uint32_t last = timer.last_vblank_counter;
  if (ReadCounter() != last) {
    uint32_t seen = 0;
    do {
      CountBlank(timer);
      ++seen;
    } while (ReadCounter() != last + seen);
    timer.last_vblank_counter = last + seen;
  }

  int32_t counted = timer.vblanks_counted;
  int32_t wait = 1;
  if (counted < vblanks_per_frame) {
    timer.overrun = 0;
    wait = vblanks_per_frame - counted;
  } else {
    timer.overrun = counted - vblanks_per_frame + 1;
  }

  uint32_t before = ReadCounter();
  render::SwapBuffers();
  int32_t during = std::max(static_cast<int32_t>(ReadCounter() - before), 0);
  if (during > 0) {
    for (int32_t i = 0; i < during; ++i) CountBlank(timer);
    timer.last_vblank_counter = ReadCounter();
    timer.sync_stamp = ClockNow();
    wait -= during;
  }

  // A jump of the counter by several blanks counts as one here.
  for (; wait >= 1; --wait) {
    std::optional<uint32_t> counter = AwaitCounterChange(timer.last_vblank_counter);
    if (!counter) return;
    timer.last_vblank_counter = *counter;
    CountBlank(timer);
    timer.sync_stamp = ClockNow();
  }
}

void TickFrameTimer() {
  FrameTimer& timer = *gFrameTimer;
  timer.previous_tick_stamp = timer.tick_stamp;
  timer.tick_stamp = ClockNow();
  timer.elapsed = timer.tick_stamp - timer.previous_tick_stamp;
  timer.vblanks_last_frame = timer.vblanks_counted;
  timer.vblanks_counted = 0;
  float scaled = *kMicrosecondScale * static_cast<float>(timer.elapsed);
  timer.measured_rate = *kMeasuredRateNumerator / scaled;
  UpdateFrameTimer();
}

void UpdateFrameTimer() {
  FrameTimer& timer = *gFrameTimer;
  float floor = *kMeasuredRateNumerator;
  float ratio = timer.step_factor / timer.measured_rate;
  timer.step_ratio = ratio < floor ? floor : ratio;

  uint32_t now = ClockNow();
  timer.total_time += now - timer.total_stamp;
  timer.total_stamp = now;

  int32_t previous_count = timer.catch_up_count;
  timer.catch_up_count = 0;
  if (timer.previous_tick_stamp == 0) return;

  uint32_t period = FramePeriod();
  uint32_t elapsed = timer.elapsed;
  uint32_t remainder = timer.remainder;
  if (elapsed > period) {
    remainder += elapsed - period;
  } else {
    // An early frame pays back carried lateness, never below none.
    remainder -= std::min(remainder, period - elapsed);
  }
  timer.catch_up_count = static_cast<int32_t>(remainder / period);
  remainder %= period;
  // After a frame too late for the driver to catch up in full, the rest is dropped.
  if (previous_count > kMaxCatchUpPasses) remainder = 0;
  timer.remainder = remainder;
}

int32_t GetFrameCatchUpCount() { return gFrameTimer->catch_up_count; }

}  // namespace korvend::tasks
