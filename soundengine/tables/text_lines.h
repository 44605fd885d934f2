#pragma once
// Texts of name:value lines in guest memory: count their lines, copy one
// line out, split a line at its first colon. A line feed is the only line
// separator, and a closing line feed opens no further line. The copies are
// bounded by the caller's buffer capacity: a longer line is cut at
// capacity - 1 bytes, terminated and the cut reported as a warning.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

uint32_t CountTextLines(uint32_t text);
void CopyTextLine(uint32_t text, uint32_t line, uint32_t out, uint32_t capacity);
// The name before the first colon and the value after the colons that
// follow it, up to the next colon.
void TakeTokenBeforeColon(uint32_t line, uint32_t name, uint32_t name_capacity, uint32_t value,
                          uint32_t value_capacity);

std::span<const GuestFunctionDef> TextLineGuestFunctions();

}  // namespace korvend::soundengine
