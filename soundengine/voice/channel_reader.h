#pragma once
// The first unit of a voice's chain: fills the block from the voice's
// per-channel rings (32-bit floats, or big-endian 16-bit integers taken as
// their plain values), between the voice's before-read and after-read
// callbacks.

#include <cstdint>

namespace korvend::soundengine {

// Up to the block's frame count of every ring; an empty ring leaves its
// channel silent; channels = ring count.
void ProcessChannelReader(uint32_t reader, uint32_t block);

}  // namespace korvend::soundengine
