#pragma once
// Layer II frame parsing: the search for the next sync word (or the stream's
// end marker), the 20 header bits, the frame layout, the bit allocation, the
// scale factor selection and the scale factor indices of one frame, read
// into the decoder core. Only single-channel Layer II frames are accepted;
// a protected frame's check word is read and skipped.

#include <cstdint>

namespace korvend::soundengine {

inline constexpr uint32_t kStreamEndMarker = 0x8001000Cu;
inline constexpr int32_t kFrameSyncFound = 1;
inline constexpr int32_t kFrameEndMarker = 2;
inline constexpr int32_t kFrameNoData = -1;

// 1 sync word found, 2 end marker found, -1 no more data.
int32_t FindFrameSync(uint32_t reader);
// 0 accepted, -1 rejected.
int32_t ParseFrameHeader(uint32_t reader, uint32_t header);
void ComputeFrameLayout(uint32_t header, uint32_t info);
void ReadBitAllocation(uint32_t reader, uint32_t info, uint32_t allocation);
void ReadScaleFactors(uint32_t reader, uint32_t info, uint32_t allocation, uint32_t scfsi,
                      uint32_t scale_factor_index);
// 0 a frame's side information is ready, 1 the stream has ended, -1 error
// or no data.
int32_t DecodeLayer2Frame(uint32_t decoder);

// What the first four bytes of a frame (sync word included) say about the
// allocation table it is coded with. The table follows from the sampling
// rate and the bit rate; the decoder holds only the 30-subband one of
// MPEG-1 (44.1 and 32 kHz at 96 kbit/s and above): 48 kHz, lower bit rates,
// free format and the half rates take tables it does not have.
struct Layer2FrameRates {
  bool layer_two = false;   // a sync word and the Layer II code
  uint32_t sample_rate = 0; // Hz, 0 for the reserved code
  uint32_t bit_rate = 0;    // kbit/s, 0 for free format and the forbidden code
  bool decodable = false;   // coded with the decoder's allocation table
};
Layer2FrameRates ReadLayer2FrameRates(const uint8_t* bytes);

}  // namespace korvend::soundengine
