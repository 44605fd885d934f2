#pragma once
// Stopping every sound at once: the music, every sound slot and the sound
// effects.
//
// The effect slots do not play yet, so their share is only counted for
// whoever checks that the game asked; the music and the slots stop.

#include <cstdint>

namespace korvend::audio {

// The game always passes 0.
void StopAllSound(int32_t argument);

uint32_t StopAllSoundCount();
void ClearStopAllSoundCount();

}  // namespace korvend::audio
