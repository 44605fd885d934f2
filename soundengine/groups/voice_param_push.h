#pragma once
// A group voice's parameter push (its slot 1): hands a sound's playback
// parameters to its sample sound, pans its output levels over the engine's
// speaker ring and copies the sound's name into the voice.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

void PushVoiceParameters(uint32_t voice, uint32_t target);

std::span<const GuestFunctionDef> VoiceParamPushGuestFunctions();

}  // namespace korvend::soundengine
