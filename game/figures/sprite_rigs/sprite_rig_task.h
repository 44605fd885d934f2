#pragma once
// Task 45, the posed sprite figures: its work area holds the 24 figure
// records; init and exit clear it and make or free the pose pools and the
// attachment records; update steps and draw draws every figure in use.

#include "game/figures/sprite_rigs/sprite_rig_records.h"

#include <cstdint>

namespace korvend::figures {

inline constexpr uint32_t kSpriteRigTaskId = 45;
inline constexpr int32_t kSpriteRigTaskGroup = 13;

// Nothing when task 45 already lives. Result: 1 when the task exists
// afterwards, 0 (logged) when the pool refused it.
uint32_t CreateSpriteRigTask();
void InitSpriteRigTask(uint32_t work);
void ExitSpriteRigTask(uint32_t work);
void UpdateSpriteRigTask(uint32_t work);
void DrawSpriteRigTask(uint32_t work);

// Task 45's work area, or 0 while it is not alive.
uint32_t SpriteRigWorkArea();

}  // namespace korvend::figures
