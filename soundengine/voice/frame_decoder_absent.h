#pragma once
// Stands in for the frame-coded (mode 1) stream decoder until it is built:
// its creation reports that the decoder is not available and answers 0, so
// a mode-1 voice fails its init cleanly; its memory budget is the decoder's.

#include <cstdint>

namespace korvend::soundengine {

uint32_t CreateFrameStreamDecoder(uint32_t allocator);
// The work memory a voice budgets for the decoder.
uint32_t GetFrameStreamDecoderSize();

}  // namespace korvend::soundengine
