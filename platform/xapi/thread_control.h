#pragma once
// Queries and controls of guest threads by handle. Every call also takes
// kCurrentThreadHandle (GetCurrentThread) for the calling thread, and reports
// kErrorInvalidHandle for a handle that is not a thread.
//
// Suspension: a thread that suspends itself blocks in SuspendThread until
// another thread resumes it. Suspending another thread raises its count at
// once but stops it only at its next suspension point (a wait with a non-zero
// time-out, Sleep with a non-zero time, or suspending itself); the host gives
// no safe way to stop a thread between two guest instructions, and the title
// only ever suspends the calling thread.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::xapi {

constexpr uint32_t kSuspendCountFailed = 0xFFFFFFFF;
constexpr uint32_t kHardwareThreadCount = 6;
constexpr int32_t kThreadPriorityErrorReturn = 0x7FFFFFFF;

uint32_t GetCurrentThread();
uint32_t GetCurrentThreadId();

// Both return the suspend count before the call, or kSuspendCountFailed.
uint32_t SuspendThread(uint32_t handle);
uint32_t ResumeThread(uint32_t handle);

// Records the console hardware thread (0-5) and returns the previous one, or
// 0xFFFFFFFF: with kErrorInvalidParameter for a number above 5. Host
// affinity is left to the host's scheduler: pinning to fixed host cores would
// only compete with the host's own placement.
uint32_t XSetThreadProcessor(uint32_t handle, uint32_t hardware_thread);

// BOOL. Writes the exit code, or kStillActive while the thread runs.
uint32_t GetExitCodeThread(uint32_t handle, GuestPtr<be_u32> exit_code);

// Recorded only: the host schedules guest threads at one priority. Accepts the
// console's levels -2..2, -15 (idle) and 15 (time-critical).
uint32_t SetThreadPriority(uint32_t handle, int32_t priority);
// The recorded priority, or kThreadPriorityErrorReturn.
int32_t GetThreadPriority(uint32_t handle);

}  // namespace korvend::xapi
