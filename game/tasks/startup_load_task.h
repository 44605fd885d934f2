#pragma once
// Task 2, the start-up load screen: waits for the draw services' own loads,
// takes its scene (scene bank 8) and images (asset slot 10), starts every
// shared load of the game in one frame, shows the scene with a localised
// message while those loads run, then lets the scene finish, holds, and
// ends itself. ReleaseStartupLoads gives back what outlives the task.

#include "game/scene/scene_object.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::tasks {

inline constexpr uint32_t kStartupLoadTaskId = 2;
inline constexpr uint32_t kStartupSceneBank = 8;
inline constexpr uint32_t kStartupImageBank = 10;
inline constexpr uint32_t kStartupMessageId = 677;
inline constexpr int32_t kStartupMusicTrack = 22;
inline constexpr int32_t kStartupFirstCountdown = 5;

enum StartupLoadState : int32_t {
  kStartupWaitAssets = 0,
  kStartupWaitScene = 1,
  kStartupWaitLoads = 2,
  kStartupOutro = 3,
  kStartupEnd = 4,
};

struct StartupLoadWork {
  be_i32 state;
  uint8_t pad_4[4];
  be_i32 countdown;  // frames; reloaded while the scene animation runs
  uint8_t pad_12[12];
  scene::SceneObjectHandle scene;
  uint8_t cue_handled;
  uint8_t pad_29[3];
};
KORVEND_RECORD_SIZE(StartupLoadWork, 32);
KORVEND_FIELD_AT(StartupLoadWork, state, 0);
KORVEND_FIELD_AT(StartupLoadWork, countdown, 8);
KORVEND_FIELD_AT(StartupLoadWork, scene, 24);
KORVEND_FIELD_AT(StartupLoadWork, cue_handled, 28);

// Task 2 (32-byte work area, group 6) as a child of the current task; its
// init runs in the next task pass.
void CreateStartupLoadTask();
// 1 once asset slots 2, 3 and 7 are loaded and the directory request exists
// and is complete.
uint32_t AreStartupAssetsReady();
// Drops the references the shared loads took that outlive the task.
void ReleaseStartupLoads();

void StartupLoadTaskInit(uint32_t work);
void StartupLoadTaskUpdate(uint32_t work);
void StartupLoadTaskExit(uint32_t work);
void StartupLoadTaskDraw(uint32_t work);

}  // namespace korvend::tasks
