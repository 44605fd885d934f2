#include "game/render/gl_frame.h"

#include "platform/kernel/video_interrupt.h"

#include <chrono>

namespace korvend::render {
namespace {

// Two periods: a running source always delivers a blank within one, so the
// bound only matters when nothing ticks the source.
constexpr auto kVblankWaitBound =
    std::chrono::duration_cast<std::chrono::microseconds>(2 * kernel::kVblankPeriod);

}  // namespace

GuestGlobal<GlFrameState> gGlFrameState{"GlFrameState"};

void glClearColor(float red, float green, float blue, float alpha) {
  GlFrameState& state = *gGlFrameState;
  state.clear_red = red;
  state.clear_green = green;
  state.clear_blue = blue;
  state.clear_alpha = alpha;
}

void glClear(uint32_t /*mask*/) {}

void SwapBuffers() {
  kernel::SystemVblankSource().WaitForNextVblank(kVblankWaitBound);
  gGlFrameState->frames_presented += 1;
}

}  // namespace korvend::render
