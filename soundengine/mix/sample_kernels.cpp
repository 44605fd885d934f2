#include "soundengine/mix/sample_kernels.h"

#include "game/math/fma_clones.h"
#include "soundengine/mix/sample_words.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kGroup = 8;

// Each kernel runs group by group: a loop of a fixed count, which the
// compiler vectorises.
KORVEND_FMA_CLONES void AddScaled(SampleWord* to, const SampleWord* from, uint32_t n, float gain) {
  for (uint32_t g = 0; g < n; g += kGroup, to += kGroup, from += kGroup) {
    KORVEND_SAMPLES_INDEPENDENT
    for (uint32_t k = 0; k < kGroup; ++k) StoreSample(to, k, std::fma(LoadSample(from, k), gain, LoadSample(to, k)));
  }
}

KORVEND_FMA_CLONES void AddRamped(SampleWord* to, const SampleWord* from, uint32_t n, float step, float start) {
  for (uint32_t g = 0; g < n; g += kGroup, to += kGroup, from += kGroup) {
    KORVEND_SAMPLES_INDEPENDENT
    for (uint32_t k = 0; k < kGroup; ++k) {
      const float gain = std::fma(static_cast<float>(g + k), step, start);
      StoreSample(to, k, std::fma(LoadSample(from, k), gain, LoadSample(to, k)));
    }
  }
}

KORVEND_FMA_CLONES void CopyScaled(SampleWord* to, const SampleWord* from, uint32_t n, float gain) {
  for (uint32_t g = 0; g < n; g += kGroup, to += kGroup, from += kGroup) {
    KORVEND_SAMPLES_INDEPENDENT
    for (uint32_t k = 0; k < kGroup; ++k) StoreSample(to, k, LoadSample(from, k) * gain);
  }
}

}  // namespace

void AddScaledSamples(uint32_t dst, uint32_t src, uint32_t count, float gain) {
  const uint32_t n = RoundedSampleCount(count);
  if (n != 0u) AddScaled(SampleWords(dst), SampleWords(src), n, gain);
}

void AddRampedSamples(uint32_t dst, uint32_t src, uint32_t count, float step, float start) {
  const uint32_t n = RoundedSampleCount(count);
  if (n != 0u) AddRamped(SampleWords(dst), SampleWords(src), n, step, start);
}

void CopyScaledSamples(uint32_t dst, uint32_t src, uint32_t count, float gain) {
  const uint32_t n = RoundedSampleCount(count);
  if (n != 0u) CopyScaled(SampleWords(dst), SampleWords(src), n, gain);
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
