#pragma once
// The sound player's interface sounds and its shutdown.
//
// Built only as far as the menus and the game's shutdown need: the cue path
// does not exist yet, so an interface sound is only logged, and the shutdown
// releases the sound slots only.

#include <cstdint>

namespace korvend::audio {

// Plays a cue as an interface sound.
void PlayUiSound(uint32_t cue);
// Shuts the sound slots down with their stream players; part of the game's
// shutdown.
void ShutdownSoundPlayer();

}  // namespace korvend::audio
