#pragma once
// Which source channel belongs on each of the engine's eight output
// channels, for a source of 1 to 8 channels; the swap mirrors the pairs
// 0/1, 2/3 and 6/7 left to right.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// No source channel on that output.
inline constexpr uint8_t kNoSourceChannel = 8;

// Writes the 8 bytes at `table`; counts 0 and above 8 leave them.
void BuildSourceChannelOrder(uint32_t channelCount, uint32_t table, uint8_t swap);

std::span<const GuestFunctionDef> ChannelOrderGuestFunctions();

}  // namespace korvend::soundengine
