#pragma once
// The sound player's interface sounds and its shutdown.
//
// An interface sound is a persistent cue that plays even while the player
// refuses new sounds.

#include <cstdint>

namespace korvend::audio {

// Plays a cue as an interface sound: 1 when a voice was handed out. The
// refusing bit keeps the value it had.
uint32_t PlayUiSound(uint32_t cue);
// Shuts the sound slots down with their stream players, releases the effect
// slots' voices, detaches the created banks (1, then 0), releases the sound
// root and destroys the data file's request; part of the game's shutdown.
void ShutdownSoundPlayer();

}  // namespace korvend::audio
