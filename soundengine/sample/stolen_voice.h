#pragma once
// What a sample sound does when its pool voice is stolen.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>
#include <vector>

namespace korvend::soundengine {

// Records the sound whose voice was stolen.
void DetachStolenVoice(uint32_t sound);
// The sounds recorded so far, oldest first (the last 64).
const std::vector<uint32_t>& StolenVoiceOwners();
void ClearStolenVoiceOwners();

std::span<const GuestFunctionDef> StolenVoiceGuestFunctions();

}  // namespace korvend::soundengine
