#pragma once
// Semaphores: a count between 0 and a maximum; a satisfied wait takes one.
// Names are not shared between calls: every CreateSemaphoreA makes a new one.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::xapi {

// A handle, or 0 with kErrorInvalidParameter unless 0 <= initial <= maximum
// and maximum > 0.
uint32_t CreateSemaphoreA(uint32_t security, int32_t initial_count, int32_t maximum_count, uint32_t name);

// BOOL. Adds `release_count` (> 0) and writes the count before it to
// `previous_count` when that is not null. A release that would pass the
// maximum changes nothing and fails with kErrorTooManyPosts.
uint32_t ReleaseSemaphore(uint32_t handle, int32_t release_count, GuestPtr<be_i32> previous_count);

}  // namespace korvend::xapi
