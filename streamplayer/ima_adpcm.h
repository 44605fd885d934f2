#pragma once
// The standard IMA ADPCM tables and one 4-bit step: the predictor and the
// step index are clamped after every sample. The library's decoder and the
// demo tools' encoder share them.

#include <algorithm>
#include <array>
#include <cstdint>

namespace korvend::streamplayer {

inline constexpr std::array<int32_t, 89> kImaStepTable = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};

inline constexpr std::array<int32_t, 16> kImaIndexTable = {-1, -1, -1, -1, 2, 4, 6, 8,
                                                           -1, -1, -1, -1, 2, 4, 6, 8};

inline constexpr int32_t kImaMaxIndex = 88;

struct ImaChannelState {
  int32_t predictor = 0;
  int32_t index = 0;
};

// Decodes one 4-bit code, updating the channel's state; the new sample.
inline int16_t DecodeImaNibble(ImaChannelState& state, uint32_t code) {
  const int32_t step = kImaStepTable[static_cast<size_t>(state.index)];
  int32_t diff = step >> 3;
  if ((code & 1u) != 0u) diff += step >> 2;
  if ((code & 2u) != 0u) diff += step >> 1;
  if ((code & 4u) != 0u) diff += step;
  if ((code & 8u) != 0u) diff = -diff;
  state.predictor = std::clamp(state.predictor + diff, -32768, 32767);
  state.index = std::clamp(state.index + kImaIndexTable[code & 15u], 0, kImaMaxIndex);
  return static_cast<int16_t>(state.predictor);
}

}  // namespace korvend::streamplayer
