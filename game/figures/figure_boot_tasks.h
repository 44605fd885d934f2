#pragma once
// The figure module's boot tasks: task 45, the posed sprite figures, and
// task 47, the keyed activities.
//
// Built only as far as the boot needs: the figure module does not exist
// yet, so each task is made in its group (45 in group 13, 47 in group 6)
// with empty handlers and no work area. Result: 1 when the task exists
// afterwards, 0 (logged) when the pool refused it.

#include <cstdint>

namespace korvend::figures {

inline constexpr uint32_t kSpriteRigTaskId = 45;
inline constexpr int32_t kSpriteRigTaskGroup = 13;
inline constexpr uint32_t kKeyedActivityTaskId = 47;
inline constexpr int32_t kKeyedActivityTaskGroup = 6;

// Nothing when task 45 already lives.
uint32_t CreateSpriteRigTask();
uint32_t CreateKeyedActivityTask(uint32_t options);

}  // namespace korvend::figures
