#pragma once
// Stopping every sound at once: the pending cue requests, the sound effects
// (the persistent ones play on for an argument of 0), the music and every
// sound slot; the voice pool is reset and the restore request set.

#include <cstdint>

namespace korvend::audio {

// The game always passes 0.
void StopAllSound(int32_t argument);

}  // namespace korvend::audio
