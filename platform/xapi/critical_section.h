#pragma once
// Critical sections: recursive locks whose record lives in guest memory. The
// record shows the owner and the recursion for guest code that looks; the
// lock itself is a host lock kept in a side table under the record's guest
// address, created by RtlInitializeCriticalSection or, for a record that was
// never initialised, by its first use. A null record is ignored.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::xapi {

struct CriticalSection {
  uint8_t reserved[16];
  be_i32 lock_count;       // -1 while free, else the owner's recursion - 1
  be_i32 recursion_count;  // 0 while free
  be_u32 owning_thread;    // thread id, 0 while free
};
KORVEND_RECORD_SIZE(CriticalSection, 28);
KORVEND_FIELD_AT(CriticalSection, lock_count, 16);
KORVEND_FIELD_AT(CriticalSection, recursion_count, 20);
KORVEND_FIELD_AT(CriticalSection, owning_thread, 24);

// Makes the section free, forgetting any earlier owner of the same address.
void RtlInitializeCriticalSection(GuestPtr<CriticalSection> section);
void RtlEnterCriticalSection(GuestPtr<CriticalSection> section);
// BOOL: 1 when the calling thread now owns the section, without blocking.
uint32_t RtlTryEnterCriticalSection(GuestPtr<CriticalSection> section);
// A leave by a thread that does not own the section changes nothing.
void RtlLeaveCriticalSection(GuestPtr<CriticalSection> section);

}  // namespace korvend::xapi
