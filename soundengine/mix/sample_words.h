#pragma once
// Big-endian float buffers seen as host words, so that sample loops load and
// store with byte swaps the compiler vectorises together with the arithmetic.
// The words alias the guest's floats.

#include "generated/default/guest_pointer.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace korvend::soundengine {

using SampleWord = uint32_t __attribute__((may_alias));

inline float LoadSample(const SampleWord* words, size_t k) {
  return std::bit_cast<float>(__builtin_bswap32(words[k]));
}
inline void StoreSample(SampleWord* words, size_t k, float value) {
  words[k] = __builtin_bswap32(std::bit_cast<uint32_t>(value));
}
inline SampleWord* SampleWords(uint32_t address) { return GuestRecord<SampleWord>(address); }

// Tells the compiler that no sample depends on another index (a destination
// is either its source or apart from it), so it vectorises without checking
// for overlap.
#if defined(__clang__)
#define KORVEND_SAMPLES_INDEPENDENT _Pragma("clang loop vectorize(assume_safety)")
#else
#define KORVEND_SAMPLES_INDEPENDENT _Pragma("GCC ivdep")
#endif

// Sample loops are built for AVX2 with FMA and for the baseline, chosen at
// load time like the FMA clones (game/math/fma_clones.h): std::fma gives the
// same bits in both, and no other step is fused. Thread-sanitizer and clang
// builds keep the one portable copy for the same reasons.
#if defined(__SANITIZE_THREAD__) || defined(__clang__)
#define KORVEND_SAMPLE_CLONES
#else
#define KORVEND_SAMPLE_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#endif

inline constexpr size_t kSampleGroup = 8;

// Calls f(k) for k in [first, end): whole groups of eight as a loop of a fixed
// count, which the compiler vectorises, then the rest one by one. Each f(k)
// must touch only index k of its buffers.
template <typename F>
inline void ForEachSample(size_t first, size_t end, F&& f) {
  size_t k = first;
  for (; k + kSampleGroup <= end; k += kSampleGroup) {
    KORVEND_SAMPLES_INDEPENDENT
    for (size_t j = 0; j < kSampleGroup; ++j) f(k + j);
  }
  for (; k < end; ++k) f(k);
}

}  // namespace korvend::soundengine
