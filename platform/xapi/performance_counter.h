#pragma once
// The console's clocks: the performance counter at the console's 50 MHz and
// the millisecond tick count, both from the host counter (host_counter.h) and
// so counting from the first time either is read.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::xapi {

constexpr int64_t kPerformanceFrequency = 50'000'000;

// BOOL; kErrorInvalidParameter for a null pointer.
uint32_t QueryPerformanceCounter(GuestPtr<be_i64> count);
uint32_t QueryPerformanceFrequency(GuestPtr<be_i64> frequency);

// Wraps after 49.7 days, as the console's does.
uint32_t GetTickCount();

// For tests of the counter's readers: the frequency QueryPerformanceFrequency
// reports (the counter itself keeps counting at 50 MHz); 0 puts the
// console's back.
void SetReportedPerformanceFrequency(int64_t frequency);

}  // namespace korvend::xapi
