#pragma once
// Waits on threads, events, semaphores and mutants, with the console's
// results. A zero time-out never blocks; kInfinite never times out. A wait
// with a non-zero time-out is a suspension point: a thread that another thread
// suspended stops there until it is resumed, then checks its objects and its
// time-out again.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::xapi {

constexpr uint32_t kWaitObject0 = 0;       // + index of the object that satisfied the wait
constexpr uint32_t kWaitAbandoned0 = 128;  // + index of an abandoned mutant that was taken
constexpr uint32_t kWaitTimeout = 258;
constexpr uint32_t kWaitFailed = 0xFFFFFFFF;
constexpr uint32_t kInfinite = 0xFFFFFFFF;
constexpr uint32_t kMaximumWaitObjects = 64;

// kWaitFailed with kErrorInvalidHandle for an unknown, closed or unwaitable
// handle.
uint32_t WaitForSingleObject(uint32_t handle, uint32_t timeout_ms);

// Waits for any object (the lowest signalled index wins) or, with `wait_all`,
// for all of them at one instant: then every object is taken together, and
// none is taken while another is not ready. kWaitFailed with
// kErrorInvalidParameter for a count of 0 or above 64, a null array or one
// object named twice in a wait for all; with kErrorInvalidHandle for a handle
// as WaitForSingleObject refuses it.
uint32_t WaitForMultipleObjects(uint32_t count, GuestPtr<be_u32> handles, uint32_t wait_all, uint32_t timeout_ms);

}  // namespace korvend::xapi
