#pragma once
// Writes the sound engine's block-coded audio streams: the header chunk of
// any version 0-5 (version 4 with its per-channel history pairs before the
// region record and information block), data chunks, and an encoder that
// codes float samples in 18-byte blocks of a gain and 32 four-bit codes with
// the decoder's own predictor, choosing per block the gain index and per
// sample the nearest code on the history the decoder will reconstruct.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace korvend::tools {

struct BlockStreamHeader {
  uint8_t version = 0;
  uint8_t flags = 0;
  uint8_t coding_kind = 0;
  uint8_t block_bytes = 18;
  uint8_t bits_per_sample = 4;
  uint8_t channels = 1;
  uint32_t sample_rate = 32000;
  uint32_t sample_count = 0;
  uint16_t filter_frequency = 0;
  std::vector<std::pair<int16_t, int16_t>> history;  // version 4 and later: per channel (newest, older)
  int16_t region_lead = 0;
  uint16_t region_count = 1;  // 0 writes no region record
  uint16_t region_kind = 0;
  std::array<uint32_t, 4> region_values{};
  bool info = true;  // an information block after the region
  uint32_t info_word = 0;
  std::array<uint8_t, 16> info_id{};
  std::array<uint16_t, 3> info_values{};
};

// The header chunk; its length field covers exactly what is written.
std::vector<uint8_t> WriteStreamHeaderChunk(const BlockStreamHeader& header);
// The coded blocks of the channels' samples (one vector a channel, equal
// lengths), frame by frame, then one end-marked frame.
std::vector<uint8_t> EncodeStreamBlocks(const BlockStreamHeader& header,
                                        const std::vector<std::vector<float>>& channels);
// Header chunk and the blocks in data chunks.
std::vector<uint8_t> WriteBlockStream(const BlockStreamHeader& header, const std::vector<std::vector<float>>& channels);
// The predictor's fixed-point coefficients for a filter frequency and rate,
// as the decoder derives them.
std::pair<int16_t, int16_t> StreamPredictor(uint16_t frequency, uint32_t rate);

}  // namespace korvend::tools
