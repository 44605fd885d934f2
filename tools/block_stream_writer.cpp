/*
 * Codes float samples into 18-byte blocks and wraps them, big-endian, in a header chunk and data
 * chunks. WriteBlockStream writes the header chunk, has EncodeStreamBlocks code all the samples,
 * then cuts the result into chunks of whole frames. StreamPredictor supplies the two coefficients,
 * and each channel's last two reconstructed samples run on from block to block, so a channel's
 * blocks must be coded in order. The caller fills in the header's fields, sample_count among them;
 * none is derived from the samples.
 */
#include "tools/block_stream_writer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace korvend::tools {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kBlockBytes = 18;
constexpr uint32_t kBlockSamples = 32;
// Indexes start at 1 and are stored less one, so a gain word is at most 8191 and differs from the
// end blocks' 0x8000.
constexpr uint32_t kMaxGainIndex = 8192;
constexpr uint32_t kChunkPayload = 0x7000;  // a data chunk's length field is a signed 16-bit value

void Put16(Bytes& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}
void Put32(Bytes& out, uint32_t value) {
  Put16(out, value >> 16);
  Put16(out, value & 0xFFFF);
}

int32_t Saturate(float value) {
  if (std::isnan(value) || value <= -2147483648.0f) return INT32_MIN;
  if (value >= 2147483647.0f) return INT32_MAX;
  return static_cast<int32_t>(value);
}

// Codes 8 to 15 are the negative half of a 4-bit two's complement number: 13 gives -3.
float CodeValue(uint32_t code) { return static_cast<float>(code < 8 ? static_cast<int>(code) : static_cast<int>(code) - 16); }

struct Coder {
  float p1, p2;
};

// Codes one block of 32 samples with a gain index on the history (h1, h2);
// answers the squared error, the codes and the new history.
double CodeBlock(const Coder& coder, const float* x, uint32_t index, uint8_t* codes, float& h1, float& h2) {
  const float gain = static_cast<float>(index) * (1.0f / 65536.0f);
  double error = 0;
  float newest = h1, older = h2;
  for (uint32_t i = 0; i < kBlockSamples; ++i) {
    float predicted = older * coder.p2;
    predicted += newest * coder.p1;
    const float wanted = (x[i] - predicted) / gain;
    // No code exists outside -8 to 7, so a gain that is too small shows up as a larger error.
    const int q = std::clamp(static_cast<int>(std::lround(wanted)), -8, 7);
    const uint32_t code = static_cast<uint32_t>(q) & 15u;
    float sample = CodeValue(code) * gain;
    sample += older * coder.p2;
    sample += newest * coder.p1;
    error += double(sample - x[i]) * double(sample - x[i]);
    // The even sample assigns the whole byte, which clears what an earlier trial left there; the
    // odd one can then OR its code in.
    if (i % 2 == 0) codes[i / 2] = static_cast<uint8_t>(code << 4);
    else codes[i / 2] |= static_cast<uint8_t>(code);
    // The history takes the reconstructed sample, not x[i], so later predictions already allow for
    // this sample's coding error.
    older = newest;
    newest = sample;
  }
  h1 = newest;
  h2 = older;
  return error;
}

// The best of a spread of gain indexes, refined around the winner.
void EncodeBlock(const Coder& coder, const float* x, Bytes& out, float& h1, float& h2) {
  uint8_t codes[16];
  double best_error = INFINITY;
  uint32_t best = 1;
  // Trials work on copies of the history but share codes, so afterwards codes holds the last
  // trial, not the best.
  auto consider = [&](uint32_t index) {
    float a = h1, b = h2;
    const double error = CodeBlock(coder, x, index, codes, a, b);
    if (error < best_error) best_error = error, best = index;
  };
  // The index grows as a double because 1 * 1.25 cut to an integer would stay at 1.
  for (double index = 1; index <= kMaxGainIndex; index *= 1.25) consider(static_cast<uint32_t>(index));
  const uint32_t centre = best;
  for (int step = -24; step <= 24; ++step) {
    // The step is 1 up to a centre of 199 and about a hundredth of it above: 1000 tries 760 to
    // 1240 by tens.
    const int64_t index = static_cast<int64_t>(centre) + step * std::max<int64_t>(1, centre / 100);
    if (index >= 1 && index <= kMaxGainIndex) consider(static_cast<uint32_t>(index));
  }
  // Codes the winner once more, this time moving the caller's history on.
  CodeBlock(coder, x, best, codes, h1, h2);
  Put16(out, best - 1);
  out.insert(out.end(), codes, codes + 16);
}

}  // namespace

std::pair<int16_t, int16_t> StreamPredictor(uint16_t frequency, uint32_t rate) {
  const float root = static_cast<float>(std::sqrt(4.0));
  const float angle = (static_cast<float>(frequency) * (2.0f * std::numbers::pi_v<float>)) / static_cast<float>(rate);
  const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
  const float u = root - 1.0f;
  const float v = root - c;
  const float t = (v - u) * (v + u);
  const float m = (v - std::sqrt(t)) / u;
  // At frequency 0, c and m are 1, which gives 8192 and -4096, or 2 and -1 once EncodeStreamBlocks
  // divides by 4096. At a quarter of the rate m is about 0.268, giving 2195 and -294.
  return {static_cast<int16_t>(Saturate(8192.0f * m)), static_cast<int16_t>(Saturate(m * m * -4096.0f))};
}

