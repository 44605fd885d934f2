#pragma once
// A group voice's registration with the sound node that started it: the
// voice is bound to the node's use entry of its two context ids.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The first entry of the node's use list whose keys equal the object's
// first id (GetGroupVoiceFirstId) and second id (GetObjectKeyC) gets the
// object as its bound object; no entry, no change.
void BindUseEntry(uint32_t node, uint32_t object);

std::span<const GuestFunctionDef> BankRegistrationGuestFunctions();

}  // namespace korvend::soundengine
