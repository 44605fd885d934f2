#pragma once
// Path texts in the console's notation: backslash separators, and bytes of
// 0x80 or more starting a two-byte character whose second byte is copied and
// compared unchanged. Every copy is bounded by its destination's capacity
// (terminator included).

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint8_t kLeadByte = 0x80;

// At most min(length + 1, capacity) - 1 bytes with slashes as backslashes,
// then a terminator; answers the terminator's address.
uint32_t CopyPathText(uint32_t destination, uint32_t capacity, uint32_t source, uint32_t length);
// directory + "\" + name with one backslash between them; either may be 0.
void JoinPath(uint32_t destination, uint32_t capacity, uint32_t directory, uint32_t name);
// 1 when the names are equal (a wanted slash matching a backslash, case
// counting); the 32-byte record then goes to output with word 1 zero.
uint32_t MatchEntryName(uint32_t record, uint32_t entry_name, uint32_t wanted_name, uint32_t output);
// The whole source with slashes as backslashes, or 0 when it does not fit
// (or either pointer is 0).
uint32_t CopyPathWithBackslashes(uint32_t destination, uint32_t size, uint32_t source);
// Flag 1 when the path starts with neither device prefix ("d:\", "game:\",
// ignoring case); -1 after a report for a missing argument.
int32_t IsRelativeEnginePath(uint32_t path, uint32_t flag);

std::span<const GuestFunctionDef> PathTextGuestFunctions();

}  // namespace korvend::soundengine
