#include "platform/runtime/guest_write_watch.h"

#include "platform/runtime/fatal.h"
#include "platform/runtime/guest_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace vela {
namespace {

constexpr uint64_t kHostPage = 0x1000;
constexpr uint64_t kHostPages = kGuestReservationSize / kHostPage;

// One bit per host page, set while the page is read-only for a watch.
std::atomic<uint64_t> g_watched[(kHostPages + 63) / 64];
// Per host page, the clock when it last changed; 0 for never.
std::atomic<uint64_t> g_stamps[kHostPages];
// Advanced by every watch taken; a change stamps the page with its value.
uint64_t g_clock = 0;
// Held around every change of the above, by the fault handler too: taken
// only around plain stores and mprotect, so it cannot fault while held.
std::atomic_flag g_lock = ATOMIC_FLAG_INIT;

class SpinLock {
 public:
  SpinLock() {
    while (g_lock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~SpinLock() { g_lock.clear(std::memory_order_release); }
  SpinLock(const SpinLock&) = delete;
  SpinLock& operator=(const SpinLock&) = delete;
};

bool Watched(uint64_t page) {
  return (g_watched[page / 64].load(std::memory_order_relaxed) >> (page % 64)) & 1;
}

void SetWatched(uint64_t page, bool watched) {
  uint64_t bit = uint64_t{1} << (page % 64);
  if (watched) {
    g_watched[page / 64].fetch_or(bit, std::memory_order_relaxed);
  } else {
    g_watched[page / 64].fetch_and(~bit, std::memory_order_relaxed);
  }
}

bool Protect(uint64_t first_page, uint64_t end_page, int protection) {
  return mprotect(GuestMemory::Base() + first_page * kHostPage, (end_page - first_page) * kHostPage, protection) == 0;
}

// The watched pages among [first_page, end_page) changed: stamped and no
// longer watched. A page not watched needs nothing: it changed since the last
// watch over it was taken, and is stamped so already.
template <typename Each>
void TakeChanges(uint64_t first_page, uint64_t end_page, Each each) {
  for (uint64_t page = first_page; page < end_page; ++page) {
    if (page % 64 == 0 && end_page - page >= 64 && g_watched[page / 64].load(std::memory_order_relaxed) == 0) {
      page += 63;
      continue;
    }
    if (!Watched(page)) continue;
    g_stamps[page].store(g_clock, std::memory_order_release);
    SetWatched(page, false);
    each(page);
  }
}

// The host pages of a guest range, as runs of whole pages; a range that
// crosses into the physical window is two runs because of the window's shift.
template <typename Fn>
void ForEachPageRun(uint32_t guest, uint64_t size, Fn&& fn) {
  uint64_t end = uint64_t{guest} + size;
  auto run = [&](uint32_t from, uint64_t to) {
    uint64_t host = static_cast<uint64_t>(GuestMemory::HostAddress(from) - GuestMemory::Base());
    uint64_t host_end = host + (to - from);
    fn(host / kHostPage, (host_end + kHostPage - 1) / kHostPage);
  };
  if (guest < kPhysicalWindowStart && end > kPhysicalWindowStart) {
    run(guest, kPhysicalWindowStart);
    run(kPhysicalWindowStart, end);
  } else {
    run(guest, end);
  }
}

}  // namespace

uint64_t WatchGuestWrites(uint32_t guest, uint64_t size) {
  if (size == 0 || !GuestMemory::IsCommitted(guest, size)) return 0;
  SpinLock hold;
  uint64_t stamp = ++g_clock;
  ForEachPageRun(guest, size, [&](uint64_t first, uint64_t end) {
    for (uint64_t page = first; page < end; ++page) SetWatched(page, true);
    if (!Protect(first, end, PROT_READ)) {
      FatalError("could not watch guest writes at 0x{:08X} (0x{:X} bytes): {}", guest, size, std::strerror(errno));
    }
  });
  return stamp;
}

bool GuestWrittenSince(uint32_t guest, uint64_t size, uint64_t stamp) {
  if (stamp == 0) return true;
  bool written = false;
  ForEachPageRun(guest, size, [&](uint64_t first, uint64_t end) {
    for (uint64_t page = first; page < end && !written; ++page) {
      written = g_stamps[page].load(std::memory_order_acquire) >= stamp;
    }
  });
  return written;
}

void NoteHostWrite(const uint8_t* host, uint64_t size) {
  const uint8_t* base = GuestMemory::Base();
  if (size == 0 || !base || host < base || host >= base + kGuestReservationSize) return;
  uint64_t offset = static_cast<uint64_t>(host - base);
  uint64_t end = std::min(offset + size, kGuestReservationSize);
  SpinLock hold;
  TakeChanges(offset / kHostPage, (end + kHostPage - 1) / kHostPage,
              [](uint64_t page) { Protect(page, page + 1, PROT_READ | PROT_WRITE); });
}

void NotePagesRemapped(uint64_t first_page, uint64_t end_page) {
  // The new mapping carries the protection the guest memory system gave it;
  // only the bookkeeping (and a page watched meanwhile) is left.
  SpinLock hold;
  TakeChanges(first_page, end_page, [](uint64_t) {});
}

bool TakeWatchFault(uint64_t page) {
  SpinLock hold;
  // A committed page is read-only only for a watch. Unwatched already when
  // another thread's fault on it came first: made writable all the same, so
  // the retried access cannot fault again.
  g_stamps[page].store(g_clock, std::memory_order_release);
  SetWatched(page, false);
  return Protect(page, page + 1, PROT_READ | PROT_WRITE);
}

}  // namespace vela
