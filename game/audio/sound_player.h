#pragma once
// The sound player's interface sounds and its shutdown.
//
// Built only as far as the menus and the game's shutdown need: the sound
// player and its sound table do not exist yet, so nothing plays and nothing
// is stopped; each call says so in the log.

#include <cstdint>

namespace korvend::audio {

// Plays a cue as an interface sound.
void PlayUiSound(uint32_t cue);
// Stops the player, releases its cues and pending items and destroys its load
// request; part of the game's shutdown.
void ShutdownSoundPlayer();

}  // namespace korvend::audio
