#pragma once
// Big-endian float buffers seen as host words, so that sample loops load and
// store with byte swaps the compiler vectorises together with the arithmetic.
// The words alias the guest's floats.

#include "generated/default/guest_pointer.h"

#include <bit>
#include <cstdint>

namespace korvend::soundengine {

using SampleWord = uint32_t __attribute__((may_alias));

inline float LoadSample(const SampleWord* words, uint32_t k) {
  return std::bit_cast<float>(__builtin_bswap32(words[k]));
}
inline void StoreSample(SampleWord* words, uint32_t k, float value) {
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

}  // namespace korvend::soundengine
