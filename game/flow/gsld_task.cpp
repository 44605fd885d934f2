/*
 * Runs a task whose update does nothing but count frames; its init also resets the menu result, so
 * creating the task discards an earlier one.
 */
#include "game/flow/gsld_task.h"

#include "game/tasks/task_manager.h"
#include "game/ui/menu_result_screen.h"
#include "generated/default/function_table.h"

namespace korvend::flow {

void CreateGsldTask() {
  const tasks::TaskPtr task = tasks::CreateTaggedTask(kGsldTag, sizeof(GsldWork), kGsldGroup);
  // Init acquires nothing that would need releasing, so exit and draw share the null handler.
  tasks::SetTaskHandlers(task, GuestAddressOf<&GsldInit>(), GuestAddressOf<&GsldUpdate>(),
                         GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&tasks::NullTaskHandler>());
}

void GsldInit(GuestPtr<GsldWork> work) {
  work->reserved = 0;
  work->frame_count = 0;
  ui::ResetMenuResult();
}

// Wraps instead of overflowing after 2^31 frames.
void GsldUpdate(GuestPtr<GsldWork> work) {
  work->frame_count = static_cast<int32_t>(static_cast<uint32_t>(work->frame_count.get()) + 1u);
}

void KillGsldTask() { tasks::KillTask(tasks::FindTaskByTag(kGsldTag)); }

}  // namespace korvend::flow
