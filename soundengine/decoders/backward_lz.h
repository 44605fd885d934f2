#pragma once
// Compressed sound files, decoded backwards so that they can be expanded in
// the buffer they were read into: {8 bytes, S (u32 little-endian), the bit
// stream, the first 256 bytes of the output as they are}; the output is
// S + 256 bytes. The stream is read from its last byte towards its first,
// each byte from its top bit down, and fills the output from its end down:
// flag 0 and an 8-bit literal, or flag 1, a 13-bit distance D and a length
// (2 bits: 3-5; then 3 bits: 6-12; then 5 bits: 13-43; then 8-bit values
// while 255: 44 + 255k + v) copied from D + 3 bytes above.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kLzStoredBytes = 256;
inline constexpr uint32_t kLzSizeOffset = 8;
inline constexpr uint32_t kLzScratchBytes = 260;

// Stores S + 256 at size (an s32), or -1 for fewer than 12 bytes or a size
// past the largest signed value; answers what it stored.
int32_t GetDecompressedSize(uint32_t data, uint32_t available, uint32_t size);
// The decompressed length, or 0 (also for fewer than 256 compressed bytes).
// data and destination may be the same buffer; scratch bytes 4 to 259 hold
// the stored 256 bytes meanwhile.
uint32_t DecompressSoundFileInPlace(uint32_t scratch, uint32_t data, uint32_t length, uint32_t destination,
                                    uint32_t decompressed);
// The output length, or 0: an empty output, an exhausted input, a match
// reaching past the output's end or below its start, or (input at or below
// the output) a write below the lowest input byte read so far.
uint32_t DecodeBackwardLz(uint32_t input, uint32_t input_length, uint32_t output, uint32_t output_length);

std::span<const GuestFunctionDef> BackwardLzGuestFunctions();

}  // namespace korvend::soundengine
