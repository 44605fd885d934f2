#pragma once
// Sound cues that game code starts, on the sound player's cue path
// (cue_requests.h): each writes a request that task 18 starts on an effect
// slot. The music operations are in music_control.h, included here for the
// callers of both.

#include "game/audio/music_control.h"

#include <cstdint>

namespace korvend::audio {

// Plays a sound cue (join, full volume): 1 when a voice was handed out.
uint32_t PlaySound(uint32_t cue);
// Stops every sound effect but the persistent ones; the game always passes 0.
void StopAllSoundEffectsForward(int32_t argument);
// Non-zero pauses the ordinary sound effects (silenced at task 18's next
// pass), zero resumes them; answers the paused bit before the call.
uint32_t SetSoundPlayerState(uint32_t on);

// A held voice's engine parameter (clamped to 1000) and its placement from a
// view-space x and z (object_sounds.h): 1 when the voice has a slot.
uint32_t SetObjectSoundParameter(uint32_t entry, int32_t rate);
uint32_t SetObjectSoundPan(uint32_t entry, float x, float z);

// Plays cue `id` at fixed levels, joining a request for it in the same
// frame; -1 plays nothing. 1 when a voice was handed out.
uint32_t PlaySoundFixedLevels(int32_t id);

// A cue at `volume` (join): 1 when a voice was handed out.
uint8_t TryPlaySound(int32_t cue, float volume);

}  // namespace korvend::audio
