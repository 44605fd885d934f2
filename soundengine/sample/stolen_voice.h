#pragma once
// What a sample sound does when a voice pool steals its voice: it halts
// (its reader too) and lets go of the voice, which now belongs to the
// stealing pool and is not given back to the bank.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// A voice without an owner sound (0) has nobody to tell.
void DetachStolenVoice(uint32_t sound);

std::span<const GuestFunctionDef> StolenVoiceGuestFunctions();

}  // namespace korvend::soundengine
