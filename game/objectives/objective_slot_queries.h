#pragma once
// What the stage events ask of the objective slots (task 8).
//
// Built only as far as the result show needs: the objective slots do not
// exist yet, so the answer is a value tests set (0, no slot active, for the
// running program).

#include <cstdint>

namespace korvend::objectives {

// 1 while one of task 8's slots is active.
uint32_t AnyObjectiveSlotActive();

void SetObjectiveSlotActiveAnswer(uint32_t active);

}  // namespace korvend::objectives
