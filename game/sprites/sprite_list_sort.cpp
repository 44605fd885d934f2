#include "game/sprites/sprite_list_sort.h"

#include "game/memory/memory_api.h"
#include "game/sprites/sprite_queue_records.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_pointer.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace korvend::sprites {
namespace {

constexpr ptrdiff_t kInsertionSortMax = 32;

// The comparator as the sort calls it on payload words: the two depth
// comparators run directly, any other goes through the function table.
struct PayloadOrder {
  uint32_t comparator;
  uint32_t (*direct)(uint32_t, uint32_t);

  bool operator()(be_u32 x, be_u32 y) const {
    return (direct ? direct(x, y) : CallGuest<uint32_t>(comparator, x.get(), y.get())) != 0;
  }
};

PayloadOrder OrderOf(uint32_t comparator) {
  if (comparator == GuestAddressOf<&SpriteRecordDepthGreater>()) return {comparator, &SpriteRecordDepthGreater};
  if (comparator == GuestAddressOf<&CompareRecordDepthLess>()) return {comparator, &CompareRecordDepthLess};
  return {comparator, nullptr};
}

float DepthOf(uint32_t record) { return GuestRecord<SpriteRecord>(record)->depth; }

// A payload with its record's depth read once. The depth orders sort these
// with the same steps as the payloads themselves, so every comparison gives
// what the comparator would and the payloads end in the same places.
struct DepthKeyed {
  float depth;
  uint32_t payload;
};

struct DepthGreater {
  bool operator()(const DepthKeyed& x, const DepthKeyed& y) const { return x.depth > y.depth; }
};

struct DepthLess {
  bool operator()(const DepthKeyed& x, const DepthKeyed& y) const { return x.depth < y.depth; }
};

template <typename T, typename Before>
void OrderThree(T* first, T* middle, T* last, const Before& before) {
  if (middle != first && before(*middle, *first)) std::swap(*middle, *first);
  if (last != middle && before(*last, *middle)) std::swap(*last, *middle);
  if (middle != first && before(*middle, *first)) std::swap(*middle, *first);
}

template <typename T, typename Before>
void InsertionSort(T* first, T* last, const Before& before) {
  if (last - first < 2) return;
  for (T* i = first + 1; i < last; ++i) {
    T value = *i;
    T* hole = i;
    for (; hole > first && before(value, hole[-1]); --hole) *hole = hole[-1];
    *hole = value;
  }
}

template <typename T, typename Before>
void SiftDown(T* heap, ptrdiff_t hole, ptrdiff_t size, T value, const Before& before) {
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

template <typename T, typename Before>
void HeapSort(T* first, T* last, const Before& before) {
  ptrdiff_t size = last - first;
  for (ptrdiff_t i = size / 2 - 1; i >= 0; --i) SiftDown(first, i, size, first[i], before);
  for (ptrdiff_t end = size - 1; end > 0; --end) {
    T value = first[end];
    first[end] = first[0];
    SiftDown(first, 0, end, value, before);
  }
}

// A three-way split keeps every word in bounds even when the comparator is
// no strict order (NaN depths): what is neither before nor after the pivot
// stays in the middle, and the middle always holds the pivot.
template <typename T, typename Before>
void SortRange(T* first, T* last, int32_t budget, const Before& before) {
  while (last - first > kInsertionSortMax && budget > 0) {
    T* middle = first + (last - first) / 2;
    OrderThree(first, middle, last - 1, before);
    T pivot = *middle;
    T* low = first;
    T* scan = first;
    T* high = last;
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

// Sorts `count` payload words by depth through keyed copies.
template <typename Before>
void SortByDepth(be_u32* words, size_t count, int32_t budget, const Before& before) {
  thread_local std::vector<DepthKeyed> keyed;
  keyed.resize(count);
  for (size_t i = 0; i < count; ++i) keyed[i] = {DepthOf(words[i].get()), words[i].get()};
  SortRange(keyed.data(), keyed.data() + count, budget, before);
  for (size_t i = 0; i < count; ++i) words[i] = keyed[i].payload;
}

void SortWords(be_u32* first, be_u32* last, int32_t budget, uint32_t comparator) {
  const size_t count = static_cast<size_t>(last - first);
  if (count < 2) return;
  if (comparator == GuestAddressOf<&SpriteRecordDepthGreater>()) return SortByDepth(first, count, budget, DepthGreater{});
  if (comparator == GuestAddressOf<&CompareRecordDepthLess>()) return SortByDepth(first, count, budget, DepthLess{});
  SortRange(first, last, budget, OrderOf(comparator));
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
  SortWords(first, first + (end - start) / 4, count, comparator);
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
