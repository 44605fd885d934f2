#include "soundengine/mix/sample_kernels.h"

#include "game/math/fma_clones.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cmath>

namespace korvend::soundengine {
namespace {

// The loops run on host pointers so that the compiler can vectorise the
// byte swaps together with the arithmetic.
KORVEND_FMA_CLONES void AddScaled(be_f32* to, const be_f32* from, uint32_t n, float gain) {
  for (uint32_t k = 0; k < n; ++k) to[k] = std::fma(float(from[k]), gain, float(to[k]));
}

KORVEND_FMA_CLONES void AddRamped(be_f32* to, const be_f32* from, uint32_t n, float step, float start) {
  for (uint32_t k = 0; k < n; ++k) {
    const float g = std::fma(static_cast<float>(k), step, start);
    to[k] = std::fma(float(from[k]), g, float(to[k]));
  }
}

KORVEND_FMA_CLONES void CopyScaled(be_f32* to, const be_f32* from, uint32_t n, float gain) {
  for (uint32_t k = 0; k < n; ++k) to[k] = float(from[k]) * gain;
}

}  // namespace

void AddScaledSamples(uint32_t dst, uint32_t src, uint32_t count, float gain) {
  const uint32_t n = RoundedSampleCount(count);
  if (n != 0u) AddScaled(GuestRecord<be_f32>(dst), GuestRecord<be_f32>(src), n, gain);
}

void AddRampedSamples(uint32_t dst, uint32_t src, uint32_t count, float step, float start) {
  const uint32_t n = RoundedSampleCount(count);
  if (n != 0u) AddRamped(GuestRecord<be_f32>(dst), GuestRecord<be_f32>(src), n, step, start);
}

void CopyScaledSamples(uint32_t dst, uint32_t src, uint32_t count, float gain) {
  const uint32_t n = RoundedSampleCount(count);
  if (n != 0u) CopyScaled(GuestRecord<be_f32>(dst), GuestRecord<be_f32>(src), n, gain);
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
