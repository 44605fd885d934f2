#pragma once
// The engine voice's half of the span exchange through the state record's
// two four-slot mailboxes: the front end's spans of sample data go to the
// playback's queue, and the spans the playback has consumed go back to the
// front end's engine slots, a span that continues the last slot's span
// merged into it.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Hands the front-end slots over to queue 1, in slot order, while the
// voice's queue keeps at least three free nodes.
void ReleaseStreamSpans(uint32_t voice);
// Takes up to four consumed spans from queue 0 into the engine slots; a
// span that finds its slot still full, or the counter at its limit, goes
// back to queue 0 for the next pass.
void CollectStreamSpans(uint32_t voice);

std::span<const GuestFunctionDef> EngineVoiceSpanGuestFunctions();

}  // namespace korvend::soundengine
