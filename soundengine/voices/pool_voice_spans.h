#pragma once
// The pool voice's half of the span exchange: the engine slots' consumed
// spans go back to the owner sound's span queue, the queue's data goes into
// the front-end slots (a span that continues the last slot's data merged
// into it), and the end-of-data word is raised once the sound's source has
// ended and the queue holds no more data.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// A span that finds its slot still full, or the counter at its limit, goes
// back to the queue for the next pass.
void ServicePoolVoiceRing(uint32_t voice);

std::span<const GuestFunctionDef> PoolVoiceSpanGuestFunctions();

}  // namespace korvend::soundengine
