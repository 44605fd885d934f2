#pragma once
// The system interfaces take UTF-16 texts; the game's own texts are UTF-8.

#include "generated/default/be.h"

#include <cstdint>
#include <string_view>

namespace korvend::services {

// Writes `text` as zero-terminated UTF-16 into `units`, cut to fit
// `capacity` units with the terminator (a surrogate pair is never split).
// Malformed UTF-8 becomes U+FFFD. Returns the number of units before the
// terminator. Nothing is written when capacity is 0.
uint32_t WriteWideText(be_u16* units, uint32_t capacity, std::string_view text);

}  // namespace korvend::services
