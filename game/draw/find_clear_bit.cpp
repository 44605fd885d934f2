#include "game/draw/find_clear_bit.h"

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <bit>

namespace korvend::draw {

int32_t FindClearBit(uint32_t bitmap, int32_t first, int32_t bits) {
  if (first < 0 || first >= bits) return -1;
  const be_u32* words = GuestRecord<be_u32>(bitmap);
  int32_t word = first / 32;
  // Bits below first count as set in its word.
  uint32_t taken = words[word].get() | ((1u << (first % 32)) - 1u);
  for (;;) {
    if (taken != 0xFFFFFFFFu) return word * 32 + std::countr_one(taken);
    if (++word == bits / 32) return -1;
    taken = words[word].get();
  }
}

}  // namespace korvend::draw
