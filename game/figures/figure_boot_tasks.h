#pragma once
// The figure module's boot tasks: task 45, the posed sprite figures
// (sprite_rigs/sprite_rig_task.h), and task 47, the keyed activities.
//
// Task 47 is built only as far as the boot needs: it is made in group 6
// with empty handlers and no work area. Result: 1 when the task exists
// afterwards, 0 (logged) when the pool refused it.

#include "game/figures/sprite_rigs/sprite_rig_task.h"

#include <cstdint>

namespace korvend::figures {

inline constexpr uint32_t kKeyedActivityTaskId = 47;
inline constexpr int32_t kKeyedActivityTaskGroup = 6;

uint32_t CreateKeyedActivityTask(uint32_t options);

}  // namespace korvend::figures
