#pragma once
// The program names a kind has in the running task 26, for routines that
// borrow another kind's programs: each call looks the task up again and
// answers 0 while the task does not run.

#include <cstdint>

namespace korvend::screen_effects {

// Fragment program `slot` (0..2) of `kind` (0..37).
uint32_t RunningFragmentProgram(int32_t kind, uint32_t slot);
uint32_t RunningVertexProgram(int32_t kind);

}  // namespace korvend::screen_effects
