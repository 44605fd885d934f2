#include "platform/runtime/guest_page_states.h"

#include "platform/runtime/guest_memory.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace vela {
namespace {

constexpr uint64_t kPages = kGuestReservationSize / page_states::kPage;

// Per host page: 0 when nothing is known, else 1 + the value an untouched
// page shows. Written by the owner of a page's range only, read and written
// through atomic references. Plain words, so the array is zero without any
// initialisation at start-up.
uint16_t g_shown[kPages];

std::atomic_ref<uint16_t> Shown(uint64_t page) { return std::atomic_ref<uint16_t>(g_shown[page]); }

// The kernel's page map entry: bit 63 present, 62 swapped, 61 a file's page
// (not yet copied on a write).
constexpr uint64_t kPresent = uint64_t{1} << 63;
constexpr uint64_t kSwapped = uint64_t{1} << 62;
constexpr uint64_t kFilePage = uint64_t{1} << 61;

// -1 where the kernel offers no page map: every page is then mapped afresh,
// as a fill did before it could tell pages apart.
int PageMap() {
  static const int file = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  return file;
}

uint64_t PageIndex(uintptr_t host) { return (host - reinterpret_cast<uintptr_t>(GuestMemory::Base())) / page_states::kPage; }

void Note(uintptr_t first, uintptr_t last, uint16_t shown) {
  for (uint64_t page = PageIndex(first), end = PageIndex(last); page < end; ++page) {
    Shown(page).store(shown, std::memory_order_relaxed);
  }
}

}  // namespace

void NotePagesShow(uintptr_t first, uintptr_t last, uint8_t value) { Note(first, last, uint16_t{1} + value); }
void NotePagesZero(uintptr_t first, uintptr_t last) { Note(first, last, 1); }

void page_states::ReadActions(uintptr_t first, uint32_t count, uint8_t value, PageFill* actions) {
  uint64_t entries[kBatch];
  const size_t bytes = count * sizeof(uint64_t);
  const off_t offset = static_cast<off_t>(first / kPage * sizeof(uint64_t));
  const int page_map = PageMap();
  if (page_map < 0 || pread(page_map, entries, bytes, offset) != static_cast<ssize_t>(bytes)) {
    std::fill(actions, actions + count, PageFill::kMap);
    return;
  }
  const uint64_t page = PageIndex(first);
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t entry = entries[i];
    const bool written = (entry & kSwapped) || ((entry & kPresent) && !(entry & kFilePage));
    if (written) {
      actions[i] = PageFill::kWrite;
    } else {
      const bool shows = Shown(page + i).load(std::memory_order_relaxed) == uint16_t{1} + value;
      actions[i] = shows ? PageFill::kKeep : PageFill::kMap;
    }
  }
}

}  // namespace vela
