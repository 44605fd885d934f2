#pragma once
// Applying a voice's parameter record to its playback: loop request, rate,
// start delay, envelope, the 8 x 8 gains (the matrix, plus the direct gain
// where the channel order puts a source channel on an output), filter,
// volume and the two send levels; and keeping the playback's loop word in
// step with the voice's flags.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Nothing without a playback. A channel count outside 1..8 adds no direct
// gain anywhere.
void ApplyEngineVoiceParams(uint32_t voice);
// The loop word becomes 1 while the flags byte is non-zero, else 0; written
// only when it changes. Nothing without a playback.
void SyncVoiceLoopFlag(uint32_t voice);

std::span<const GuestFunctionDef> EngineVoiceParamGuestFunctions();

}  // namespace korvend::soundengine
