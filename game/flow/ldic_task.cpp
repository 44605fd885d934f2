/*
 * Runs the loading icon as a tagged task whose four handlers share one LdicWork record. Init
 * clears the record and loads the icon, update advances it, draw shows it, and exit resets and
 * releases it. The tag given at creation is also how KillLdicTask finds the task.
 */
#include "game/flow/ldic_task.h"

#include "game/player/player_release_handle.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

#include <cstring>

namespace korvend::flow {
namespace {

ui::UiIconPtr Icon(LdicWorkPtr work) { return GuestPtrTo(&work->icon); }

}  // namespace

uint32_t CreateLdicTask() {
  const tasks::TaskPtr task = tasks::CreateTaggedTask(kLdicTag, sizeof(LdicWork), kLdicGroup);
  return tasks::SetTaskHandlers(task, GuestAddressOf<&LdicTaskInit>(), GuestAddressOf<&LdicTaskUpdate>(),
                                GuestAddressOf<&LdicTaskExit>(), GuestAddressOf<&LdicTaskDraw>());
}

void KillLdicTask() { tasks::KillTask(tasks::FindTaskByTag(kLdicTag)); }

void LdicTaskInit(LdicWorkPtr work) {
  // Has to come before the icon calls, since it would wipe whatever they store in the record.
  std::memset(static_cast<void*>(work.get()), 0, sizeof(LdicWork));
  ui::UiIconCreate(Icon(work));
  ui::UiIconLoad(Icon(work));
  ui::UiIconSetVisible(Icon(work), 1);
}

void LdicTaskUpdate(LdicWorkPtr work) {
  ui::UiIconAdvance(Icon(work));
  // Wraps instead of overflowing after 2^31 frames.
  work->frame_count = static_cast<int32_t>(static_cast<uint32_t>(work->frame_count.get()) + 1u);
}

void LdicTaskExit(LdicWorkPtr work) {
  ui::UiIconReset(Icon(work));
  // The icon sits at offset 0, so the handle address passed here is also that of the work record.
  player::PlayerReleaseHandle(scene::SceneHandlePtr(Icon(work).address()));
}

void LdicTaskDraw(LdicWorkPtr work) { ui::UiIconDraw(Icon(work)); }

}  // namespace korvend::flow
