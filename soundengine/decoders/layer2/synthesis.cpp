#include "soundengine/decoders/layer2/synthesis.h"

#include "soundengine/decoders/layer2/layer2_decoder.h"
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

// The synthesis loops run across rows or output samples, whose sums are
// independent, eight lanes at a time: each lane keeps its own sum's order of
// operations. They are built for processors with AVX2 and FMA, with FMA
// alone, and for any x86-64 (with the same clone exceptions as
// KORVEND_FMA_CLONES).
#if defined(__SANITIZE_THREAD__) || defined(__clang__)
#define KORVEND_SYNTHESIS_CLONES
#else
#define KORVEND_SYNTHESIS_CLONES __attribute__((target_clones("arch=x86-64-v3", "fma", "default")))
#endif

using Lanes = float __attribute__((vector_size(32)));
using LaneBytes = uint8_t __attribute__((vector_size(32)));
constexpr uint32_t kLaneCount = 8;
constexpr uint32_t kLaneGroups = kSubbandCount / kLaneCount;

// Reverses the bytes of each lane: big-endian words to host order and back.
inline void SwapLaneBytes(Lanes& v) {
  LaneBytes b;
  std::memcpy(&b, &v, sizeof b);
#if defined(__clang__)
  b = __builtin_shufflevector(b, b, 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 19, 18, 17, 16, 23, 22, 21,
                              20, 27, 26, 25, 24, 31, 30, 29, 28);
#else
  b = __builtin_shuffle(b, LaneBytes{3,  2,  1,  0,  7,  6,  5,  4,  11, 10, 9,  8,  15, 14, 13, 12,
                                     19, 18, 17, 16, 23, 22, 21, 20, 27, 26, 25, 24, 31, 30, 29, 28});
#endif
  std::memcpy(&v, &b, sizeof v);
}
inline void LoadGuestLanes(const be_f32* from, Lanes& to) {
  std::memcpy(&to, from, sizeof to);
  SwapLaneBytes(to);
}
inline void StoreGuestLanes(const Lanes& from, be_f32* to) {
  Lanes v = from;
  SwapLaneBytes(v);
  std::memcpy(static_cast<void*>(to), &v, sizeof v);
}
inline void LoadLanes(const float* from, Lanes& to) { std::memcpy(&to, from, sizeof to); }
inline void StoreLanes(const Lanes& from, float* to) { std::memcpy(to, &from, sizeof from); }
// acc = a b + acc in each lane, rounded once.
inline void FusedStep(Lanes& acc, const Lanes& a, const Lanes& b) {
  for (uint32_t e = 0; e < kLaneCount; ++e) acc[e] = std::fma(a[e], b[e], acc[e]);
}
inline void FusedStep(Lanes& acc, const Lanes& a, float b) {
  for (uint32_t e = 0; e < kLaneCount; ++e) acc[e] = std::fma(a[e], b, acc[e]);
}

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

// The 64 new FIFO values of each of Rows rows of samples (consecutive in
// the guest buffer), in host order: the 31 dot products of the used matrix
// rows with the samples, each the first product rounded, then fused steps in
// ascending order; V[16] is zero and V[48] the negated sum. The rows are
// independent, so they run side by side.
template <uint32_t Rows>
KORVEND_SYNTHESIS_CLONES void MatrixRows(const float (&matrix)[kSubbandCount][kMatrixSlots],
                                         const be_f32* subband_samples, float (&v)[Rows][2 * kSubbandCount]) {
  float x[Rows][kSubbandCount];
  for (uint32_t r = 0; r < Rows; ++r) {
    for (uint32_t g = 0; g < kLaneGroups; ++g) {
      Lanes lanes;
      LoadGuestLanes(subband_samples + kSubbandCount * r + kLaneCount * g, lanes);
      StoreLanes(lanes, x[r] + kLaneCount * g);
    }
  }
  Lanes acc[Rows][kLaneGroups];
  Lanes m;
#pragma GCC unroll 4
  for (uint32_t g = 0; g < kLaneGroups; ++g) {
    LoadLanes(matrix[0] + kLaneCount * g, m);
#pragma GCC unroll 3
    for (uint32_t r = 0; r < Rows; ++r) acc[r][g] = m * x[r][0];
  }
  for (uint32_t k = 1; k < kSubbandCount; ++k) {
#pragma GCC unroll 4
    for (uint32_t g = 0; g < kLaneGroups; ++g) {
      LoadLanes(matrix[k] + kLaneCount * g, m);
#pragma GCC unroll 3
      for (uint32_t r = 0; r < Rows; ++r) FusedStep(acc[r][g], m, x[r][k]);
    }
  }
  for (uint32_t r = 0; r < Rows; ++r) {
    float a[kMatrixSlots];
    for (uint32_t g = 0; g < kLaneGroups; ++g) StoreLanes(acc[r][g], a + kLaneCount * g);
    for (uint32_t i = 0; i < kSymmetricRows; ++i) {
      v[r][i] = a[i];
      v[r][32 - i] = -a[i];
    }
    v[r][16] = kFloatZero;
    for (uint32_t i = kUpperFirst; i < kUpperEnd; ++i) {
      const float s = a[i - kUpperFirst + kSymmetricRows];
      v[r][i] = s;
      v[r][96 - i] = s;
    }
    float sum = x[r][0];
    for (uint32_t k = 1; k < kSubbandCount; ++k) sum += x[r][k];
    v[r][48] = -sum;
  }
}

