#pragma once
// Task 48, the scene-layer wait: a child of the game sequence's result step
// that follows task 39's mode through on, off, on and off, then idles.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::stage_events {

inline constexpr uint32_t kSceneLayerWaitTaskId = 48;

struct SceneLayerWaitWork {
  be_u32 unused;
  be_i32 wait_frames;  // set by the init; the update does not read it
  be_u32 wait_step;    // 0..3 following the layer's mode, 4 done
};
KORVEND_RECORD_SIZE(SceneLayerWaitWork, 12);
KORVEND_FIELD_AT(SceneLayerWaitWork, wait_frames, 4);
KORVEND_FIELD_AT(SceneLayerWaitWork, wait_step, 8);

inline constexpr uint32_t kSceneLayerWaitDone = 4;

// 0x821B7EE8: task 48 in group 6, its init run by the next task pass; 1 when
// the handlers were set, 0 (logged) when the pool refused the task.
uint32_t CreateSceneLayerWaitTask();
void InitSceneLayerWaitTask(uint32_t work);
void SceneLayerWaitUpdate(uint32_t work);

}  // namespace korvend::stage_events
