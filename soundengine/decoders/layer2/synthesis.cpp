#include "soundengine/decoders/layer2/synthesis.h"

#include "game/math/fma_clones.h"
#include "soundengine/voice/voice_constants.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kSymmetricRows = 16;
constexpr uint32_t kUpperFirst = 33;
constexpr uint32_t kUpperEnd = 48;
constexpr uint32_t kMatrixSlots = 32;  // rows 0..15, then 33..47, then none

// The inner loops run across rows or output samples, whose sums are
// independent: vectorising them keeps each sum's order.
#define KORVEND_VECTOR_LOOPS __attribute__((optimize("tree-vectorize")))

// Host-order copies of the guest tables a thread synthesises with, laid out
// for the inner loops: the window by tap then output sample, the used matrix
// rows by coefficient then row. Taken again when a state names other tables
// or the tables were prepared anew. The sums keep the guest tables' order of
// operations, so the results are the same bits.
struct NativeTables {
  uint32_t matrix_address = 0;
  uint32_t window_address = 0;
  uint32_t generation = 0;
  alignas(32) float matrix[kSubbandCount][kMatrixSlots];
  alignas(32) float window[kSynthesisTapCount][kSubbandCount];
};

uint32_t gTableGeneration = 1;
thread_local NativeTables tNative;

NativeTables& Native(const be_f32* matrix, const be_f32* window) {
  NativeTables& n = tNative;
  const uint32_t matrix_address = matrix == nullptr ? n.matrix_address : GuestPtrTo(matrix).address();
  const uint32_t window_address = window == nullptr ? n.window_address : GuestPtrTo(window).address();
  if (n.generation != gTableGeneration) n.matrix_address = n.window_address = 0;
  n.generation = gTableGeneration;
  if (matrix != nullptr && matrix_address != n.matrix_address) {
    for (uint32_t k = 0; k < kSubbandCount; ++k) {
      for (uint32_t slot = 0; slot < kMatrixSlots; ++slot) {
        const uint32_t row = slot < kSymmetricRows ? slot : slot - kSymmetricRows + kUpperFirst;
        n.matrix[k][slot] = row < kUpperEnd ? float(matrix[kSubbandCount * row + k]) : 0.0f;
      }
    }
    n.matrix_address = matrix_address;
  }
  if (window != nullptr && window_address != n.window_address) {
    for (uint32_t j = 0; j < kSubbandCount; ++j)
      for (uint32_t i = 0; i < kSynthesisTapCount; ++i) n.window[i][j] = window[kSynthesisTapCount * j + i];
    n.window_address = window_address;
  }
  return n;
}

// N big-endian floats to host order and back.
template <uint32_t N>
inline void LoadFloats(const be_f32* from, float* __restrict to) {
  uint32_t words[N];
  std::memcpy(words, from, sizeof words);
  for (uint32_t i = 0; i < N; ++i) words[i] = __builtin_bswap32(words[i]);
  std::memcpy(to, words, sizeof words);
}
template <uint32_t N>
inline void StoreFloats(const float* from, be_f32* to) {
  uint32_t words[N];
  std::memcpy(words, from, sizeof words);
  for (uint32_t i = 0; i < N; ++i) words[i] = __builtin_bswap32(words[i]);
  std::memcpy(static_cast<void*>(to), words, sizeof words);
}

// The 64 new FIFO values of a row: the 31 dot products of the used matrix
// rows with the samples, each the first product rounded, then fused steps in
// ascending order; V[16] is zero and V[48] the negated sum.
KORVEND_FMA_CLONES KORVEND_VECTOR_LOOPS void MatrixRow(const float (&matrix)[kSubbandCount][kMatrixSlots],
                                                       const be_f32* subband_samples, be_f32* fifo_row) {
  float x[kSubbandCount];
  LoadFloats<kSubbandCount>(subband_samples, x);
  float acc[kMatrixSlots];
  for (uint32_t slot = 0; slot < kMatrixSlots; ++slot) acc[slot] = matrix[0][slot] * x[0];
  for (uint32_t k = 1; k < kSubbandCount; ++k)
    for (uint32_t slot = 0; slot < kMatrixSlots; ++slot) acc[slot] = std::fma(matrix[k][slot], x[k], acc[slot]);
  float v[2 * kSubbandCount];
  for (uint32_t i = 0; i < kSymmetricRows; ++i) {
    v[i] = acc[i];
    v[32 - i] = -acc[i];
  }
  v[16] = kFloatZero;
  for (uint32_t i = kUpperFirst; i < kUpperEnd; ++i) {
    const float s = acc[i - kUpperFirst + kSymmetricRows];
    v[i] = s;
    v[96 - i] = s;
  }
  float sum = x[0];
  for (uint32_t k = 1; k < kSubbandCount; ++k) sum += x[k];
  v[48] = -sum;
  StoreFloats<2 * kSubbandCount>(v, fifo_row);
}

// Output j: tap 0's product rounded, then taps 1..15 in fused steps.
KORVEND_FMA_CLONES KORVEND_VECTOR_LOOPS void WindowRow(const float (&window)[kSynthesisTapCount][kSubbandCount],
                                                       const int32_t* offsets, const be_f32* fifo_row, float gain,
                                                       be_f32* pcm_out) {
  float taps[kSynthesisTapCount][kSubbandCount];
  for (uint32_t i = 0; i < kSynthesisTapCount; ++i) LoadFloats<kSubbandCount>(fifo_row + offsets[i], taps[i]);
  float acc[kSubbandCount];
  for (uint32_t j = 0; j < kSubbandCount; ++j) acc[j] = window[0][j] * taps[0][j];
  for (uint32_t i = 1; i < kSynthesisTapCount; ++i)
    for (uint32_t j = 0; j < kSubbandCount; ++j) acc[j] = std::fma(window[i][j], taps[i][j], acc[j]);
  float out[kSubbandCount];
  for (uint32_t j = 0; j < kSubbandCount; ++j) out[j] = acc[j] * gain;
  StoreFloats<kSubbandCount>(out, pcm_out);
}

template <size_t... Positions>
constexpr std::array<SynthesisWindowKernel, kSynthesisPositions> MakeKernelTable(std::index_sequence<Positions...>) {
  return {&SynthesisWindowPos<Positions>...};
}

}  // namespace

void ForgetNativeSynthesisTables() { ++gTableGeneration; }

template <uint32_t Position>
void SynthesisWindowPos(const be_f32* fifo_row, const be_f32* window, be_f32* pcm_out) {
  static constexpr std::array<int32_t, kSynthesisTapCount> kTaps = SynthesisTapOffsets(Position);
  WindowRow(Native(nullptr, window).window, kTaps.data(), fifo_row, float(*kSynthesisOutputGain), pcm_out);
}

const std::array<SynthesisWindowKernel, kSynthesisPositions> kSynthesisWindowTable =
    MakeKernelTable(std::make_index_sequence<kSynthesisPositions>{});

void ApplySynthesisMatrix(const be_f32* subband_samples, const be_f32* matrix, be_f32* fifo_row) {
  MatrixRow(Native(matrix, nullptr).matrix, subband_samples, fifo_row);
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
