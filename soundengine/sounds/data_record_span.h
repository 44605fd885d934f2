#pragma once
// The request word and directory text of a sound's data record, in their
// least form over the record's two words; the table set replaces it.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The record's word +64; stores the address of its +68 into *first and 0
// into *second.
uint32_t GetDataRecordSpan(uint32_t record, uint32_t first, uint32_t second);

std::span<const GuestFunctionDef> DataRecordSpanGuestFunctions();

}  // namespace korvend::soundengine
