#pragma once
// What the actor pool and the player ask of the sound player for their
// looping sounds: starting a cue (at a volume, or at the unit volume) with
// the entry's counter raised, and changing a playing entry's volume.
//
// A start hands out a held voice of the sound player's cue path (its hold
// count raised), or 0.

#include <cstdint>

namespace korvend::audio {

// The held voice, 0 when none was handed out.
uint32_t PlaySoundCounted(uint32_t cue, float volume);
// Mode 0 at the unit volume.
uint32_t PlaySoundPlain(uint32_t cue);
// The held voice's volume (object_sounds.h): 1 when the voice has a slot.
uint32_t SetObjectSoundVolume(uint32_t entry, float volume);

}  // namespace korvend::audio
