#pragma once
// Writes the sound engine's frame-coded streams: Layer II frames behind a
// 0x8000 stream header (version 6, one channel, the rate and the sample
// count) and the end marker 0x8001000C. Frames come from an encoded file;
// helpers cut frames out of it and derive protected and stereo variants.

#include <cstdint>
#include <span>
#include <vector>

namespace korvend::tools {

inline constexpr uint32_t kLayer2EndMarker = 0x8001000Cu;

struct Layer2StreamHeader {
  uint16_t size = 22;  // S: the frames start at S + 4; at least 22
  uint8_t channels = 1;
  uint8_t version = 6;
  uint32_t sample_rate = 44100;
  uint32_t sample_count = 0;
};

// The header: signature, S, the fixed part and zeros up to S + 4 bytes (so
// a loop count of 0 and channel entries of 0).
std::vector<uint8_t> WriteLayer2StreamHeader(const Layer2StreamHeader& header);
// Header, frames and the end marker.
std::vector<uint8_t> WriteLayer2Stream(const Layer2StreamHeader& header, std::span<const uint8_t> frames);
// The bytes of one frame from its header (Layer II, padding included), or
// 0 for bytes that do not start with a Layer II frame header.
uint32_t Layer2FrameLength(std::span<const uint8_t> frame);
// count frames of an encoded file from frame first on (fewer at its end).
std::vector<uint8_t> Layer2Frames(std::span<const uint8_t> file, uint32_t first, uint32_t count);
// The frame with its protection bit set and a check word (not a valid
// checksum) after the header.
std::vector<uint8_t> ProtectLayer2Frame(std::span<const uint8_t> frame);
// The frame's header with the channel mode changed (0 stereo, 3 single).
std::vector<uint8_t> WithLayer2Mode(std::span<const uint8_t> frame, uint8_t mode, uint8_t extension);
std::vector<uint8_t> ReadFileBytes(const char* path);

}  // namespace korvend::tools
