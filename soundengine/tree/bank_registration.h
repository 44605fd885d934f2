#pragma once
// A group voice's registration with its sound's bank object, in its least
// form: the bank's entry walk; the bank's use entries replace it.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Stores the voice into the first entry whose ids equal the voice's first
// and second ids; no entry, no change.
void RegisterGroupVoiceWithBank(uint32_t bank, uint32_t voice);

std::span<const GuestFunctionDef> BankRegistrationGuestFunctions();

}  // namespace korvend::soundengine