std::vector<uint8_t> WriteStreamHeaderChunk(const BlockStreamHeader& h) {
  Bytes out;
  Put16(out, 0x8000);
  Put16(out, 0);  // the length, below
  out.push_back(h.coding_kind);
  out.push_back(h.block_bytes);
  out.push_back(h.bits_per_sample);
  out.push_back(h.channels);
  Put32(out, h.sample_rate);
  Put32(out, h.sample_count);
  Put16(out, h.filter_frequency);
  out.push_back(h.version);
  out.push_back(h.flags);
  // A mono header still gets two pairs; pairs that history lacks are written as zeros.
  const uint32_t pairs = std::max<uint32_t>(h.channels, 2);
  auto put_history = [&] {
    for (uint32_t k = 0; k < pairs; ++k) {
      const auto pair = k < h.history.size() ? h.history[k] : std::pair<int16_t, int16_t>{0, 0};
      Put16(out, static_cast<uint16_t>(pair.first));
      Put16(out, static_cast<uint16_t>(pair.second));
    }
  };
  if (h.version == 4) {
    Put32(out, 0);
    put_history();
  }
  Put16(out, static_cast<uint16_t>(h.region_lead));
  Put16(out, h.region_count);
  if (h.region_count != 0) {
    Put16(out, 0);
    Put16(out, h.region_kind);
    for (uint32_t value : h.region_values) Put32(out, value);
  }
  if (h.info) {
    out.insert(out.end(), {0x41, 0x49, 0x4E, 0x46});
    Put32(out, h.info_word);
    out.insert(out.end(), h.info_id.begin(), h.info_id.end());
    Put16(out, h.info_values[0]);
    Put16(out, 0);
    Put16(out, h.info_values[1]);
    Put16(out, h.info_values[2]);
  }
  // Versions 5 and up read history pairs at 24 over the standard layout;
  // short headers are padded so that they reach them.
  while (out.size() < 24 + 4 * pairs && h.version > 4) out.push_back(0);
  // The field leaves out the marker and itself: a version 0 header with region and information
  // block is 76 bytes long and stores 72.
  const uint32_t field = static_cast<uint32_t>(out.size()) - 4;
  out[2] = static_cast<uint8_t>(field >> 8);
  out[3] = static_cast<uint8_t>(field);
  return out;
}

std::vector<uint8_t> EncodeStreamBlocks(const BlockStreamHeader& header,
                                        const std::vector<std::vector<float>>& channels) {
  const auto [first, second] = StreamPredictor(header.filter_frequency, header.sample_rate);
  const Coder coder{static_cast<float>(first) / 4096.0f, static_cast<float>(second) / 4096.0f};
  const size_t samples = channels.empty() ? 0 : channels[0].size();
  // Rounds up: 33 samples make two frames, the second filled out with zeros.
  const size_t frames = (samples + kBlockSamples - 1) / kBlockSamples;
  std::vector<float> h1(channels.size()), h2(channels.size());
  for (size_t k = 0; k < channels.size() && k < header.history.size(); ++k) {
    h1[k] = static_cast<float>(header.history[k].first) / 32768.0f;
    h2[k] = static_cast<float>(header.history[k].second) / 32768.0f;
  }
  Bytes out;
  float block[kBlockSamples];
  for (size_t f = 0; f < frames; ++f) {
    for (size_t k = 0; k < channels.size(); ++k) {
      for (uint32_t i = 0; i < kBlockSamples; ++i) {
        const size_t at = f * kBlockSamples + i;
        block[i] = at < channels[k].size() ? channels[k][at] : 0.0f;
      }
      EncodeBlock(coder, block, out, h1[k], h2[k]);
    }
  }
  for (size_t k = 0; k < channels.size(); ++k) {
    Put16(out, 0x8000);
    out.insert(out.end(), 16, 0);
  }
  return out;
}

std::vector<uint8_t> WriteBlockStream(const BlockStreamHeader& header, const std::vector<std::vector<float>>& channels) {
  Bytes out = WriteStreamHeaderChunk(header);
  const Bytes blocks = EncodeStreamBlocks(header, channels);
  const size_t frame = std::max<size_t>(channels.size(), 1) * kBlockBytes;
  // Rounding down to whole frames keeps a frame within one chunk: 28672 bytes hold 1592 mono
  // blocks, so 28656 are used.
  const size_t per_chunk = kChunkPayload / frame * frame;
  for (size_t at = 0; at < blocks.size(); at += per_chunk) {
    const size_t size = std::min(per_chunk, blocks.size() - at);
    Put16(out, 0x8001);
    Put16(out, static_cast<uint32_t>(size));
    out.insert(out.end(), blocks.begin() + static_cast<std::ptrdiff_t>(at), blocks.begin() + static_cast<std::ptrdiff_t>(at + size));
  }
  return out;
}

}  // namespace korvend::tools
