#pragma once
// Big-endian guest words that two host threads share. On the console an
// aligned word load or store is atomic and reservation/conditional-store pairs
// make read-modify-writes; host code must say so explicitly, or the compiler
// may tear, cache or reorder the access. The word must be 4-byte aligned, as
// every word of a guest global is.

#include "generated/default/be.h"

#include <atomic>
#include <cstdint>

namespace korvend {

inline std::atomic_ref<uint32_t> RawGuestWord(be_u32& word) {
  return std::atomic_ref<uint32_t>(*static_cast<uint32_t*>(static_cast<void*>(&word)));
}

inline uint32_t AtomicLoad(be_u32& word) { return ByteSwap(RawGuestWord(word).load()); }
inline void AtomicStore(be_u32& word, uint32_t value) { RawGuestWord(word).store(ByteSwap(value)); }

// Stores the value and answers what the word held before, in one step.
inline uint32_t AtomicExchange(be_u32& word, uint32_t value) {
  return ByteSwap(RawGuestWord(word).exchange(ByteSwap(value)));
}

// Like std::atomic's compare_exchange_strong, on the word's value.
inline bool AtomicCompareExchange(be_u32& word, uint32_t& expected, uint32_t desired) {
  uint32_t raw = ByteSwap(expected);
  if (RawGuestWord(word).compare_exchange_strong(raw, ByteSwap(desired))) return true;
  expected = ByteSwap(raw);
  return false;
}

}  // namespace korvend
