#pragma once
// The per-frame look after the 66 effect slots: ended cues free their slot
// and chain, a pause silences the ordinary slots, a resume gives every slot
// its stored volume back, and countdowns stop their cue at 0.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::audio {

void UpdateEffectSlots(uint32_t player);
// Sets the pause bits (non-zero pauses, 0 resumes at the next pass) on the
// record: the paused bit before the call.
uint32_t ApplySoundPlayerState(uint32_t player, uint32_t on);

std::span<const GuestFunctionDef> EffectSlotUpdateGuestFunctions();

}  // namespace korvend::audio
