#pragma once
// Large fills of committed guest memory without touching every page.

#include <cstdint>

namespace vela {

// From this many bytes on, the guest's memset fills by page views (below)
// rather than by writing every byte.
constexpr uint64_t kPagedFillFrom = 0x10000;

// Sets every byte of the committed range [guest, guest + size) to `value`, as
// memset would. A whole host page that still holds the value is left alone, one
// written since it was mapped is written again (in place, without a fault),
// and any other becomes a copy-on-write view of pages that hold the value, so
// a large fill costs neither time nor memory until its pages are written. A
// range that is not committed is a fatal error.
void FillCommittedGuestMemory(uint32_t guest, uint64_t size, uint8_t value);

}  // namespace vela
