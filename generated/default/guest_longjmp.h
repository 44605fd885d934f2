#pragma once
// Guest setjmp/longjmp over host jump buffers. Each host thread keeps a table
// from the guest address of the guest's jmp_buf to a host jump buffer, so a
// longjmp can only reach a setjmp of its own thread.
//
// A guest longjmp is a host longjmp: host destructors of the frames between
// the two sites do not run. Code between a guest setjmp and its longjmp must
// not own host resources (strings, locks, containers) on the stack.
//
// A setjmp site in translated code:
//
//   GuestSetjmpSite site(state, key);      // key: the guest jmp_buf address (r3)
//   if (setjmp(site.buffer()) == 0) {
//     state.r[3] = 0;                      // first return
//   } else {
//     state.r[3] = site.Resume();          // restores the saved registers
//   }

#include "generated/default/guest_cpu_state.h"

#include <csetjmp>
#include <cstdint>

namespace korvend {

// The calling thread's host buffer for `key`, created zeroed on first use.
std::jmp_buf& GuestJmpBuffer(uint32_t key);

// Jumps to the setjmp site that registered `key` on this thread; aborts the
// process when no site on this thread did.
[[noreturn]] void GuestLongjmp(uint32_t key, int value);

class GuestSetjmpSite {
 public:
  GuestSetjmpSite(GuestCpuState& state, uint32_t key);
  std::jmp_buf& buffer() { return *buffer_; }
  // Puts the registers back as they were at the site and returns the value
  // that longjmp passed (1 for 0, as for the host's longjmp).
  int Resume();

 private:
  GuestCpuState& state_;
  GuestCpuState saved_;
  std::jmp_buf* buffer_;
};

}  // namespace korvend
