#pragma once
// General accessors that several engine records share: one unchecked guest
// word each (a file read request's state and file, a file write request's
// state, file and write-in-flight word, a table object's name text, a
// stream queue's need-data word).

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

uint32_t GetWordAtFour(uint32_t record);
uint32_t GetWordAtEight(uint32_t record);
uint32_t GetWordAtTwelve(uint32_t record);
void SetWordAtSeventySix(uint32_t record, uint32_t value);

std::span<const GuestFunctionDef> ObjectWordGuestFunctions();

}  // namespace korvend::soundengine
