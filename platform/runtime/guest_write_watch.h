#pragma once
// Write watches over committed guest memory, for stand-ins that keep a copy
// of guest bytes (GL textures) and must see when the title's code changes
// them without telling anyone. Watching a range makes its host pages
// read-only; the first write to such a page faults, the fault handler stamps
// the page and makes it writable again, and the write goes ahead. A watch is
// a stamp: the range was written since it was taken when one of its pages
// carries a newer stamp. Committing, decommitting or filling pages stamps
// them too, since their bytes change without a write.

#include <cstdint>

namespace vela {

// Protects the pages of [guest, guest + size) and returns the stamp to
// compare with; 0 (nothing protected) when any of the range is not committed.
// Take the watch before reading the bytes: a write while they are read then
// shows at the next look.
uint64_t WatchGuestWrites(uint32_t guest, uint64_t size);

// Whether [guest, guest + size) changed since `stamp` was taken; true for
// stamp 0.
bool GuestWrittenSince(uint32_t guest, uint64_t size, uint64_t stamp);

// Before the host writes guest memory outside the title's code where a fault
// cannot be taken (a read system call into it): the range's pages are
// stamped and made writable. Host memory outside guest memory is let be.
void NoteHostWrite(const uint8_t* host, uint64_t size);

// For the guest memory system: the host pages [first_page, end_page) of the
// reservation were mapped afresh (committed, decommitted or filled), so their
// protection is gone and their bytes changed.
void NotePagesRemapped(uint64_t first_page, uint64_t end_page);

// For the fault handler: a write faulted on committed host page `page` of the
// reservation. True when the page is writable again and the access may be
// retried. Async-signal-safe.
bool TakeWatchFault(uint64_t page);

}  // namespace vela
