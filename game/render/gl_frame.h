#pragma once
// The GL layer's frame operations: the clear colour, the clear and the
// present that ends a frame.
//
// Built only as far as the application's frame needs: there is no Direct3D
// device yet, so a clear has no render target to clear and a present shows
// nothing. SwapBuffers still keeps the frame's rhythm: it waits for the next
// vertical blank, so a loop that presents once per frame runs at the display
// rate, and it counts the frames it ended.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

// Buffer bits of glClear.
constexpr uint32_t kGlDepthBufferBit = 0x100;
constexpr uint32_t kGlStencilBufferBit = 0x400;
constexpr uint32_t kGlColorBufferBit = 0x4000;

struct GlFrameState {
  be_f32 clear_red;
  be_f32 clear_green;
  be_f32 clear_blue;
  be_f32 clear_alpha;
  be_u32 frames_presented;
};
KORVEND_RECORD_SIZE(GlFrameState, 20);

extern GuestGlobal<GlFrameState> gGlFrameState;

// Stores the colour that later clears use.
void glClearColor(float red, float green, float blue, float alpha);
// Clears the bound render target's buffers named by `mask` with the stored
// clear colour; there is no render target yet, so nothing is cleared.
void glClear(uint32_t mask);
// Ends the frame: waits for the next vertical blank (at most two blank
// periods, so a stopped blank source cannot hold the title) and counts it.
void SwapBuffers();

}  // namespace korvend::render
