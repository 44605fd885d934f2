#pragma once
// Stopping every sound at once: the music stream and all sound effects.
//
// Built only as far as the application modes need: neither the stream
// player nor the effect voices exist yet, so there is nothing to stop; each
// call is counted for whoever checks that the game asked.

#include <cstdint>

namespace korvend::audio {

// The game always passes 0.
void StopAllSound(int32_t argument);

uint32_t StopAllSoundCount();
void ClearStopAllSoundCount();

}  // namespace korvend::audio
