#pragma once
// Events: a signal that a manual-reset event keeps until it is reset and that
// an auto-reset event gives to exactly one satisfied wait. Names are not
// shared between calls: every CreateEventA makes a new event.

#include <cstdint>

namespace korvend::xapi {

// A handle; never fails.
uint32_t CreateEventA(uint32_t security, uint32_t manual_reset, uint32_t initial_state, uint32_t name);

// BOOL; kErrorInvalidHandle for a handle that is not an event.
uint32_t SetEvent(uint32_t handle);
uint32_t ResetEvent(uint32_t handle);

}  // namespace korvend::xapi
