#pragma once

#include <cstdint>

namespace korvend::xapi {

// 0 only yields the processor. Any other time is a suspension point (see
// thread_control.h); 0xFFFFFFFF sleeps 49 days, as good as forever.
void Sleep(uint32_t milliseconds);

}  // namespace korvend::xapi
