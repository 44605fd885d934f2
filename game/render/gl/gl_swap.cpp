/*
 * Ends a frame and keeps the timing of presents. SwapBuffers runs the core inside the entry frame:
 * it waits, moves to the other front buffer, resolves into it, presents it, then advances the
 * frame rings and releases deferred display lists. Separately, SwapCallback stores times and
 * counters with atomic writes, which the two getters read from other threads.
 */
#include "game/render/gl/gl_swap.h"

#include "game/core/system_state.h"
#include "game/render/gl/gl_display_lists.h"
#include "game/render/gl/gl_entry_frame.h"
#include "game/render/gl/gl_frame_rings.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/render/gl/gl_shader_constants.h"
#include "game/render/image_constants_gl.h"
#include "generated/default/guest_atomic.h"
#include "generated/default/guest_thread.h"
#include "platform/d3d/render_targets.h"
#include "platform/d3d/thread_ownership.h"

namespace korvend::render {
namespace {

constexpr uint32_t kFrontBufferCount = 2;
constexpr uint32_t kFrameRingDepth = 3;

// Normal mode polls the device until the last present was shown (each read
// sleeps until the next blank while one is pending); locked mode only waits
// for the GPU, as the blank thread's owner may be elsewhere.
void PaceSwap(const GlDeviceState& state) {
  uint32_t device = CurrentDevice();
  if (state.swap_pacing == 0) {
    d3d::D3DBlockUntilIdle(device);
    return;
  }
  // The device writes the counters through a guest address, so they live in guest stack scratch,
  // not in a host local.
  GuestStackScratch scratch(sizeof(d3d::D3DFrameCounters));
  auto& counters = *scratch.as<d3d::D3DFrameCounters>();
  do {
    // A read that writes nothing (no device) must end the wait.
    counters = {};
    d3d::D3DReadFrameCounters(device, scratch.address());
  } while (counters.swaps_pending != 0u);
}

}  // namespace

void ResolveIntoFrontBuffer(GlDeviceState& state, uint32_t index) {
  d3d::D3DResolve(CurrentDevice(), 0, 0, state.front_buffers[index], 0, 0, 0, 0, *kResolveClearDepth, 0, 0);
}

void PresentFrontBuffer(GlDeviceState& state, uint32_t index) {
  uint32_t device = CurrentDevice();
  // The steps nest around the swap: the constant groups are released first and claimed last, with
  // the register split dropped and restored inside. Leaving out either second half would carry the
  // present's settings into the next frame.
  ReleaseShaderConstants();
  d3d::D3DSetShaderGPRAllocation(device, 0, 0, 0);
  d3d::D3DSwap(device, state.front_buffers[index], 0);
  d3d::D3DSetShaderGPRAllocation(device, 0, kGlVertexGprCount, kGlPixelGprCount);
  ClaimShaderConstants();
}

void SwapBuffersCore() {
  GlDeviceState& state = DeviceState();
  PaceSwap(state);
  // Alternates 0, 1, 0; the same index goes to the resolve and the present, so the buffer shown is
  // the one just filled.
  uint32_t front = (state.front_index + 1) % kFrontBufferCount;
  state.front_index = front;
  ResolveIntoFrontBuffer(state, front);
  PresentFrontBuffer(state, front);
  // Runs 0, 1, 2, 0, so the frame entered here was last left two swaps earlier.
  uint32_t frame = (state.frame_index + 1) % kFrameRingDepth;
  state.frame_index = frame;
  RewindFrameRings(state, frame);
  ReleaseDeferredDisplayLists();
}

void SwapBuffers() {
  GlEntryFrame([] { SwapBuffersCore(); });
}

void SwapCallback(GuestPtr<d3d::D3DSwapReport> report) {
  GlDeviceState& state = DeviceState();
  uint32_t previous = AtomicLoad(state.last_swap_time);
  uint32_t now = static_cast<uint32_t>(core::GetCurrentTime());
  AtomicStore(state.previous_swap_time, previous);
  AtomicStore(state.last_swap_time, now);
  // Times 1000 and then 1016 give 16. A previous time of 0, or a clock that has not advanced or
  // has wrapped, gives 0, which GetSwapInterval reports as no interval.
  AtomicStore(state.swap_interval, previous != 0 && previous < now ? now - previous : 0);
  GlDeviceGlobals& globals = DeviceGlobals();
  AtomicStore(globals.swap_report[0], report->frame_counter);
  AtomicStore(globals.swap_report[1], report->swaps_presented);
  AtomicStore(globals.swap_report[2], 0);
}

uint32_t GetSwapInterval(GuestPtr<be_u32> interval) {
  // Loaded once, so the value tested is the value stored even if a notification arrives in
  // between.
  uint32_t value = AtomicLoad(DeviceState().swap_interval);
  if (!interval || value == 0) return 0;
  *interval = value;
  return 1;
}

void GetGraphicsFrameCounter(GuestPtr<be_u32> counter) {
  if (counter) *counter = AtomicLoad(DeviceGlobals().swap_report[0]);
}

}  // namespace korvend::render
