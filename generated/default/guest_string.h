#pragma once
// Zero-terminated byte strings in guest memory.

#include <cstdint>
#include <string_view>

namespace korvend {

// The string at `address`, read in place; at most `max_length` bytes when no
// terminator comes first.
std::string_view ReadGuestString(uint32_t address, uint32_t max_length = 0xFFFF);

// Copies `text` to `address` with a terminator, cut to fit `capacity` bytes
// (terminator included). Returns the number of characters written.
uint32_t WriteGuestString(uint32_t address, std::string_view text, uint32_t capacity);

}  // namespace korvend
