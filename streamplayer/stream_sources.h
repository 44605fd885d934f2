#pragma once
// Stream sources: a source checks its file's header from its data object
// (a buffer target) and decodes its samples into the channel targets'
// 8,192-byte halves as big-endian 16-bit PCM, one half at a time, going
// back to the file's loop start at its loop end while the player repeats.
// The accessors and setters are declared with the playback operations.

#include <cstdint>

namespace korvend::streamplayer {

enum class HalfResult : uint8_t {
  kWaiting,  // the half is not full and more bytes are to come
  kReady,    // the half is full, or the stream has ended (the half holds its last frames)
  kFailed,   // a refused header or missing data; the last error names it
};

// Decodes into the current half as far as the data object allows.
HalfResult FillStreamHalf(uint32_t source, bool repeat);
// Hands the current half over (its bytes per channel) and moves to the other.
uint32_t TakeStreamHalf(uint32_t source);
bool StreamSourceEnded(uint32_t source);

}  // namespace korvend::streamplayer
