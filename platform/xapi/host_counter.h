#pragma once
// The host clock behind the console's performance counter and tick count:
// ticks at the console's 50 MHz since the first read.
//
// Frame timing reads the counter several hundred times a frame, and the system
// clock costs tens of nanoseconds a read. Where the kernel itself keeps time
// with an invariant TSC (so it is steady and agrees between processors), the
// counter reads the TSC directly, scaled by a rate measured against the steady
// clock at the first read; elsewhere it reads the steady clock.

#include <cstdint>

namespace korvend::xapi {

int64_t HostCounterTicks();

}  // namespace korvend::xapi
