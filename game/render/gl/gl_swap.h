#pragma once
// The frame's end: the render target is resolved into the front buffer not
// presented last, that buffer is presented, and the frame rings move on.
// The swap notification that the device sends once a present was shown
// keeps the swap timing and the graphics frame counter the frame timer
// reads.
//
// These are per-swap figures. The frame timer's blank pacing uses the
// per-blank pair ReadVblankCounter / GetVblankInterval (vblank_counter.h)
// instead, which also move while no swap is shown.

#include "game/render/gl/gl_device_state.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "platform/d3d/swap.h"

#include <cstdint>

namespace korvend::render {

// Resolves the render target into front buffer `index`.
void ResolveIntoFrontBuffer(GlDeviceState& state, uint32_t index);
// Presents front buffer `index` with the register file handed back around
// the present.
void PresentFrontBuffer(GlDeviceState& state, uint32_t index);

void SwapBuffersCore();
// Lock frame around SwapBuffersCore.
void SwapBuffers();

// The device's swap-notification routine; runs on the blank thread.
void SwapCallback(GuestPtr<d3d::D3DSwapReport> report);
// 1 with the interval between the last two notifications stored into
// *interval; 0 and nothing stored when there is none yet or no pointer.
uint32_t GetSwapInterval(GuestPtr<be_u32> interval);
// Stores the frame counter of the last notification into *counter; a null
// pointer gets nothing.
void GetGraphicsFrameCounter(GuestPtr<be_u32> counter);

}  // namespace korvend::render
