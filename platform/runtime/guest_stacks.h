#pragma once
// Guest thread stacks: fixed 1 MiB slots in the stack area of guest memory.
// Only the stack itself is committed, so running off either end of it faults.

#include <cstdint>
#include <optional>

namespace vela {

constexpr uint32_t kGuestStackAreaBase = 0x70000000;
constexpr uint32_t kGuestStackSlotSize = 0x00100000;
constexpr uint32_t kGuestStackSlotCount = 256;
constexpr uint32_t kGuestStackGuardSize = 0x00010000;
constexpr uint32_t kMaxGuestStackSize = kGuestStackSlotSize - kGuestStackGuardSize;
constexpr uint32_t kDefaultGuestStackSize = 0x00040000;

struct GuestStack {
  uint32_t limit;  // lowest usable address
  uint32_t top;    // one past the highest usable address
};

// A committed stack of at least `size` bytes (rounded up to 4 KiB). Fatal when
// the size exceeds kMaxGuestStackSize or every slot is taken.
GuestStack AcquireGuestStack(uint32_t size);
// The same, but none when every slot is taken, for callers that can fail.
std::optional<GuestStack> TryAcquireGuestStack(uint32_t size);
void ReleaseGuestStack(const GuestStack& stack);

}  // namespace vela
