#pragma once
// The mode-0 stream decoder's driver: stream headers (0x8000), coded blocks
// and end blocks (0x8001) from the voice's input ring into its channel
// rings, one stream after another.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Streams whose last frames are out finish when at most this many bytes
// wait; more means a following stream.
inline constexpr uint32_t kBlockStreamTailBytes = 18;

// The total bytes of the end block at data (its length word + 4), or 0 when
// the data does not start with one.
uint32_t CheckStreamEndBlock(uint32_t data, uint32_t length);
// Frames written to every channel ring in this call: header and end-block
// transitions and at most one batch. A header whose channels do not fit the
// voice's rings is reported, consumed and finishes the decoder.
uint32_t ProcessBlockStreamDecoder(uint32_t decoder);
uint32_t DecodeBlockStream(uint32_t decoder, uint32_t wanted);

std::span<const GuestFunctionDef> BlockStreamDecoderGuestFunctions();

}  // namespace korvend::soundengine
