#pragma once
// Large fills of committed guest memory without touching every page.

#include <cstdint>

namespace vela {

// From this many bytes on, the guest's memset fills by page views (below)
// rather than by writing every byte.
constexpr uint64_t kPagedFillFrom = 0x10000;

// Sets every byte of the committed range [guest, guest + size) to `value`, as
// memset would. Whole host pages become copy-on-write views of pages that
// already hold the value, so a large fill costs neither time nor memory until
// the pages are written. A range that is not committed is a fatal error.
void FillCommittedGuestMemory(uint32_t guest, uint64_t size, uint8_t value);

}  // namespace vela
