/*
 * Hands out guest thread stacks from a fixed row of slots tracked by one bitset. Acquiring claims
 * the lowest free bit under the lock, then commits memory below the slot's end; releasing works
 * the slot back out from the stack's top.
 */
#include "platform/runtime/guest_stacks.h"

#include "platform/runtime/fatal.h"
#include "platform/runtime/guest_memory.h"

#include <bitset>
#include <mutex>

namespace vela {
namespace {

std::mutex g_lock;
std::bitset<kGuestStackSlotCount> g_taken;

}  // namespace

GuestStack AcquireGuestStack(uint32_t size) {
  std::optional<GuestStack> stack = TryAcquireGuestStack(size);
  if (!stack) FatalError("all {} guest stacks are in use", kGuestStackSlotCount);
  return *stack;
}

std::optional<GuestStack> TryAcquireGuestStack(uint32_t size) {
  if (size == 0 || size > kMaxGuestStackSize) {
    FatalError("guest stack size 0x{:X} is outside 1..0x{:X}", size, kMaxGuestStackSize);
  }
  uint32_t rounded = (size + 0xFFF) & ~0xFFFu;
  uint32_t slot = 0;
  {
    std::lock_guard guard(g_lock);
    while (slot < kGuestStackSlotCount && g_taken[slot]) ++slot;
    if (slot == kGuestStackSlotCount) return std::nullopt;
    g_taken[slot] = true;
  }
  // Slot 0 with size 0x1234 gives top 0x70100000, rounded 0x2000 and limit 0x700FE000.
  uint32_t top = kGuestStackAreaBase + (slot + 1) * kGuestStackSlotSize;
  GuestStack stack{top - rounded, top};
  GuestMemory::Commit(stack.limit, rounded, "guest stack");
  return stack;
}

void ReleaseGuestStack(const GuestStack& stack) {
  // Decommitted before the bit clears, or another thread could claim the slot and lose its fresh
  // pages.
  GuestMemory::Decommit(stack.limit, stack.top - stack.limit);
  uint32_t slot = (stack.top - kGuestStackAreaBase) / kGuestStackSlotSize - 1;
  std::lock_guard guard(g_lock);
  g_taken[slot] = false;
}

}  // namespace vela