// Writes a row's host-order FIFO values to the guest ring.
KORVEND_SYNTHESIS_CLONES void StoreFifoRow(const float (&v)[2 * kSubbandCount], be_f32* fifo_row) {
  for (uint32_t g = 0; g < 2 * kLaneGroups; ++g) {
    Lanes lanes;
    LoadLanes(v + kLaneCount * g, lanes);
    StoreGuestLanes(lanes, fifo_row + kLaneCount * g);
  }
}

// Output j: tap 0's product rounded, then taps 1..15 in fused steps, then
// the gain.
KORVEND_SYNTHESIS_CLONES void WindowRow(const float (&window)[kSynthesisTapCount][kSubbandCount],
                                        const int32_t* offsets, const be_f32* fifo_row, float gain,
                                        be_f32* pcm_out) {
  Lanes acc[kLaneGroups];
  Lanes w, tap;
#pragma GCC unroll 4
  for (uint32_t g = 0; g < kLaneGroups; ++g) {
    LoadLanes(window[0] + kLaneCount * g, w);
    LoadGuestLanes(fifo_row + offsets[0] + kLaneCount * g, tap);
    acc[g] = w * tap;
  }
  for (uint32_t i = 1; i < kSynthesisTapCount; ++i) {
#pragma GCC unroll 4
    for (uint32_t g = 0; g < kLaneGroups; ++g) {
      LoadLanes(window[i] + kLaneCount * g, w);
      LoadGuestLanes(fifo_row + offsets[i] + kLaneCount * g, tap);
      FusedStep(acc[g], w, tap);
    }
  }
#pragma GCC unroll 4
  for (uint32_t g = 0; g < kLaneGroups; ++g) StoreGuestLanes(acc[g] * gain, pcm_out + kLaneCount * g);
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
  float v[1][2 * kSubbandCount];
  MatrixRows<1>(Native(matrix, nullptr).matrix, subband_samples, v);
  StoreFifoRow(v[0], fifo_row);
}

namespace {

// Rows consecutive rows of samples (and of output): the matrix products of
// all of them side by side (they do not read the ring), then each row in
// turn enters the ring and is windowed, as row-by-row synthesis does.
template <uint32_t Rows>
void SynthesizeRows(uint32_t state, uint32_t subband_samples, uint32_t channel, uint32_t pcm_out) {
  SynthesisState& s = *GuestRecord<SynthesisState>(state);
  float v[Rows][2 * kSubbandCount];
  MatrixRows<Rows>(Native(GuestRecord<be_f32>(s.matrix), nullptr).matrix, GuestRecord<be_f32>(subband_samples), v);
  be_f32* out = GuestRecord<be_f32>(pcm_out);
  for (uint32_t r = 0; r < Rows; ++r) {
    const int32_t offset = (int32_t(s.offset[channel]) - kSynthesisRowStep) & int32_t(kSynthesisRingSize - 1);
    s.offset[channel] = offset;
    be_f32* fifo_row = s.ring + offset;
    StoreFifoRow(v[r], fifo_row);
    kSynthesisWindowTable[static_cast<uint32_t>(offset) / kSynthesisRowStep](
        fifo_row, GuestRecord<be_f32>(s.window), out + kSubbandCount * r);
  }
}

}  // namespace

void SynthesizeSubbandRow(uint32_t state, uint32_t subband_samples, uint32_t channel, uint32_t pcm_out) {
  SynthesizeRows<1>(state, subband_samples, channel, pcm_out);
}

void SynthesizeGranuleRows(uint32_t state, uint32_t subband_samples, uint32_t channel, uint32_t pcm_out) {
  SynthesizeRows<kGranuleRows>(state, subband_samples, channel, pcm_out);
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
