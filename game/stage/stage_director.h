#pragma once
// Task 16, the stage director: one self-playing stage presentation chosen
// by a director code. The init acquires the presentation's data; the update
// waits until everything is loaded, creates the stage tasks once, then runs
// the stage script (stage_script.h) once per ready frame and ends the task
// when the script says so or the frame limit runs out; the exit releases
// what the presentation acquired.
//
// The code picks the start-up state (code mod 3: 0 the scene-layer show,
// 1 a demo stage, 2 the figure show; 3, the display show, is reached only by
// a table that names it) and the demo stage ((code / 3) mod 6).

#include "game/scene/scene_object_records.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::stage {

inline constexpr uint32_t kStageDirectorTaskId = 16;
inline constexpr int32_t kStageDirectorGroup = 1;
inline constexpr int32_t kFigureCount = 4;

enum DirectorState : int32_t {
  kSceneLayerShow = 0,
  kDemoStage = 1,
  kFigureShow = 2,
  kDisplayShow = 3,
};

struct StageDirectorWork {
  uint8_t reserved_0[4];
  be_i32 startup_state;
  be_i32 code;          // the director code (the playback mode's stage number)
  be_i32 stage_index;   // into kDemoStageTable
  be_i32 frame_counter; // ready frames run, +1 before every script run
  be_i32 end_frame;
  be_i32 script_phase;  // 0, 1, 2, 64 (fade window open) or 96 (fade started)
  uint8_t pad_28[2];
  uint8_t end_request;  // set by RequestStageDirectorEnd, cleared every update
  uint8_t pad_31;
  be_i32 limit_counter;
  be_i32 frame_limit;   // > 0: ends once the counter reaches it
  scene::SceneObjectHandle backdrop;
  scene::SceneObjectHandle figures[kFigureCount];
  be_i32 caption_kind;  // 0 none, 1..3
  scene::SceneObjectHandle caption;
  be_i32 wait_countdown;
  be_i32 asset_slot_a;  // of scene bank slot 7
  be_i32 asset_slot_b;  // of scene bank slot 6 (state 3)
  uint8_t stage_tasks_created;
  uint8_t pad_81[3];
};
KORVEND_RECORD_SIZE(StageDirectorWork, 84);
KORVEND_FIELD_AT(StageDirectorWork, startup_state, 4);
KORVEND_FIELD_AT(StageDirectorWork, code, 8);
KORVEND_FIELD_AT(StageDirectorWork, stage_index, 12);
KORVEND_FIELD_AT(StageDirectorWork, frame_counter, 16);
KORVEND_FIELD_AT(StageDirectorWork, end_frame, 20);
KORVEND_FIELD_AT(StageDirectorWork, script_phase, 24);
KORVEND_FIELD_AT(StageDirectorWork, end_request, 30);
KORVEND_FIELD_AT(StageDirectorWork, limit_counter, 32);
KORVEND_FIELD_AT(StageDirectorWork, frame_limit, 36);
KORVEND_FIELD_AT(StageDirectorWork, backdrop, 40);
KORVEND_FIELD_AT(StageDirectorWork, figures, 44);
KORVEND_FIELD_AT(StageDirectorWork, caption_kind, 60);
KORVEND_FIELD_AT(StageDirectorWork, caption, 64);
KORVEND_FIELD_AT(StageDirectorWork, wait_countdown, 68);
KORVEND_FIELD_AT(StageDirectorWork, asset_slot_a, 72);
KORVEND_FIELD_AT(StageDirectorWork, asset_slot_b, 76);
KORVEND_FIELD_AT(StageDirectorWork, stage_tasks_created, 80);

using DirectorPtr = GuestPtr<StageDirectorWork>;

// Creates task 16 when absent and stores the code; a running director only
// gets the new code.
void StartStageDirector(int32_t code);
// Task 16, group 1, running while paused, its work area cleared. 0 when the
// pool refused it.
uint32_t CreateStageDirectorTask();
// Arms the frame limit and raises the end request; nothing without task 16.
void RequestStageDirectorEnd(int32_t frames);

void StageDirectorInit(DirectorPtr work);
void StageDirectorUpdate(DirectorPtr work);
void StageDirectorExit(DirectorPtr work);
void StageDirectorDrawEntry(DirectorPtr work);
void StageDirectorDraw(DirectorPtr work);

// The steps of the handlers (stage_director_scene.cpp).
void BuildStageScene(StageDirectorWork& work);
bool IsStageReady(const StageDirectorWork& work);
void CreateStageTasks(StageDirectorWork& work);
void TeardownStageScene(StageDirectorWork& work);

// The work area of task 16, or null.
StageDirectorWork* FindStageDirector();

}  // namespace korvend::stage
