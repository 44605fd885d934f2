/*
 * Scales, ramps and sums blocks of big-endian floats addressed by guest address. The public
 * functions round the count up, turn addresses into host pointers and hand over to loops that work
 * in groups of eight. AddSourceShares does the same for one source going to several planes, in
 * batches. Since 9 samples become 16, buffers need room up to the next multiple of eight.
 */
#include "soundengine/mix/sample_kernels.h"

#include "soundengine/mix/sample_words.h"

#include <algorithm>
#include <cmath>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kGroup = 8;
// The size of one batch, not a limit on callers: 20 shares are done as 16 and then 4.
constexpr uint32_t kMaxSourceShares = 16;

// Each kernel runs group by group: a loop of a fixed count, which the
// compiler vectorises.
KORVEND_SAMPLE_CLONES void AddScaled(SampleWord* to, const SampleWord* from, uint32_t n, float gain) {
  for (uint32_t g = 0; g < n; g += kGroup, to += kGroup, from += kGroup) {
    KORVEND_SAMPLES_INDEPENDENT
    for (uint32_t k = 0; k < kGroup; ++k) StoreSample(to, k, std::fma(LoadSample(from, k), gain, LoadSample(to, k)));
  }
}

KORVEND_SAMPLE_CLONES void AddRamped(SampleWord* to, const SampleWord* from, uint32_t n, float step, float start) {
  for (uint32_t g = 0; g < n; g += kGroup, to += kGroup, from += kGroup) {
    KORVEND_SAMPLES_INDEPENDENT
    for (uint32_t k = 0; k < kGroup; ++k) {
      // The gain is worked out from the index instead of being accumulated, so rounding errors do
      // not build up and samples stay independent. With start 0.5 and step 0.125, the first three
      // gains are 0.5, 0.625 and 0.75.
      const float gain = std::fma(static_cast<float>(g + k), step, start);
      StoreSample(to, k, std::fma(LoadSample(from, k), gain, LoadSample(to, k)));
    }
  }
}

KORVEND_SAMPLE_CLONES void CopyScaled(SampleWord* to, const SampleWord* from, uint32_t n, float gain) {
  for (uint32_t g = 0; g < n; g += kGroup, to += kGroup, from += kGroup) {
    KORVEND_SAMPLES_INDEPENDENT
    for (uint32_t k = 0; k < kGroup; ++k) StoreSample(to, k, LoadSample(from, k) * gain);
  }
}

// A share with its plane as a host pointer.
struct HostShare {
  ShareKind kind;
  SampleWord* to;
  float gain, step;
};

KORVEND_SAMPLE_CLONES void AddShares(const SampleWord* from, const HostShare* shares, uint32_t count, uint32_t n) {
  for (uint32_t p = 0; p < count; ++p) {
    const HostShare& share = shares[p];
    SampleWord* to = share.to;
    // Held in locals because SampleWord may alias anything: a store through it could otherwise
    // force the share to be reloaded for each sample.
    const float gain = share.gain, step = share.step;
    switch (share.kind) {
      case ShareKind::kScaled:
        ForEachSample(0, n, [&](size_t k) { StoreSample(to, k, std::fma(LoadSample(from, k), gain, LoadSample(to, k))); });
        break;
      case ShareKind::kUnity:
        ForEachSample(0, n, [&](size_t k) { StoreSample(to, k, LoadSample(to, k) + LoadSample(from, k)); });
        break;
      case ShareKind::kRamped:
        ForEachSample(0, n, [&](size_t k) {
          // Going through a signed integer gives the same value as in AddRamped, as k stays far
          // below 2^31, and signed conversion has a direct vector instruction.
          const float ramp = std::fma(static_cast<float>(static_cast<int32_t>(k)), step, gain);
          StoreSample(to, k, std::fma(LoadSample(from, k), ramp, LoadSample(to, k)));
        });
        break;
    }
  }
}

}  // namespace

void AddSourceShares(uint32_t src, const PlaneShare* shares, uint32_t count, uint32_t frames) {
  const uint32_t n = RoundedSampleCount(frames);
  if (n == 0u || count == 0u) return;
  HostShare host[kMaxSourceShares];
  // Shares are applied in order, so two shares naming the same plane both add to it.
  for (uint32_t done = 0; done < count; done += kMaxSourceShares) {
    const uint32_t part = std::min(count - done, kMaxSourceShares);
    for (uint32_t p = 0; p < part; ++p) {
      const PlaneShare& share = shares[done + p];
      host[p] = HostShare{share.kind, SampleWords(share.plane), share.gain, share.step};
    }
    AddShares(SampleWords(src), host, part, n);
  }
}

void AddScaledSamples(uint32_t dst, uint32_t src, uint32_t count, float gain) {
  const uint32_t n = RoundedSampleCount(count);
  if (n != 0u) AddScaled(SampleWords(dst), SampleWords(src), n, gain);
}

void AddRampedSamples(uint32_t dst, uint32_t src, uint32_t count, float step, float start) {
  const uint32_t n = RoundedSampleCount(count);
  if (n != 0u) AddRamped(SampleWords(dst), SampleWords(src), n, step, start);
}

// Overwrites the destination, so its old contents do not matter. A count of 0 leaves it untouched.
void CopyScaledSamples(uint32_t dst, uint32_t src, uint32_t count, float gain) {
  const uint32_t n = RoundedSampleCount(count);
  if (n != 0u) CopyScaled(SampleWords(dst), SampleWords(src), n, gain);
}

// AddSourceShares is not listed: it takes its shares by host pointer, not by guest address.
std::span<const GuestFunctionDef> SampleKernelGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(AddScaledSamples),
      GUEST_FUNCTION(AddRampedSamples),
      GUEST_FUNCTION(CopyScaledSamples),
  };
  return functions;
}

}  // namespace korvend::soundengine
