/*
 * Registers the task with its handlers and ties the screen's asset slot and scene bank to the
 * task's life.
 */
#include "game/name_entry/name_entry_task.h"

#include "game/draw/asset_slots.h"
#include "game/scene/scene_bank.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"

namespace korvend::name_entry {

uint32_t CreateTask49() {
  const tasks::TaskPtr task = tasks::CreateTask(kNameEntryTaskId, sizeof(NameEntryTask), kNameEntryGroup);
  return tasks::SetTaskHandlers(task, GuestAddressOf<&Task49Init>(), GuestAddressOf<&Task49Update>(),
                                GuestAddressOf<&Task49Exit>(), GuestAddressOf<&Task49Draw>());
}

void Task49Init(NameEntryPtr work) {
  draw::AcquireAssetSlot(kNameEntryAssetSlot);
  scene::AcquireSceneBankSlot(kNameEntrySceneBank);
  // The set-up tests this flag before it clears the record, so it needs a defined value from here.
  work->set_up = 0;
}

void Task49Exit(NameEntryPtr work) {
  // Objects are destroyed while the asset slot and scene bank are still held.
  for (int32_t i = 0; i < kNameEntrySlotCount; ++i) scene::DestroySceneObject(NameEntrySlotHandle(work, i));
  draw::ReleaseAssetSlot(kNameEntryAssetSlot);
  scene::ReleaseSceneBankSlot(kNameEntrySceneBank);
}

// There is no range check: i must be 0 to 12.
scene::SceneHandlePtr NameEntrySlotHandle(NameEntryPtr work, int32_t i) {
  return GuestPtrTo(&work->slots[i].handle);
}

}  // namespace korvend::name_entry
