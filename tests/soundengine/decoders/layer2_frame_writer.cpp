/*
 * Packs subband content into single-channel Layer II frames, most significant bit first.
 * WriteLayer2Frame serialises one Layer2FrameContent in decoder order: header, optional check
 * word, allocations, selections, scale factors, then codes granule by granule. NoiseLayer2Frames
 * and SweptLayer2Frames fill such contents, pass each through WriteLayer2Frame and append the
 * results into one stream. The noise generator budgets its bits with the same helpers that size
 * the written fields, so a change to a field's width has to reach both sides.
 */
#include "tests/soundengine/decoders/layer2_frame_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>

namespace korvend::soundengine::test {
namespace {

// Tied to the 128u in FrameBytes: the header's rate and the frame's length have to change
// together.
constexpr uint32_t kBitrateIndex128 = 8;
// The shorter rows are padded with zeros that no allocation reaches: a 3-bit field stops at 7
// (index 6), a 2-bit field at 3 (index 2).
constexpr uint32_t kLevels[4][15] = {
    {3, 7, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383, 32767, 65535},
    {3, 5, 7, 9, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 65535},
    {3, 5, 7, 9, 15, 31, 65535},
    {3, 5, 65535},
};

// Subbands 0-2, 3-10, 11-22 and 23-29 share a row each.
uint32_t Row(uint32_t sb) { return sb <= 2 ? 0 : sb <= 10 ? 1 : sb <= 22 ? 2 : 3; }
// The levels of allocation `allocation` (>= 1) in subband sb, and the bits
// of the allocation field.
uint32_t Layer2Levels(uint32_t sb, uint32_t allocation) { return kLevels[Row(sb)][allocation - 1]; }
uint32_t Layer2AllocationBits(uint32_t sb) { return sb <= 10 ? 4 : sb <= 22 ? 3 : 2; }
bool Grouped(uint32_t levels) { return levels == 3 || levels == 5 || levels == 9; }
// Bits of one granule's samples of a subband.
uint32_t SampleBits(uint32_t levels) {
  // Three samples form one base-n number: 27 values fit 5 bits, 125 fit 7 and 729 fit 10.
  if (Grouped(levels)) return levels == 3 ? 5 : levels == 5 ? 7 : 10;
  // The other level counts are 2^b - 1, so the logarithm is exact: 7 levels give 3 * 3 = 9 bits,
  // 65535 give 48.
  return 3 * static_cast<uint32_t>(std::log2(levels + 1));
}
// Selections 1 and 3 both send two factors.
uint32_t ScaleFactorsSent(uint32_t selection) { return selection == 2 ? 1 : selection == 0 ? 3 : 2; }

uint32_t FrameBytes(const Layer2FrameFormat& format) {
  if (format.sample_rate != 44100 && format.sample_rate != 32000)
    throw std::invalid_argument("Layer II writer: no sampling index for rate " + std::to_string(format.sample_rate));
  // Truncated, as no padding is ever signalled: 18432000 / 44100 gives 417 bytes, while 32000
  // divides evenly into 576.
  return 144000u * 128u / format.sample_rate;
}
uint32_t FixedBits(const Layer2FrameFormat& format) {
  // The allocation fields add 44 + 36 + 14 = 94 bits, so the total is 126, or 142 with the check
  // word.
  uint32_t bits = 32 + (format.with_check_word ? 16 : 0);
  for (uint32_t sb = 0; sb < kLayer2WriterSubbands; ++sb) bits += Layer2AllocationBits(sb);
  return bits;
}

class BitWriter {
 public:
  explicit BitWriter(uint32_t bytes) : bytes_(bytes, 0) {}
  // Only sets bits and relies on the buffer starting as zeros; zero bits still advance the
  // position.
  void Put(uint32_t value, uint32_t bits) {
    for (uint32_t b = bits; b-- > 0; ++at_)
      if ((value >> b) & 1u) bytes_[at_ / 8] = static_cast<uint8_t>(bytes_[at_ / 8] | 0x80u >> (at_ % 8));
  }
  uint32_t at() const { return at_; }
  // Returned by reference so that the check word can be patched in after later fields are written.
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  uint32_t at_ = 0;
};

// Runs the check register (x^16 + x^15 + x^2 + 1) over the bits [from, to)
// of the frame.
uint32_t UpdateCheck(uint32_t crc, const std::vector<uint8_t>& frame, uint32_t from, uint32_t to) {
  for (uint32_t at = from; at < to; ++at) {
    const uint32_t bit = frame[at / 8] >> (7 - at % 8) & 1u;
    const uint32_t top = crc >> 15 & 1u;
    crc = crc << 1 & 0xFFFF;
    // 0x8005 holds the terms below x^16, which is the bit just shifted out. Returning the bare
    // register lets a second range continue from the first.
    if (top != bit) crc ^= 0x8005;
  }
  return crc;
}

}  // namespace

std::vector<uint8_t> WriteLayer2Frame(const Layer2FrameContent& c, const Layer2FrameFormat& format) {
  BitWriter w(FrameBytes(format));
  w.Put(0xFFF, 12);
  w.Put(1, 1);  // the full rates
  w.Put(2, 2);  // Layer II
  // The header bit is inverted: 0 announces a check word.
  w.Put(format.with_check_word ? 0 : 1, 1);
  w.Put(kBitrateIndex128, 4);
  w.Put(format.sample_rate == 44100 ? 0 : 2, 2);
  w.Put(0, 2);  // no padding, private bit
  w.Put(3, 2);  // single channel
  w.Put(0, 6);  // mode extension, copyright, original, emphasis
  // Reserves bytes 4 and 5; the value depends on fields that are written later.
  if (format.with_check_word) w.Put(0, 16);
  const uint32_t protected_from = w.at();
  for (uint32_t sb = 0; sb < kLayer2WriterSubbands; ++sb) w.Put(c.allocation[sb], Layer2AllocationBits(sb));
  for (uint32_t sb = 0; sb < kLayer2WriterSubbands; ++sb)
    if (c.allocation[sb] != 0) w.Put(c.selection[sb], 2);
  if (format.with_check_word) {
    // Over the header's last 16 bits, the allocations and the selections.
    std::vector<uint8_t>& bytes = w.bytes();
    // The two ranges skip the check word itself, bits 32 to 47. This has to run before the scale
    // factors are put, as w.at() marks the end of the selections.
    const uint32_t crc = UpdateCheck(UpdateCheck(0xFFFF, bytes, 16, 32), bytes, protected_from, w.at());
    bytes[4] = static_cast<uint8_t>(crc >> 8);
    bytes[5] = static_cast<uint8_t>(crc);
  }
  for (uint32_t sb = 0; sb < kLayer2WriterSubbands; ++sb) {
    if (c.allocation[sb] == 0) continue;
    for (uint32_t k = 0; k < ScaleFactorsSent(c.selection[sb]); ++k) w.Put(c.scale_factors[sb][k], 6);
  }
  for (uint32_t g = 0; g < kLayer2WriterGranules; ++g) {
    for (uint32_t sb = 0; sb < kLayer2WriterSubbands; ++sb) {
      if (c.allocation[sb] == 0) continue;
      const uint32_t levels = Layer2Levels(sb, c.allocation[sb]);
      const uint32_t* s = c.codes[g][sb];
      if (Grouped(levels)) {
        // The first sample is the lowest digit: with 3 levels, samples 2, 1, 0 give 2 + 3 * (1 + 3
        // * 0) = 5.
        w.Put(s[0] + levels * (s[1] + levels * s[2]), SampleBits(levels));
      } else {
        for (uint32_t k = 0; k < 3; ++k) w.Put(s[k], SampleBits(levels) / 3);
      }
    }
  }
  if (w.at() > w.bytes().size() * 8)
    throw std::invalid_argument("Layer II writer: content of " + std::to_string(w.at()) + " bits overflows the frame");
  return w.bytes();
}

std::vector<uint8_t> NoiseLayer2Frames(uint32_t count, const Layer2FrameFormat& format, uint32_t seed) {
  std::mt19937 random(seed);
  auto below = [&random](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  std::vector<uint8_t> out;
  for (uint32_t f = 0; f < count; ++f) {
    Layer2FrameContent c;
    uint32_t bits = FixedBits(format);
    uint32_t order[kLayer2WriterSubbands];
    for (uint32_t sb = 0; sb < kLayer2WriterSubbands; ++sb) order[sb] = sb;
    // A random order keeps the low subbands from always claiming the bit budget first.
    std::shuffle(order, order + kLayer2WriterSubbands, random);
    for (const uint32_t sb : order) {
      const uint32_t allocation = 1 + below((1u << Layer2AllocationBits(sb)) - 1);
      const uint32_t selection = below(4);
      const uint32_t levels = Layer2Levels(sb, allocation);
      const uint32_t cost = 2 + 6 * ScaleFactorsSent(selection) + kLayer2WriterGranules * SampleBits(levels);
      // A subband that does not fit keeps allocation 0, and a cheaper one later in the order may
      // still fit. Subband 0 at allocation 15 with selection 0 costs 2 + 18 + 12 * 48 = 596 of the
      // 3336 bits at 44.1 kHz.
      if (bits + cost > FrameBytes(format) * 8) continue;
      bits += cost;
      c.allocation[sb] = static_cast<uint8_t>(allocation);
      c.selection[sb] = static_cast<uint8_t>(selection);
      // Indices run from 6 to 62, so 63 is never produced.
      for (uint8_t& s : c.scale_factors[sb]) s = static_cast<uint8_t>(6 + below(57));
      // 2^b - 1 levels take codes up to 2^b - 2; grouped digits stay below n.
      for (uint32_t g = 0; g < kLayer2WriterGranules; ++g)
        for (uint32_t& code : c.codes[g][sb]) code = below(levels);
    }
    const std::vector<uint8_t> frame = WriteLayer2Frame(c, format);
    out.insert(out.end(), frame.begin(), frame.end());
  }
  return out;
}

std::vector<uint8_t> SweptLayer2Frames(uint32_t count, const Layer2FrameFormat& format) {
  std::vector<uint8_t> out;
  double phase = 0;
  for (uint32_t f = 0; f < count; ++f) {
    Layer2FrameContent c;
    // With 60 frames each subband gets two; with fewer than 30 some subbands are skipped.
    const uint32_t sb = f * kLayer2WriterSubbands / count;
    const uint32_t allocation = (1u << Layer2AllocationBits(sb)) - 1;  // the finest class
    const uint32_t levels = Layer2Levels(sb, allocation);
    c.allocation[sb] = static_cast<uint8_t>(allocation);
    c.selection[sb] = 2;
    c.scale_factors[sb][0] = 3;  // 1.0
    // Within the subband the tone rises from 0.05 to 0.45 of its width.
    for (uint32_t g = 0; g < kLayer2WriterGranules; ++g) {
      for (uint32_t k = 0; k < 3; ++k) {
        const double step = 0.05 + 0.4 * double(f * 36 + g * 3 + k) / double(count * 36);
        // The phase carries over from frame to frame, so the sine has no jump at a frame border.
        phase += std::numbers::pi * step;
        // Stays within 0.05 to 0.95, which keeps the codes clear of both ends of the range.
        const double v = 0.5 + 0.45 * std::sin(phase);
        c.codes[g][sb][k] = static_cast<uint32_t>(std::lround(v * double(levels - 1)));
      }
    }
    const std::vector<uint8_t> frame = WriteLayer2Frame(c, format);
    out.insert(out.end(), frame.begin(), frame.end());
  }
  return out;
}

}  // namespace korvend::soundengine::test
