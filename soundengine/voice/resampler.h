#pragma once
// The voice's linear resampler: its process splits each output block into
// chunks of at most 128 output and 128 source frames, and the kernel pulls
// a chunk's source frames into a block of its own and interpolates between
// the last two source samples of every channel, keeping the fractional
// position and the pairs between calls.

#include <cstdint>

namespace korvend::soundengine {

inline constexpr uint32_t kResamplePullCapacity = 129;  // frames of the kernel's pull block
inline constexpr uint32_t kResampleChunkFrames = 128;
inline constexpr uint32_t kResampleChunkLimit = 129;

// Writes outFrames frames of every channel from outOffset; answers
// outFrames, or 0 when the source gave more frames than asked (out cleared,
// state unchanged) or no channel. pullFrames above 129 is taken as 129.
uint32_t ResampleBlock(uint32_t unit, uint32_t out, uint32_t unused, uint32_t pullFrames, uint32_t outFrames,
                       uint32_t outOffset, float pullRate);
// Ratio 1 passes the block through; a ratio out of range is reported and
// clamped, the block left as it was.
void ProcessResampler(uint32_t unit, uint32_t block);

}  // namespace korvend::soundengine
