/*
 * Sorts guest elements in place with a heap sort, ordering them through a guest comparator. Run
 * first builds a heap with the largest element at index 0, then repeatedly moves that element
 * behind the shrinking heap.
 */
#include "platform/crt/sort_functions.h"

#include "generated/default/guest_call.h"
#include "platform/runtime/guest_memory.h"

#include <algorithm>

namespace korvend::crt {
namespace {

using vela::GuestMemory;

// A heap sort: no extra memory and no quadratic input, which a guest
// comparator makes worth more than stability.
class GuestSort {
 public:
  GuestSort(uint32_t base, uint32_t width, uint32_t compare) : base_(base), width_(width), compare_(compare) {}

  void Run(uint32_t count) {
    for (uint32_t i = count / 2; i-- > 0;) SiftDown(i, count);
    // For {3, 1, 2}, swapping 0 and 2 gives {2, 1, 3}; the heap is now two long, and the next swap
    // gives {1, 2, 3}.
    for (uint32_t end = count; end-- > 1;) {
      Swap(0, end);
      SiftDown(0, end);
    }
  }

 private:
  uint32_t At(uint32_t i) const { return base_ + i * width_; }
  // The comparator receives the guest addresses of two elements, not their values.
  bool Less(uint32_t a, uint32_t b) const { return CallGuest<int32_t>(compare_, At(a), At(b)) < 0; }
  void Swap(uint32_t a, uint32_t b) const {
    auto* x = static_cast<uint8_t*>(GuestMemory::HostAddress(At(a)));
    auto* y = static_cast<uint8_t*>(GuestMemory::HostAddress(At(b)));
    std::swap_ranges(x, x + width_, y);
  }
  void SiftDown(uint32_t root, uint32_t count) const {
    for (;;) {
      uint32_t child = 2 * root + 1;
      if (child >= count) return;
      // Picks the larger child, so that the swap below leaves neither child above its parent.
      if (child + 1 < count && Less(child, child + 1)) ++child;
      if (!Less(root, child)) return;
      Swap(root, child);
      root = child;
    }
  }

  uint32_t base_;
  uint32_t width_;
  uint32_t compare_;
};

}  // namespace

void qsort(uint32_t base, uint32_t count, uint32_t width, uint32_t compare) {
  if (count < 2 || width == 0) return;
  GuestSort(base, width, compare).Run(count);
}

}  // namespace korvend::crt
