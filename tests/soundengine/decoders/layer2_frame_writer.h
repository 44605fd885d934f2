#pragma once
// Writes single-channel Layer II frames at 128 kbit/s from their subband
// content, for streams beyond the committed fixture: the 30-subband
// allocation table, 44.1 or 32 kHz, with or without the check word (computed
// as the format defines it). Two contents: random allocations, scale
// factors and codes filling the frame's bits (noise), and a tone swept up
// through the subbands frame by frame.

#include <cstdint>
#include <vector>

namespace korvend::soundengine::test {

inline constexpr uint32_t kLayer2WriterSubbands = 30;
inline constexpr uint32_t kLayer2WriterGranules = 12;

struct Layer2FrameFormat {
  uint32_t sample_rate = 44100;  // 44100 or 32000
  bool with_check_word = false;
};

struct Layer2FrameContent {
  uint8_t allocation[kLayer2WriterSubbands] = {};  // 0: the subband is not coded
  uint8_t selection[kLayer2WriterSubbands] = {};   // which scale factors are sent
  uint8_t scale_factors[kLayer2WriterSubbands][3] = {};
  // Per granule and subband; a grouped class takes its three samples as
  // digits of one code.
  uint32_t codes[kLayer2WriterGranules][kLayer2WriterSubbands][3] = {};
};

std::vector<uint8_t> WriteLayer2Frame(const Layer2FrameContent& content, const Layer2FrameFormat& format);
std::vector<uint8_t> NoiseLayer2Frames(uint32_t count, const Layer2FrameFormat& format, uint32_t seed);
std::vector<uint8_t> SweptLayer2Frames(uint32_t count, const Layer2FrameFormat& format);

}  // namespace korvend::soundengine::test
