#pragma once
// ExitThread ends a guest thread from however deep inside guest code it is
// called by unwinding to the thread's entry wrapper, which catches this and
// takes the code as the thread's exit code. Host destructors on the way run,
// so guest stack scratch and host locks are given back.

#include <cstdint>

namespace korvend::kernel {

struct GuestThreadExit {
  uint32_t code;
};

}  // namespace korvend::kernel
