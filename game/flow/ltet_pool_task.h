#pragma once
// Task 44: owns the light entry pool. It builds the pool once and every
// frame brings the static lights in line with the current parameter set,
// lets the unnamed ones sink towards black and steps every running fade.

#include <cstdint>

namespace korvend::flow {

inline constexpr int32_t kLtetPoolTaskId = 44;
inline constexpr int32_t kLtetPoolTaskGroup = 8;
// Frames over which an unnamed static light sinks towards black.
inline constexpr int32_t kLtetSinkFrames = 30;

// Creates task 44 and task 'LTET', which depends on the pool.
void CreateLtetPoolTask();
void LtetPoolTaskInit();
void LtetPoolTaskUpdate();
// Every entry back to the default light, off, and entry 0 switched on.
void ResetLtetEntries();

}  // namespace korvend::flow
