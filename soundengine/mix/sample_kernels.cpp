#include "soundengine/mix/sample_kernels.h"

#include "game/math/fma_clones.h"
#include "generated/default/guest_pointer.h"

#include <bit>
#include <cmath>

namespace korvend::soundengine {
namespace {

// The loops run on host words so that the compiler can vectorise the byte
// swaps together with the arithmetic; the words alias the guest's floats.
using GuestWord = uint32_t __attribute__((may_alias));

inline float Load(const GuestWord* words, uint32_t k) { return std::bit_cast<float>(__builtin_bswap32(words[k])); }
inline void Store(GuestWord* words, uint32_t k, float value) {
  words[k] = __builtin_bswap32(std::bit_cast<uint32_t>(value));
}
GuestWord* Words(uint32_t address) { return GuestRecord<GuestWord>(address); }

constexpr uint32_t kGroup = 8;

// Tells the compiler that no sample depends on another index (the
// destination may only be the source itself), so it vectorises without
// checking for overlap.
#if defined(__clang__)
#define SAMPLES_INDEPENDENT _Pragma("clang loop vectorize(assume_safety)")
#else
#define SAMPLES_INDEPENDENT _Pragma("GCC ivdep")
#endif

// Each kernel runs group by group: a loop of a fixed count, which the
// compiler vectorises.
KORVEND_FMA_CLONES void AddScaled(GuestWord* to, const GuestWord* from, uint32_t n, float gain) {
  for (uint32_t g = 0; g < n; g += kGroup, to += kGroup, from += kGroup) {
    SAMPLES_INDEPENDENT
    for (uint32_t k = 0; k < kGroup; ++k) Store(to, k, std::fma(Load(from, k), gain, Load(to, k)));
  }
}

KORVEND_FMA_CLONES void AddRamped(GuestWord* to, const GuestWord* from, uint32_t n, float step, float start) {
  for (uint32_t g = 0; g < n; g += kGroup, to += kGroup, from += kGroup) {
    SAMPLES_INDEPENDENT
    for (uint32_t k = 0; k < kGroup; ++k) {
      const float gain = std::fma(static_cast<float>(g + k), step, start);
      Store(to, k, std::fma(Load(from, k), gain, Load(to, k)));
    }
  }
}

KORVEND_FMA_CLONES void CopyScaled(GuestWord* to, const GuestWord* from, uint32_t n, float gain) {
  for (uint32_t g = 0; g < n; g += kGroup, to += kGroup, from += kGroup) {
    SAMPLES_INDEPENDENT
    for (uint32_t k = 0; k < kGroup; ++k) Store(to, k, Load(from, k) * gain);
  }
}

#undef SAMPLES_INDEPENDENT

}  // namespace

void AddScaledSamples(uint32_t dst, uint32_t src, uint32_t count, float gain) {
  const uint32_t n = RoundedSampleCount(count);
  if (n != 0u) AddScaled(Words(dst), Words(src), n, gain);
}

void AddRampedSamples(uint32_t dst, uint32_t src, uint32_t count, float step, float start) {
  const uint32_t n = RoundedSampleCount(count);
  if (n != 0u) AddRamped(Words(dst), Words(src), n, step, start);
}

void CopyScaledSamples(uint32_t dst, uint32_t src, uint32_t count, float gain) {
  const uint32_t n = RoundedSampleCount(count);
  if (n != 0u) CopyScaled(Words(dst), Words(src), n, gain);
}

std::span<const GuestFunctionDef> SampleKernelGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(AddScaledSamples),
      GUEST_FUNCTION(AddRampedSamples),
      GUEST_FUNCTION(CopyScaledSamples),
  };
  return functions;
}

}  // namespace korvend::soundengine
