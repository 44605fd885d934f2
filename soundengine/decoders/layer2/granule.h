#pragma once
// Layer II granule decoding: the sample codes of one granule (three samples
// of each coded subband) read from the frame's bit stream, dequantised with
// the subband's class and scale factor, and turned into 96 output samples by
// three synthesis rows. Only channel 0 is decoded.

#include <cstdint>

namespace korvend::soundengine {

// 96 samples written at pcm_out, or 0 (nothing read or written) when the
// frame is used up.
uint32_t DecodeLayer2Granule(uint32_t decoder, uint32_t pcm_out);
// Fills rows 0..2 of channel 0 of the sample buffer; part (0..2) selects the
// scale factors.
void DequantizeGranule(uint32_t reader, uint32_t info, uint32_t allocation, uint32_t scale_factor_index,
                       uint32_t part, uint32_t sample_buffer, uint32_t scale_factor_table);

}  // namespace korvend::soundengine
