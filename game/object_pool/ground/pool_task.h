#pragma once
// Task 11, the ground layer pool: its creation and four handlers, and the
// single saved copy of layer 0 that the scene objects push and pop.

#include "game/object_pool/ground/pool_records.h"

#include <cstdint>

namespace korvend::object_pool {

// The stage's ground module: task 12 (the key registry), task 11 and the
// projected texture's task 'SDCL', all with the given options. 1 when all
// three were made, 0 when one was refused (each refusal logged).
uint32_t CreateLargePoolTask(uint32_t options);

// Task 11 in group 6 with its handlers, the always handler and the options,
// its init run at once. 1 when made, 0 (logged) when refused.
uint32_t CreateGroundPoolTask(uint32_t options);
void InitLargePoolTask(uint32_t work);
void UpdateLargePoolTask(uint32_t work);
void DrawLargePoolTask(uint32_t work);
void ExitLargePoolTask(uint32_t work);

// Saves layer 0 into layer 3 and shows layout entry n as layer 0; nothing
// without the task or while a layout is saved.
void PushPoolLayout(int32_t n);
// Brings the saved layout back into layer 0; nothing without the task or
// with nothing saved.
void PopPoolLayout();
// Takes layer 0's registry sprite out and releases layer 0 while it is in
// use.
void ReleasePoolLiveLayer();

// The global tint the exit leaves: 0 under game flag 30.
inline constexpr uint32_t kPoolExitTint = 0xFBFBFB;

}  // namespace korvend::object_pool
