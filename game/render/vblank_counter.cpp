#include "game/render/vblank_counter.h"

#include "game/flow/game_frame_record.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_atomic.h"
#include "platform/kernel/video_interrupt.h"
#include "platform/kernel/video_vblank_source.h"

namespace korvend::render {

GuestGlobal<GlVblankState> gGlVblankState{"GlVblankState"};

void StartVblankCounting() {
  GlVblankState& state = *gGlVblankState;
  state = GlVblankState{};
  // The count goes on from the console's, so the next blank moves it by one.
  state.counter = kernel::VdGetVblankCount();
  kernel::VdSetGraphicsInterruptCallback(GuestAddressOf<&OnGraphicsInterrupt>(), 0);
}

void OnGraphicsInterrupt(uint32_t source, uint32_t /*user_data*/) {
  if (source != kernel::kVblankInterruptSource) return;
  GlVblankState& state = *gGlVblankState;
  // Measured on the frame timer's clock, so that the timer's fixed step and
  // its elapsed times agree (a test's frame clock included).
  auto now = static_cast<uint32_t>(tasks::FrameTimeNow());
  // The interrupt runs on its own thread; the game thread reads the interval
  // and the counter, so those two are shared words.
  if (state.blank_seen) AtomicStore(state.interval, now - state.blank_time);
  state.blank_time = now;
  state.blank_seen = 1;
  // The counter moves last: a reader that sees it move finds the interval of that blank.
  AtomicStore(state.counter, kernel::VdGetVblankCount());
}

void ReadVblankCounter(GuestPtr<be_u32> counter) { *counter = AtomicLoad(gGlVblankState->counter); }

uint32_t AwaitVblankCounterChange(uint32_t seen, std::chrono::microseconds limit) {
  kernel::VblankSource& source = kernel::SystemVblankSource();
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // The counter changes within a blank's delivery, so a delivery that
    // finishes after this read is one the wait below sees.
    uint64_t delivered = source.DeliveredCount();
    uint32_t counter = AtomicLoad(gGlVblankState->counter);
    if (counter != seen) return counter;
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return counter;
    source.WaitForDeliveryAfter(delivered, std::chrono::ceil<std::chrono::microseconds>(deadline - now));
  }
}

uint32_t GetVblankInterval(GuestPtr<be_u32> interval) {
  uint32_t measured = AtomicLoad(gGlVblankState->interval);
  if (!interval || measured == 0) return 0;
  *interval = measured;
  return 1;
}

void CountFrameVblank() { flow::CurrentFrameRecord().vblank_count += 1; }

}  // namespace korvend::render
