#pragma once
// Binds a GuestCpuState and a guest stack to the calling host thread. Every
// thread that runs guest code holds one for as long as it runs it.

#include "generated/default/guest_cpu_state.h"
#include "platform/runtime/guest_stacks.h"

#include <cstdint>

namespace korvend {

// Space below r1 that a fresh thread's first frame may use.
constexpr uint32_t kInitialGuestFrameSize = 0x80;

class GuestThreadContext {
 public:
  explicit GuestThreadContext(uint32_t stack_size = vela::kDefaultGuestStackSize);
  // Takes over a stack that was acquired beforehand; releases it at the end.
  explicit GuestThreadContext(const vela::GuestStack& stack);
  ~GuestThreadContext();
  GuestThreadContext(const GuestThreadContext&) = delete;
  GuestThreadContext& operator=(const GuestThreadContext&) = delete;

  GuestCpuState& state() { return state_; }
  const vela::GuestStack& stack() const { return stack_; }

 private:
  GuestCpuState state_{};
  vela::GuestStack stack_;
  GuestThreadContext* outer_;
};

// The context of the calling thread; fatal when it runs no guest code.
GuestThreadContext& CurrentGuestThread();
GuestThreadContext* FindCurrentGuestThread();

// Reserves space on the guest stack for a value whose guest address a callee
// needs, and gives it back when it goes out of scope. Scopes must nest.
class GuestStackScratch {
 public:
  explicit GuestStackScratch(uint32_t size);
  ~GuestStackScratch();
  GuestStackScratch(const GuestStackScratch&) = delete;
  GuestStackScratch& operator=(const GuestStackScratch&) = delete;

  uint32_t address() const { return address_; }
  template <typename T>
  T* as() const;

 private:
  GuestThreadContext& thread_;
  uint64_t saved_r1_;
  uint32_t address_;
};

}  // namespace korvend

#include "platform/runtime/guest_memory.h"

template <typename T>
T* korvend::GuestStackScratch::as() const {
  return reinterpret_cast<T*>(vela::GuestMemory::HostAddress(address_));
}
