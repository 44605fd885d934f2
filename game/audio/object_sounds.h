#pragma once
// Object sounds: the held voices game objects keep in a voice word of their
// own. A release stops the voice's cue (or takes the voice out of its pending
// request) and clears the word; the volume, parameter and pan reach the
// voice's effect slot, which only a started chain's first voice knows.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>
#include <span>

namespace korvend::audio {

// Releases the voice in the word at `word` and clears it: 1, or 0 for a word
// holding 0 (or a null word address).
uint32_t ReleaseObjectSound(uint32_t word);
// Drops one hold of the voice; at the last, a started voice without a slot
// is freed. 0 for a null voice, else 1.
uint32_t ReleaseObjectVoice(uint32_t voice);
// Pans the voice from a position: x and z scaled and clamped to -1..1 (the
// position's y is not read). The answer is SetObjectSoundPan's.
uint32_t SoundHelperForward(uint32_t voice, GuestPtr<be_f32> position);

// The voice's slot volume at `volume` times the effects volume (only stored
// while an ordinary cue is paused): 1 when the voice has a slot.
uint32_t ApplyObjectSoundVolume(uint32_t voice, float volume);
// The slot's engine parameter, at most 1000: 1 when the voice has a slot.
uint32_t ApplyObjectSoundParameter(uint32_t voice, uint32_t parameter);
// Pans the voice's levels from (x, z) and hands them to its slot: 1 when the
// voice has a slot (the levels are written in any case).
uint32_t ApplyObjectSoundPan(uint32_t voice, float x, float z);

std::span<const GuestFunctionDef> ObjectSoundGuestFunctions();

}  // namespace korvend::audio
