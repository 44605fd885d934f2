#pragma once
// Task 28, the player module's pause task: created at boot, runs every
// frame, also while paused. It turns the pad's toggle and second buttons
// into the module's pause, resume and step events, then lets the pause keys
// fold them.

#include <cstdint>

namespace korvend::player {

inline constexpr uint32_t kPlayerPadTaskId = 28;

// 1 when made; a refused creation is logged and sets nothing (0).
uint32_t CreatePlayerPadTask();
void PlayerPadTaskMain(uint32_t work);
// Compares the first controller's pressed and released words with the
// button masks and flips the scan latch; posts events only while requests
// are allowed. Reads no pad while the scan is neither enabled nor latched.
void PlayerPadTaskScan();

}  // namespace korvend::player
