#include "game/play/stage_director.h"

#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

namespace korvend::play {
namespace {

StageDirectorWork* DirectorWork() {
  uint32_t address = tasks::FindTaskWorkArea(kStageDirectorTaskId);
  return address != 0u ? GuestRecord<StageDirectorWork>(address) : nullptr;
}

void CreateStageDirector() {
  tasks::TaskPtr record = tasks::CreateTask(kStageDirectorTaskId, sizeof(StageDirectorWork), kStageDirectorGroup);
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(record, none, GuestAddressOf<&StageDirectorUpdate>(), none, none);
  if (StageDirectorWork* work = DirectorWork()) {
    *work = StageDirectorWork{};
    work->frames_left = kStageDirectorStandInFrames;
  }
}

}  // namespace

void StartStageDirector(int32_t stage) {
  if (!tasks::IsTaskAlive(kStageDirectorTaskId)) CreateStageDirector();
  // An already running director gets the new stage but keeps its remaining frames.
  if (StageDirectorWork* work = DirectorWork()) work->stage = stage;
}

void EndStageDirector(int32_t frames) {
  StageDirectorWork* work = DirectorWork();
  if (work == nullptr) return;
  work->wind_down_frames = frames;
  // A repeated call restarts the wind-down from zero.
  work->wind_down_count = 0;
  work->winding_down = 1;
}

void StageDirectorUpdate(GuestPtr<StageDirectorWork> work) {
  StageDirectorWork& w = *work;
  bool done;
  if (w.winding_down) {
    w.wind_down_count = w.wind_down_count + 1;
    // The count rises before the test, so 0 and 1 frames both end on the next update, and 3 on the
    // third.
    done = w.wind_down_count >= w.wind_down_frames;
  } else {
    w.frames_left = w.frames_left - 1;
    done = w.frames_left <= 0;
  }
  if (done) tasks::KillCurrentTask();
}

}  // namespace korvend::play
