/*
 * Manages the guest address space as one inaccessible host mapping whose pages are opened and
 * closed on demand. Reserve must run first: it sets the base and installs the fault handler that
 * the rest relies on. Commit and Decommit change the host mapping and record the result in a page
 * bitmap, which IsCommitted, the fill and the fault handler read. Ranges are split where the
 * physical window shifts, then handled in 4 KiB host pages. Changes to mappings are also reported
 * to the page-state and write-watch code, so its records follow what the host really maps.
 */
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/guest_memory_fill.h"

#include "platform/runtime/fatal.h"
#include "platform/runtime/guest_page_states.h"
#include "platform/runtime/guest_write_watch.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace vela {
namespace {

constexpr uint64_t kHostPage = 0x1000;
// Comes to 0x100001 pages, as the window's shift adds one page to the 4 GiB; the bitmap therefore
// rounds up to 16385 words.
constexpr uint64_t kHostPages = kGuestReservationSize / kHostPage;

// One bit per host page of the reservation, set while the page is committed.
std::atomic<uint64_t> g_committed[(kHostPages + 63) / 64];

// Takes page numbers counted from the base, end excluded. 64 pages share a word, so the atomic
// or/and keeps two threads marking neighbouring pages from losing each other's bits.
void MarkPages(uint64_t first_page, uint64_t end_page, bool committed) {
  for (uint64_t page = first_page; page < end_page; ++page) {
    uint64_t bit = uint64_t{1} << (page % 64);
    if (committed) {
      g_committed[page / 64].fetch_or(bit, std::memory_order_relaxed);
    } else {
      g_committed[page / 64].fetch_and(~bit, std::memory_order_relaxed);
    }
  }
}

// Takes no lock, so the fault handler can call it. An empty range counts as committed.
bool PagesCommitted(uint64_t first_page, uint64_t end_page) {
  for (uint64_t page = first_page; page < end_page; ++page) {
    if ((g_committed[page / 64].load(std::memory_order_relaxed) & (uint64_t{1} << (page % 64))) == 0) return false;
  }
  return true;
}

// Filled by InstallFaultHandler; OnFault puts them back for a fault outside the reservation.
struct sigaction g_previous_segv;
struct sigaction g_previous_bus;

// Inverse of HostAddress for a host offset inside the reservation. Offsets in
// the 0x1000-byte hole below the physical window belong to no guest address;
// they are reported as the window's first address.
uint32_t GuestFromHostOffset(uint64_t offset) {
  // Offset 0xE0001000 gives guest 0xE0000000, and 0xE0000800, inside the hole, gives the same
  // address.
  if (offset < kPhysicalWindowStart) return static_cast<uint32_t>(offset);
  if (offset < kPhysicalWindowStart + kPhysicalWindowShift) return kPhysicalWindowStart;
  return static_cast<uint32_t>(offset - kPhysicalWindowShift);
}

// Only async-signal-safe calls from here on: no allocation, no stdio.
void WriteFaultMessage(uint32_t guest) {
  char text[] = "korvend: fatal: guest memory fault at guest address 0x00000000, which is not handed out (never was, or was given back)\n";
  // The first "0x" in the text is the address; the loop fills its eight digits from the lowest up,
  // in the stack copy of the string.
  char* digits = std::strstr(text, "0x") + 2;
  static const char kHex[] = "0123456789ABCDEF";
  for (int i = 7; i >= 0; --i) {
    digits[i] = kHex[guest & 0xF];
    guest >>= 4;
  }
  ssize_t ignored = write(STDERR_FILENO, text, sizeof(text) - 1);
  (void)ignored;
}

void OnFault(int signal, siginfo_t* info, void* /*context*/) {
  uint8_t* host = static_cast<uint8_t*>(info->si_addr);
  uint8_t* base = GuestMemory::Base();
  if (base && host >= base && host < base + kGuestReservationSize) {
    uint64_t page = static_cast<uint64_t>(host - base) / kHostPage;
    // Returning runs the faulting instruction again, so this is right only when the watch has
    // dealt with the page. An uncommitted page is never offered to the watch and ends in the
    // message and abort.
    if (PagesCommitted(page, page + 1) && TakeWatchFault(page)) return;  // a watched write
    WriteFaultMessage(GuestFromHostOffset(static_cast<uint64_t>(host - base)));
    abort();
  }
  // Not ours: put the previous disposition back and let the access fault again.
  sigaction(signal, signal == SIGSEGV ? &g_previous_segv : &g_previous_bus, nullptr);
}

void InstallFaultHandler() {
  struct sigaction action {};
  action.sa_sigaction = OnFault;
  // SA_SIGINFO supplies the fault address. SA_NODEFER leaves the signal unblocked while the
  // handler runs.
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  sigaction(SIGSEGV, &action, &g_previous_segv);
  sigaction(SIGBUS, &action, &g_previous_bus);
}

// Host byte ranges of a guest range; one that crosses into the physical window
// is two host ranges because of the window's shift.
template <typename Fn>
void ForEachHostRange(uint32_t guest, uint64_t size, Fn&& fn) {
  // Needs 64 bits: a range that ends at the top of the space has the end 0x100000000.
  uint64_t end = uint64_t{guest} + size;
  if (guest < kPhysicalWindowStart && end > kPhysicalWindowStart) {
    // For guest 0xDFFFF000 and size 0x2000, this call gets 0x1000 bytes at offset 0xDFFFF000 and
    // the next gets 0x1000 bytes at offset 0xE0001000.
    fn(GuestMemory::HostAddress(guest), kPhysicalWindowStart - guest);
    fn(GuestMemory::HostAddress(kPhysicalWindowStart), end - kPhysicalWindowStart);
  } else {
    fn(GuestMemory::HostAddress(guest), size);
  }
}

// An empty range is fatal here, so callers that allow size 0 must deal with it before the call.
// Guest 0xFFFFF000 with size 0x1000 ends exactly at the limit and passes.
void CheckRange(uint32_t guest, uint64_t size, std::string_view owner) {
  if (!GuestMemory::Base()) FatalError("guest memory used before it was reserved (region {})", owner);
  if (size == 0 || uint64_t{guest} + size > kGuestSpaceSize) {
    FatalError("guest region {} at 0x{:08X} with size 0x{:X} does not fit the guest space", owner, guest, size);
  }
}

// Pages that hold one fill value, shared copy-on-write by every fill with
// that value: one memory file per value, made on first use and kept.
constexpr uint64_t kFillTemplateSize = 0x200000;

int FillTemplate(uint8_t value) {
  static std::mutex lock;
  static int files[256] = {};
  std::lock_guard<std::mutex> hold(lock);
  if (files[value]) return files[value];
  std::string name = "korvend-fill-" + std::to_string(value);
  int file = memfd_create(name.c_str(), MFD_CLOEXEC);
  if (file < 0 || ftruncate(file, kFillTemplateSize) != 0) {
    FatalError("could not make the fill pages for value 0x{:02X}: {}", value, std::strerror(errno));
  }
  // Shared, so the memset lands in the file itself; the pages outlive the unmapping because the
  // descriptor stays open.
  void* pages = mmap(nullptr, kFillTemplateSize, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
  if (pages == MAP_FAILED) FatalError("could not map the fill pages for value 0x{:02X}: {}", value, std::strerror(errno));
  std::memset(pages, value, kFillTemplateSize);
  munmap(pages, kFillTemplateSize);
  // Stored once the pages are filled and while the lock is held, so another thread cannot get a
  // half-filled file.
  files[value] = file;
  return file;
}

// Whole pages [first, last) of the reservation become private views of the
// fill pages of `value`.
void MapFillPages(uintptr_t first, uintptr_t last, uint8_t value) {
  int file = FillTemplate(value);
  // Each step maps the file from offset 0 again, so a 5 MiB range becomes views of 2, 2 and 1 MiB
  // of the same pages.
  for (uintptr_t at = first; at < last; at += kFillTemplateSize) {
    size_t bytes = static_cast<size_t>(std::min<uint64_t>(last - at, kFillTemplateSize));
    // MAP_PRIVATE gives a written page its own copy and leaves the shared fill pages intact;
    // MAP_FIXED replaces the guest pages in place.
    void* mapped = mmap(reinterpret_cast<void*>(at), bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_FIXED | MAP_NORESERVE, file, 0);
    if (mapped == MAP_FAILED) FatalError("could not map fill pages into guest memory: {}", std::strerror(errno));
  }
  uintptr_t base = reinterpret_cast<uintptr_t>(GuestMemory::Base());
  NotePagesRemapped((first - base) / kHostPage, (last - base) / kHostPage);
}

}  // namespace

void GuestMemory::Reserve() {
  static std::once_flag once;
  // Callers that arrive during the first call wait until the base is set and the handler
  // installed.
  std::call_once(once, [] {
    // PROT_NONE with MAP_NORESERVE claims addresses without backing memory, and makes an access
    // before Commit fault.
    void* p = mmap(nullptr, kGuestReservationSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) {
      FatalError("could not reserve 0x{:X} bytes of host address space for guest memory: {}",
                 kGuestReservationSize, std::strerror(errno));
    }
    base_ = static_cast<uint8_t*>(p);
    InstallFaultHandler();
  });
}

void GuestMemory::Commit(uint32_t guest, uint64_t size, std::string_view owner) {
  CheckRange(guest, size, owner);
  ForEachHostRange(guest, size, [&](uint8_t* host, uint64_t bytes) {
    // Rounds outwards so that partly covered pages are opened too: guest 0x10010 with size 0x1000
    // commits 0x10000 up to 0x12000. Pages that were already committed keep their contents.
    uintptr_t first = reinterpret_cast<uintptr_t>(host) & ~(kHostPage - 1);
    uintptr_t last = (reinterpret_cast<uintptr_t>(host) + bytes + kHostPage - 1) & ~(kHostPage - 1);
    if (mprotect(reinterpret_cast<void*>(first), last - first, PROT_READ | PROT_WRITE) != 0) {
      FatalError("could not commit guest region {} at 0x{:08X} (0x{:X} bytes): {}", owner, guest, size,
                 std::strerror(errno));
    }
    uintptr_t base = reinterpret_cast<uintptr_t>(base_);
    NotePagesRemapped((first - base) / kHostPage, (last - base) / kHostPage);
    // Marked after mprotect has succeeded, since a set bit promises that the page can be accessed.
    MarkPages((first - base) / kHostPage, (last - base) / kHostPage, true);
  });
}

void GuestMemory::Decommit(uint32_t guest, uint64_t size) {
  CheckRange(guest, size, "decommit");
  ForEachHostRange(guest, size, [&](uint8_t* host, uint64_t bytes) {
    // Whole host pages only: a partial page may still hold a neighbour's data.
    uintptr_t first = (reinterpret_cast<uintptr_t>(host) + kHostPage - 1) & ~(kHostPage - 1);
    uintptr_t last = (reinterpret_cast<uintptr_t>(host) + bytes) & ~(kHostPage - 1);
    // Rounding inwards can leave nothing: guest 0x10010 with size 0x1000 covers no whole page, so
    // both pages stay committed.
    if (last <= first) return;
    // A fresh reservation in place drops the pages, fill views included, so a
    // later commit reads zero again.
    void* start = reinterpret_cast<void*>(first);
    if (mmap(start, last - first, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0) ==
        MAP_FAILED) {
      FatalError("could not decommit guest region at 0x{:08X} (0x{:X} bytes): {}", guest, size, std::strerror(errno));
    }
    // Takes host addresses, unlike MarkPages and NotePagesRemapped, which take page numbers.
    NotePagesZero(first, last);
    uintptr_t base = reinterpret_cast<uintptr_t>(base_);
    MarkPages((first - base) / kHostPage, (last - base) / kHostPage, false);
    NotePagesRemapped((first - base) / kHostPage, (last - base) / kHostPage);
  });
}

void FillCommittedGuestMemory(uint32_t guest, uint64_t size, uint8_t value) {
  // Has to come before CheckRange, which treats size 0 as fatal, while a memset of nothing is
  // allowed.
  if (size == 0) return;
  CheckRange(guest, size, "fill");
  if (!GuestMemory::IsCommitted(guest, size)) FatalError("fill of guest region 0x{:08X} (0x{:X} bytes), which is not committed", guest, size);
  ForEachHostRange(guest, size, [&](uint8_t* host, uint64_t bytes) {
    uintptr_t begin = reinterpret_cast<uintptr_t>(host);
    uintptr_t end = begin + bytes;
    // Splits the range into a partial head, whole pages and a partial tail. Guest 0x10800 with
    // size 0x2000 gives 0x800 bytes, the page at 0x11000, then 0x800 bytes.
    uintptr_t first = (begin + kHostPage - 1) & ~(kHostPage - 1);
    uintptr_t last = end & ~(kHostPage - 1);
    // No whole page lies inside, so there is nothing to map and the bytes are written directly.
    if (last <= first) {
      std::memset(host, value, bytes);
      return;
    }
    std::memset(host, value, first - begin);
    // The callback gets runs of whole pages with the action chosen for them; a run that is neither
    // written nor mapped is left as it is.
    ForEachPageFill(first, last, value, [value](uintptr_t from, uintptr_t to, PageFill action) {
      if (action == PageFill::kWrite) {
        std::memset(reinterpret_cast<void*>(from), value, to - from);
      } else if (action == PageFill::kMap) {
        MapFillPages(from, to, value);
        // Follows the mapping, so the value is recorded once the pages really show it.
        NotePagesShow(from, to, value);
      }
    });
    // Writes nothing when the range ends on a page boundary, as last then equals end.
    std::memset(reinterpret_cast<void*>(last), value, end - last);
  });
}

bool GuestMemory::IsCommitted(uint32_t guest, uint64_t size) {
  // Answers false before Reserve instead of ending the process, so it can be used as a plain test.
  if (!base_ || uint64_t{guest} + size > kGuestSpaceSize) return false;
  if (size == 0) return true;
  bool committed = true;
  ForEachHostRange(guest, size, [&](uint8_t* host, uint64_t bytes) {
    uint64_t offset = static_cast<uint64_t>(host - base_);
    // Rounds outwards to cover partly touched pages; a range split at the window needs both halves
    // committed.
    committed = committed && PagesCommitted(offset / kHostPage, (offset + bytes + kHostPage - 1) / kHostPage);
  });
  return committed;
}

}  // namespace vela
