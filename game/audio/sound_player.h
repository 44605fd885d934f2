#pragma once
// The sound player's interface sounds.
//
// Built only as far as the menus need: the sound player and its sound table
// do not exist yet, so nothing plays; each call says so in the log.

#include <cstdint>

namespace korvend::audio {

// Plays a cue as an interface sound.
void PlayUiSound(uint32_t cue);

}  // namespace korvend::audio
