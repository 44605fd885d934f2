#pragma once
// The name and id of the table set a sound's data comes from, as the group
// voices ask for them: the set's GetNameAndId.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The set's nameId; stores the address of its name into *first and 0 into
// *second (the result word).
uint32_t GetDataRecordSpan(uint32_t record, uint32_t first, uint32_t second);

std::span<const GuestFunctionDef> DataRecordSpanGuestFunctions();

}  // namespace korvend::soundengine
