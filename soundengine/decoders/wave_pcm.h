#pragma once
// The canonical 44-byte RIFF/WAVE header as the PCM stream decoder reads it
// (channel count at 22, rate at 24, block align at 32, data size at 40,
// nothing else tested) and the conversion of interleaved little-endian
// 16-bit frames into the float planes of the channel rings.

#include <cstdint>

namespace korvend::soundengine {

inline constexpr uint32_t kWaveHeaderBytes = 44;

// 1 with the decoder's rate, channel count and total frames set (and its
// header callback called with the frames), or 0 when fewer than 44 bytes.
// Frames = data size / block align, both signed; 0 for an align of 0 or
// below.
uint32_t ParseWaveHeader(uint32_t decoder, uint32_t data, uint32_t length);
// Frames converted: min(bytes / (2 x channels), capacity, remaining);
// *consumed gets the bytes used. planes: the channels' float destinations.
uint32_t ConvertPcm16ToFloat(uint32_t decoder, uint32_t remaining, uint32_t source, uint32_t bytes,
                             uint32_t consumed, uint32_t planes, uint32_t capacity);

}  // namespace korvend::soundengine
