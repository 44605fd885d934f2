#pragma once
// The mixing stages' block kernels over big-endian float buffers: each
// processes the count rounded up to a multiple of eight samples (0 stays
// 0), and each sample's result depends only on the samples at its own
// index, so the destination may be the source.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The samples a kernel touches for `count`.
constexpr uint32_t RoundedSampleCount(uint32_t count) { return (count / 8u + (count % 8u != 0u ? 1u : 0u)) * 8u; }

// dst[k] = fma(src[k], gain, dst[k]).
void AddScaledSamples(uint32_t dst, uint32_t src, uint32_t count, float gain);
// dst[k] = fma(src[k], g, dst[k]) with g = fma(k, step, start) rounded to
// single, k counted from the call's first sample.
void AddRampedSamples(uint32_t dst, uint32_t src, uint32_t count, float step, float start);
// dst[k] = src[k] x gain.
void CopyScaledSamples(uint32_t dst, uint32_t src, uint32_t count, float gain);

// One source's share of a plane, as one of the kernels above would add it.
enum class ShareKind : uint32_t { kScaled, kUnity, kRamped };
struct PlaneShare {
  ShareKind kind;
  uint32_t plane;
  float gain;  // the gain, or the ramp's start
  float step;  // the ramp's step
};
// Adds each share of src into its plane in turn, in one call: every sample
// gets the bits that AddScaledSamples, AddSamples (dst + src) or
// AddRampedSamples gives it. The planes must be apart from the source.
void AddSourceShares(uint32_t src, const PlaneShare* shares, uint32_t count, uint32_t frames);

std::span<const GuestFunctionDef> SampleKernelGuestFunctions();

}  // namespace korvend::soundengine
