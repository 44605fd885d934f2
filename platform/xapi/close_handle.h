#pragma once

#include <cstdint>

namespace korvend::xapi {

// BOOL. Closes a handle of any kernel object; the object lives on while a
// thread still uses it (a running thread, a wait in progress). Closing
// kCurrentThreadHandle does nothing and succeeds. kErrorInvalidHandle for 0,
// an unknown or an already closed handle.
uint32_t CloseHandle(uint32_t handle);

}  // namespace korvend::xapi
