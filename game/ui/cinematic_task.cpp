#include "game/ui/cinematic_task.h"

#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

namespace korvend::ui {

void CreateOpcrTask() {
  tasks::TaskPtr record = tasks::CreateTaggedTask(kCinematicTaskTag, sizeof(CinematicWork), kCinematicTaskGroup);
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(record, none, GuestAddressOf<&CinematicTaskUpdate>(), none, none);
  tasks::SetTaskRunsWhilePaused(record, 1);
  if (uint32_t area = tasks::GetTaskWorkArea(record)) *GuestRecord<CinematicWork>(area) = CinematicWork{};
}

uint32_t IsCinematicTaskAlive() { return tasks::IsTaggedTaskAlive(kCinematicTaskTag); }

void CinematicTaskUpdate(GuestPtr<CinematicWork> work) {
  work->frames_shown = work->frames_shown + 1;
  if (work->frames_shown >= kCinematicStandInFrames) tasks::KillCurrentTask();
}

}  // namespace korvend::ui
