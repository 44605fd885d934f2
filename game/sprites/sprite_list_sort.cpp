#include "game/sprites/sprite_list_sort.h"

#include "game/memory/memory_api.h"
#include "game/sprites/sprite_queue_records.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"

#include <cstddef>
#include <utility>

namespace korvend::sprites {
namespace {

constexpr ptrdiff_t kInsertionSortMax = 32;

// The comparator as the sort calls it: the two depth comparators run
// directly, any other goes through the function table.
struct PayloadOrder {
  uint32_t comparator;
  uint32_t (*direct)(uint32_t, uint32_t);

  bool operator()(uint32_t x, uint32_t y) const {
    return (direct ? direct(x, y) : CallGuest<uint32_t>(comparator, x, y)) != 0;
  }
};

PayloadOrder OrderOf(uint32_t comparator) {
  if (comparator == GuestAddressOf<&SpriteRecordDepthGreater>()) return {comparator, &SpriteRecordDepthGreater};
  if (comparator == GuestAddressOf<&CompareRecordDepthLess>()) return {comparator, &CompareRecordDepthLess};
  return {comparator, nullptr};
}

float DepthOf(uint32_t record) { return GuestRecord<SpriteRecord>(record)->depth; }

void OrderThree(be_u32* first, be_u32* middle, be_u32* last, const PayloadOrder& before) {
  if (middle != first && before(*middle, *first)) std::swap(*middle, *first);
  if (last != middle && before(*last, *middle)) std::swap(*last, *middle);
  if (middle != first && before(*middle, *first)) std::swap(*middle, *first);
}

void InsertionSort(be_u32* first, be_u32* last, const PayloadOrder& before) {
  if (last - first < 2) return;
  for (be_u32* i = first + 1; i < last; ++i) {
    be_u32 value = *i;
    be_u32* hole = i;
    for (; hole > first && before(value, hole[-1]); --hole) *hole = hole[-1];
    *hole = value;
  }
}

void SiftDown(be_u32* heap, ptrdiff_t hole, ptrdiff_t size, be_u32 value, const PayloadOrder& before) {
  for (;;) {
    ptrdiff_t child = 2 * hole + 1;
    if (child >= size) break;
    if (child + 1 < size && before(heap[child], heap[child + 1])) ++child;
    if (!before(value, heap[child])) break;
    heap[hole] = heap[child];
    hole = child;
  }
  heap[hole] = value;
}

void HeapSort(be_u32* first, be_u32* last, const PayloadOrder& before) {
  ptrdiff_t size = last - first;
  for (ptrdiff_t i = size / 2 - 1; i >= 0; --i) SiftDown(first, i, size, first[i], before);
  for (ptrdiff_t end = size - 1; end > 0; --end) {
    be_u32 value = first[end];
    first[end] = first[0];
    SiftDown(first, 0, end, value, before);
  }
}

// A three-way split keeps every word in bounds even when the comparator is
// no strict order (NaN depths): what is neither before nor after the pivot
// stays in the middle, and the middle always holds the pivot.
void SortRange(be_u32* first, be_u32* last, int32_t budget, const PayloadOrder& before) {
  while (last - first > kInsertionSortMax && budget > 0) {
    be_u32* middle = first + (last - first) / 2;
    OrderThree(first, middle, last - 1, before);
    be_u32 pivot = *middle;
    be_u32* low = first;
    be_u32* scan = first;
    be_u32* high = last;
    while (scan < high) {
      if (before(*scan, pivot)) {
        std::swap(*low++, *scan++);
      } else if (before(pivot, *scan)) {
        std::swap(*scan, *--high);
      } else {
        ++scan;
      }
    }
    budget = budget / 2 + budget / 4;
    if (low - first < last - high) {
      SortRange(first, low, budget, before);
      first = high;
    } else {
      SortRange(high, last, budget, before);
      last = low;
    }
  }
  if (last - first > kInsertionSortMax) {
    HeapSort(first, last, before);
  } else {
    InsertionSort(first, last, before);
  }
}

SpriteListNode& NodeAt(uint32_t node) { return *GuestRecord<SpriteListNode>(node); }

}  // namespace

uint32_t SpriteRecordDepthGreater(uint32_t a, uint32_t b) { return DepthOf(a) > DepthOf(b) ? 1u : 0u; }

uint32_t CompareRecordDepthLess(uint32_t a, uint32_t b) { return DepthOf(a) < DepthOf(b) ? 1u : 0u; }

void SpriteOrderThree(uint32_t first, uint32_t middle, uint32_t last, uint32_t comparator) {
  OrderThree(GuestRecord<be_u32>(first), GuestRecord<be_u32>(middle), GuestRecord<be_u32>(last), OrderOf(comparator));
}

void SpriteSortArray(uint32_t start, uint32_t end, int32_t count, uint32_t comparator) {
  if (end <= start) return;
  be_u32* first = GuestRecord<be_u32>(start);
  SortRange(first, first + (end - start) / 4, count, OrderOf(comparator));
}

void SpriteListSortPayloads(GuestPtr<SpriteList> list, uint32_t comparator) {
  SpriteList& sorted = *list;
  int32_t count = sorted.count;
  if (count <= 1) return;
  uint32_t size = static_cast<uint32_t>(count) > 0x3FFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(count) * 4;
  uint32_t array = core::OperatorNew(size);
  be_u32* words = GuestRecord<be_u32>(array);
  uint32_t sentinel = list.address() + 4;
  // The count bounds both walks, so a list holding fewer nodes than it
  // counts writes nothing past the array.
  int32_t copied = 0;
  for (uint32_t node = sorted.sentinel.next; node != sentinel && copied < count; node = NodeAt(node).next) {
    words[copied++] = NodeAt(node).value;
  }
  SpriteSortArray(array, array + 4 * static_cast<uint32_t>(copied), copied, comparator);
  int32_t written = 0;
  for (uint32_t node = sorted.sentinel.next; node != sentinel && written < copied; node = NodeAt(node).next) {
    NodeAt(node).value = words[written++];
  }
  core::OperatorDelete(array);
}

}  // namespace korvend::sprites
