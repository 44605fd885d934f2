#include "soundengine/decoders/layer2/synthesis.h"

#include "game/math/fma_clones.h"
#include "soundengine/voice/voice_constants.h"

#include <cmath>
#include <utility>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kSymmetricRows = 16;
constexpr uint32_t kUpperFirst = 33;
constexpr uint32_t kUpperEnd = 48;

// Row i of the matrix times the samples: the first product rounded, then
// fused steps in ascending order.
KORVEND_FMA_CLONES float Dot(const be_f32* row, const float* x) {
  float acc = float(row[0]) * x[0];
  for (uint32_t k = 1; k < kSubbandCount; ++k) acc = std::fma(float(row[k]), x[k], acc);
  return acc;
}

KORVEND_FMA_CLONES void WindowAndSum(const std::array<int32_t, kSynthesisTapCount>& taps, const be_f32* fifo_row,
                                     const be_f32* window, be_f32* pcm_out, float gain) {
  for (int32_t j = 0; j < static_cast<int32_t>(kSubbandCount); ++j) {
    const be_f32* w = window + kSynthesisTapCount * j;
    float acc = float(w[0]) * float(fifo_row[j + taps[0]]);
    for (uint32_t i = 1; i < kSynthesisTapCount; ++i) acc = std::fma(float(w[i]), float(fifo_row[j + taps[i]]), acc);
    pcm_out[j] = acc * gain;
  }
}

template <size_t... Positions>
constexpr std::array<SynthesisWindowKernel, kSynthesisPositions> MakeKernelTable(std::index_sequence<Positions...>) {
  return {&SynthesisWindowPos<Positions>...};
}

}  // namespace

template <uint32_t Position>
void SynthesisWindowPos(const be_f32* fifo_row, const be_f32* window, be_f32* pcm_out) {
  static constexpr std::array<int32_t, kSynthesisTapCount> kTaps = SynthesisTapOffsets(Position);
  WindowAndSum(kTaps, fifo_row, window, pcm_out, float(*kSynthesisOutputGain));
}

const std::array<SynthesisWindowKernel, kSynthesisPositions> kSynthesisWindowTable =
    MakeKernelTable(std::make_index_sequence<kSynthesisPositions>{});

void ApplySynthesisMatrix(const be_f32* subband_samples, const be_f32* matrix, be_f32* fifo_row) {
  float x[kSubbandCount];
  for (uint32_t k = 0; k < kSubbandCount; ++k) x[k] = subband_samples[k];
  for (uint32_t i = 0; i < kSymmetricRows; ++i) {
    const float s = Dot(matrix + kSubbandCount * i, x);
    fifo_row[i] = s;
    fifo_row[32 - i] = -s;
  }
  fifo_row[16] = kFloatZero;
  for (uint32_t i = kUpperFirst; i < kUpperEnd; ++i) {
    const float s = Dot(matrix + kSubbandCount * i, x);
    fifo_row[i] = s;
    fifo_row[96 - i] = s;
  }
  float sum = x[0];
  for (uint32_t k = 1; k < kSubbandCount; ++k) sum += x[k];
  fifo_row[48] = -sum;
}

void SynthesizeSubbandRow(uint32_t state, uint32_t subband_samples, uint32_t channel, uint32_t pcm_out) {
  SynthesisState& s = *GuestRecord<SynthesisState>(state);
  const int32_t offset = (int32_t(s.offset[channel]) - kSynthesisRowStep) & int32_t(kSynthesisRingSize - 1);
  s.offset[channel] = offset;
  be_f32* fifo_row = s.ring + offset;
  ApplySynthesisMatrix(GuestRecord<be_f32>(subband_samples), GuestRecord<be_f32>(s.matrix), fifo_row);
  kSynthesisWindowTable[static_cast<uint32_t>(offset) / kSynthesisRowStep](fifo_row, GuestRecord<be_f32>(s.window),
                                                                           GuestRecord<be_f32>(pcm_out));
}

void ResetSynthesisState(uint32_t state) {
  SynthesisState& s = *GuestRecord<SynthesisState>(state);
  s = SynthesisState{};
  s.created = 1;
  s.offset[0] = kSynthesisRowStep;
  s.offset[1] = kSynthesisRowStep;
  s.matrix = gLayer2Tables->matrix;
  s.window = gLayer2Tables->window;
}

}  // namespace korvend::soundengine
