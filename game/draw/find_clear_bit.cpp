#include "game/draw/find_clear_bit.h"

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <bit>
#include <cstring>

namespace korvend::draw {
namespace {

constexpr uint64_t kAllSet = ~uint64_t{0};

// Words from `word` on that are all ones read alike in either byte order, so
// they are passed over 32 bytes, then 8, at a time without conversion.
// Eight bytes read straight into a register: copying a chunk into an array
// first made the compiler stage it on the stack and read it back.
uint64_t Load64(const uint8_t* at) {
  uint64_t value;
  std::memcpy(&value, at, sizeof(value));
  return value;
}

int32_t SkipFullWords(const be_u32* words, int32_t word, int32_t count) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(words);
  while (word + 8 <= count) {
    const uint8_t* at = bytes + word * 4;
    if ((Load64(at) & Load64(at + 8) & Load64(at + 16) & Load64(at + 24)) != kAllSet) break;
    word += 8;
  }
  while (word + 2 <= count) {
    if (Load64(bytes + word * 4) != kAllSet) break;
    word += 2;
  }
  return word;
}

}  // namespace

int32_t FindClearBit(uint32_t bitmap, int32_t first, int32_t bits) {
  if (first < 0 || first >= bits) return -1;
  const be_u32* words = GuestRecord<be_u32>(bitmap);
  const int32_t count = bits / 32;
  int32_t word = first / 32;
  // Bits below first count as set in its word.
  uint32_t taken = words[word].get() | ((1u << (first % 32)) - 1u);
  if (taken != 0xFFFFFFFFu) return word * 32 + std::countr_one(taken);
  for (word = SkipFullWords(words, word + 1, count); word < count; ++word) {
    taken = words[word].get();
    if (taken != 0xFFFFFFFFu) return word * 32 + std::countr_one(taken);
  }
  return -1;
}

}  // namespace korvend::draw
