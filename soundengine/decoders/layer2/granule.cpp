/*
 * Decodes one granule per call: codes are read from the bit reader subband by subband, scaled into
 * three rows of 32 floats, and the rows are synthesised to output samples. The reader,
 * granule_index and the sample buffer belong to the decoder record and carry over between calls,
 * so granules must be decoded in order.
 */
#include "soundengine/decoders/layer2/granule.h"

#include "game/math/fma_clones.h"
#include "soundengine/decoders/layer2/bit_reader.h"
#include "soundengine/decoders/layer2/layer2_decoder.h"
#include "soundengine/decoders/layer2/synthesis.h"
#include "soundengine/voice/voice_constants.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

constexpr int32_t kWidestSingleRead = 8;

struct SampleCodes {
  uint32_t c[kGranuleRows];
};

// The first code lies in the highest bits: with bits = 3, a read of 342 (binary 101 010 110) gives
// 5, 2, 6. Codes wider than 8 bits are read one at a time in the same order.
SampleCodes ReadUngrouped(uint32_t reader, int32_t bits) {
  if (bits <= kWidestSingleRead) {
    const uint32_t all = ReadDecoderBits(reader, 3 * bits);
    const uint32_t mask = (1u << bits) - 1u;
    return {{all >> (2 * bits), (all >> bits) & mask, all & mask}};
  }
  SampleCodes codes{};
  for (uint32_t& c : codes.c) c = ReadDecoderBits(reader, bits);
  return codes;
}

// Takes the base-Levels digits, lowest first: for 3 levels, 17 gives 2, 2, 1. The last remainder
// keeps the code in range when w is too large: 31 gives 1, 1, 0.
template <uint32_t Levels>
SampleCodes Split(uint32_t w) {
  return {{w % Levels, (w / Levels) % Levels, (w / (Levels * Levels)) % Levels}};
}

SampleCodes ReadGrouped(uint32_t reader, int32_t bits, int32_t levels) {
  const uint32_t w = ReadDecoderBits(reader, bits);
  switch (levels) {
    case 3: return Split<3>(w);
    case 5: return Split<5>(w);
    case 9: return Split<9>(w);
    default: {
      // Avoids a division by zero: levels of 0 or less give three zero codes.
      const uint32_t n = levels > 0 ? static_cast<uint32_t>(levels) : 1u;
      return {{w % n, (w / n) % n, (w / n / n) % n}};
    }
  }
}

KORVEND_FMA_CLONES void WriteRows(be_f32* rows, uint32_t subband, const SampleCodes& codes, float v, float u) {
  for (uint32_t r = 0; r < kGranuleRows; ++r)
    rows[r * kSubbandCount + subband] = std::fma(static_cast<float>(codes.c[r]), v, u);
}

}  // namespace

void DequantizeGranule(uint32_t reader, uint32_t info, uint32_t allocation, uint32_t scale_factor_index,
                       uint32_t part, uint32_t sample_buffer, uint32_t scale_factor_table) {
  const Layer2FrameInfo& f = *GuestRecord<Layer2FrameInfo>(info);
  const be_i32* bits = GuestRecord<be_i32>(allocation);
  const be_i32* index = GuestRecord<be_i32>(scale_factor_index) + part * kSubbandCount;
  const be_f32* scale = GuestRecord<be_f32>(scale_factor_table);
  be_f32* rows = GuestRecord<be_f32>(sample_buffer);
  const int32_t limit = std::min<int32_t>(f.subband_limit, static_cast<int32_t>(kSubbandCount));
  for (int32_t sb = 0; sb < limit; ++sb) {
    const int32_t a = bits[sb];
    if (a == 0) {
      // No bits are read for an unallocated subband, but its cells must be overwritten because the
      // buffer is reused from granule to granule.
      for (uint32_t r = 0; r < kGranuleRows; ++r) rows[r * kSubbandCount + sb] = kFloatZero;
      continue;
    }
    const Layer2QuantClass& q = GuestRecord<Layer2QuantClass>(f.class_table)[sb * kClassesPerSubband + (a & 15)];
    // The mask keeps the index within 64 entries: 65 reads entry 1.
    const float s = scale[int32_t(index[sb]) & 63];
    const float v = s * float(q.step);
    const float u = s * float(q.offset);
    const SampleCodes codes = q.grouping == kUngroupedCodes ? ReadUngrouped(reader, q.code_bits)
                                                            : ReadGrouped(reader, q.code_bits, q.levels);
    WriteRows(rows, static_cast<uint32_t>(sb), codes, v, u);
  }
  for (uint32_t sb = static_cast<uint32_t>(std::max(limit, 0)); sb < kSubbandCount; ++sb)
    for (uint32_t r = 0; r < kGranuleRows; ++r) rows[r * kSubbandCount + sb] = kFloatZero;
}

uint32_t DecodeLayer2Granule(uint32_t decoder, uint32_t pcm_out) {
  Layer2Decoder& d = *GuestRecord<Layer2Decoder>(decoder);
  const int32_t g = d.granule_index;
  if (g == static_cast<int32_t>(kGranulesPerFrame)) return 0;
  const uint32_t buffer = d.sample_buffer;
  // g / 4 gives each scale factor part four granules: 0 to 3 use part 0, 4 to 7 part 1, 8 to 11
  // part 2.
  DequantizeGranule(d.reader, decoder + offsetof(Layer2Decoder, info), decoder + offsetof(Layer2Decoder, allocation),
                    decoder + offsetof(Layer2Decoder, scale_factor_index), static_cast<uint32_t>(g / 4), buffer,
                    d.scale_factor_table);
  SynthesizeGranuleRows(d.synthesis, buffer, 0u, pcm_out);
  d.granule_index = g + 1;
  return kGranuleSamples;
}

}  // namespace korvend::soundengine
