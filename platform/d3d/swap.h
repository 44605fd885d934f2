#pragma once
// Presents and frame pacing. D3DSwap queues a present; the next vertical
// blank of the kernel's blank source presents it (the backend's Present) and
// then calls the device's swap routine on the blank thread. A swap counts as
// presented only after its routine has returned.
//
// A stopped blank source must not hang the game's pacing: a pending swap
// that has waited two blank periods without a blank counts as presented
// (presented and reported by the waiting thread), with one warning until
// blanks come again.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::d3d {

// What the swap routine receives the guest address of.
struct D3DSwapReport {
  be_u32 frame_counter;    // blank count at the present
  be_u32 swaps_presented;  // including this one
};
KORVEND_RECORD_SIZE(D3DSwapReport, 8);

// What D3DReadFrameCounters writes.
struct D3DFrameCounters {
  be_u32 swaps_queued;
  be_u32 swaps_presented;
  be_u32 swaps_pending;  // queued - presented: 0 or 1
};
KORVEND_RECORD_SIZE(D3DFrameCounters, 12);

// (device, routine): the guest routine called once per presented swap as
// routine(report address); 0 calls none.
void D3DStoreSwapSetting(uint32_t device, uint32_t routine);

// (device, texture, flags): queues a present of the texture, which keeps a
// reference until it is presented. With a swap still pending it first waits
// for it as D3DReadFrameCounters does.
void D3DSwap(uint32_t device, uint32_t texture, uint32_t flags);

// (device, out D3DFrameCounters). With a swap pending the read first sleeps
// until the next blank, at most one blank period; never spins.
void D3DReadFrameCounters(uint32_t device, uint32_t out);

// (device): this layer finishes every call as it is made, so the device is
// always idle.
void D3DBlockUntilIdle(uint32_t device);

}  // namespace korvend::d3d
