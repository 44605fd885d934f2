#pragma once
// The console's wall clock.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::kernel {

// 100-nanosecond intervals since 1601-01-01 UTC.
int64_t CurrentSystemTime();

// Writes CurrentSystemTime() to `time`; a null pointer is ignored.
void KeQuerySystemTime(GuestPtr<be_i64> time);

}  // namespace korvend::kernel
