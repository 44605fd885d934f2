#pragma once
// What the whole host pages of guest memory hold without reading them, for
// fills: a page still untouched since it became a view of a fill value's
// pages (or a fresh zero page) holds that value everywhere, and a page that
// was written is resident memory of its own. The kernel's page map tells the
// two apart; this file remembers which value each view shows.

#include <algorithm>
#include <cstdint>

namespace vela {

enum class PageFill : uint8_t {
  kKeep,   // the page holds the value already
  kWrite,  // a written page: writing it costs no fault, remapping would
  kMap,    // an untouched page of another value: a view of the value's pages
};

// Calls `fill(first, last, action)` for the runs of pages of one action that
// make up [first, last), host addresses of whole pages in the reservation.
template <typename Fill>
void ForEachPageFill(uintptr_t first, uintptr_t last, uint8_t value, Fill&& fill);

// The pages [first, last) are now views of `value`'s pages, or (NotePagesZero)
// fresh zero pages.
void NotePagesShow(uintptr_t first, uintptr_t last, uint8_t value);
void NotePagesZero(uintptr_t first, uintptr_t last);

namespace page_states {
constexpr uint64_t kPage = 0x1000;
constexpr uint32_t kBatch = 512;  // pages per read of the page map
// Reads the actions of up to kBatch pages from `first` into `actions`.
void ReadActions(uintptr_t first, uint32_t count, uint8_t value, PageFill* actions);
}  // namespace page_states

template <typename Fill>
void ForEachPageFill(uintptr_t first, uintptr_t last, uint8_t value, Fill&& fill) {
  using namespace page_states;
  PageFill actions[kBatch];
  uintptr_t run_start = first;
  PageFill run = PageFill::kKeep;
  for (uintptr_t at = first; at < last;) {
    uint32_t count = static_cast<uint32_t>(std::min<uint64_t>((last - at) / kPage, kBatch));
    ReadActions(at, count, value, actions);
    for (uint32_t i = 0; i < count; ++i, at += kPage) {
      if (at == first) {
        run = actions[i];
      } else if (actions[i] != run) {
        fill(run_start, at, run);
        run_start = at;
        run = actions[i];
      }
    }
  }
  if (last > first) fill(run_start, last, run);
}

}  // namespace vela
