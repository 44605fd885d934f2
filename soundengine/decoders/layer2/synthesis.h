#pragma once
// The subband synthesis filter bank: each row of 32 subband samples is
// matrixed into 64 new values of a 1,024-value FIFO, held as a ring whose
// start moves back by 64 values per row, and 32 output samples are the
// window-weighted sums of 16 taps of the FIFO. One window kernel per ring
// position has the wrap folded into its tap offsets, so the inner loop has
// neither a wrap test nor an index mask.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "soundengine/decoders/layer2/tables.h"

#include <array>
#include <cstdint>

namespace korvend::soundengine {

inline constexpr uint32_t kSynthesisRingSize = 1024;
inline constexpr int32_t kSynthesisRowStep = 64;
inline constexpr uint32_t kSynthesisPositions = kSynthesisRingSize / kSynthesisRowStep;

struct SynthesisState {
  uint8_t created;  // set to 1 by the decoder's creation; not read here
  uint8_t pad0[3];
  be_i32 offset[2];  // ring offset by channel, in floats: a multiple of 64
  be_u32 matrix;
  be_u32 window;
  be_f32 ring[kSynthesisRingSize];
  uint8_t reserved[8];
};
KORVEND_FIELD_AT(SynthesisState, ring, 20);
KORVEND_RECORD_SIZE(SynthesisState, 4124);

// The window-and-sum kernel of one ring position: (FIFO row, window, 32
// outputs).
using SynthesisWindowKernel = void (*)(const be_f32* fifo_row, const be_f32* window, be_f32* pcm_out);

// Tap i lies 128 (i div 2) + 96 (i mod 2) FIFO values after the row; the
// kernel of ring offset 64 k reads the taps that pass the ring's end 1,024
// values earlier.
constexpr std::array<int32_t, kSynthesisTapCount> SynthesisTapOffsets(uint32_t position) {
  std::array<int32_t, kSynthesisTapCount> taps{};
  for (uint32_t i = 0; i < kSynthesisTapCount; ++i) {
    const int32_t tap = static_cast<int32_t>(128 * (i / 2) + 96 * (i % 2));
    taps[i] = static_cast<int32_t>(kSynthesisRowStep * position) + tap < static_cast<int32_t>(kSynthesisRingSize)
                  ? tap
                  : tap - static_cast<int32_t>(kSynthesisRingSize);
  }
  return taps;
}

template <uint32_t Position>
void SynthesisWindowPos(const be_f32* fifo_row, const be_f32* window, be_f32* pcm_out);

// Entry k is the kernel of ring offset 64 k.
extern const std::array<SynthesisWindowKernel, kSynthesisPositions> kSynthesisWindowTable;

// channel must be 0: the state holds one ring.
void SynthesizeSubbandRow(uint32_t state, uint32_t subband_samples, uint32_t channel, uint32_t pcm_out);
// A granule's three consecutive rows, samples and output each 32 floats
// apart: the same results as three SynthesizeSubbandRow calls.
void SynthesizeGranuleRows(uint32_t state, uint32_t subband_samples, uint32_t channel, uint32_t pcm_out);
void ApplySynthesisMatrix(const be_f32* subband_samples, const be_f32* matrix, be_f32* fifo_row);
// The next row takes the guest tables again (after they were prepared).
void ForgetNativeSynthesisTables();
// Zeroes the state; then ring offsets 64, the prepared tables and the first
// byte set.
void ResetSynthesisState(uint32_t state);

}  // namespace korvend::soundengine
