#pragma once
// Task 'SKWV': the expanding spheres of the current stage. The node manager
// makes it at the stage start, spawns spheres (skwv_waves.h) and asks which
// sphere touches a point. Every update grows each sphere, then unlinks and
// frees the ones that reached their maximum.

#include "game/score/skwv_container.h"
#include "game/tasks/task_record.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::score {

inline constexpr uint32_t kSkwvTag = tasks::MakeTaskTag("SKWV");
inline constexpr int32_t kSkwvTaskGroup = 6;

struct SkwvWork {
  be_u32 container;   // 0 when its allocation failed
  be_u32 live_count;  // elements added and not yet removed
};
KORVEND_RECORD_SIZE(SkwvWork, 8);

// 1 when the task was made, 0 (logged) when the pool refused it.
uint32_t CreateSkwvTask();
void InitSkwvTask(uint32_t work);
void UpdateSkwvTask(uint32_t work);
// The container and its nodes freed, every listed sphere's effect object
// let go first.
void ExitSkwvTask(uint32_t work);
void DrawSkwvTask(uint32_t work);

// The live task's work area; nullptr without the task.
SkwvWork* FindSkwvWork();
// A live element (every field 0) at the list's tail, the live count raised;
// 0 without a container or with the pool full.
uint32_t AddSkwvElement(uint32_t work);
// The first listed, unexpired element of the kind (any kind for a negative
// one) whose sphere overlaps or touches the query {x, y, z, radius}; 0 for
// none, without the task or its container.
uint32_t FindSkwvOverlap(uint32_t query, int32_t kind);
// The element's owner; -1 for a null element.
int32_t GetSkwvElementOwner(uint32_t element);

}  // namespace korvend::score
