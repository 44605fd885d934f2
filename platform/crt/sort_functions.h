#pragma once
// The C run-time's sort over guest memory.

#include <cstdint>

namespace korvend::crt {

// Sorts `count` items of `width` bytes at `base` in place with the guest
// comparator at `compare` (called with the two items' addresses; negative,
// zero or positive). Not stable. Runs in O(n log n) comparisons whatever
// the input order.
void qsort(uint32_t base, uint32_t count, uint32_t width, uint32_t compare);

}  // namespace korvend::crt
