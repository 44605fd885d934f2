/*
 * Ties a guest register state and stack to the host thread through a thread-local pointer.
 * Contexts nest: each remembers the one it replaced and restores it, so they must be destroyed in
 * reverse order on the thread that created them. GuestStackScratch follows the same rule with r1.
 */
#include "generated/default/guest_thread.h"

#include "platform/runtime/fatal.h"

namespace korvend {
namespace {

thread_local GuestThreadContext* t_current = nullptr;

}  // namespace

GuestThreadContext::GuestThreadContext(uint32_t stack_size)
    : GuestThreadContext(vela::AcquireGuestStack(stack_size)) {}

GuestThreadContext::GuestThreadContext(const vela::GuestStack& stack) : stack_(stack), outer_(t_current) {
  state_.r[1] = stack_.top - kInitialGuestFrameSize;
  t_current = this;
}

GuestThreadContext::~GuestThreadContext() {
  t_current = outer_;
  vela::ReleaseGuestStack(stack_);
}

GuestThreadContext* FindCurrentGuestThread() { return t_current; }

GuestThreadContext& CurrentGuestThread() {
  if (!t_current) vela::FatalError("guest code called on a host thread that has no guest thread context");
  return *t_current;
}

GuestStackScratch::GuestStackScratch(uint32_t size)
    : thread_(CurrentGuestThread()), saved_r1_(thread_.state().r[1]) {
  // Size rounds up and r1 rounds down, so the block is 16-byte aligned; 20 bytes take 32.
  uint64_t rounded = (uint64_t{size} + 15) & ~uint64_t{15};
  uint64_t r1 = saved_r1_ & ~uint64_t{15};
  // Adding to the limit avoids a subtraction that could wrap below zero.
  if (r1 < thread_.stack().limit + rounded) {
    vela::FatalError("guest stack overflow: {} bytes of scratch below r1 0x{:08X} pass the stack limit 0x{:08X}", size,
                     saved_r1_, thread_.stack().limit);
  }
  address_ = static_cast<uint32_t>(r1 - rounded);
  thread_.state().r[1] = address_;
}

GuestStackScratch::~GuestStackScratch() { thread_.state().r[1] = saved_r1_; }

}  // namespace korvend
