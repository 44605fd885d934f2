/*
 * Builds the one save storage task and supplies the steps that open and close a run. The begin
 * step waits for the resource archive, resets the fields of the run, takes over the user's
 * remembered device and picks the first state; RunSaveStorageTask then carries the run on from
 * there. The end step releases what the run held, reports the result and writes the device back.
 * Between runs a user's device is kept in the system state, as the task's own copy is zeroed at
 * every begin.
 */
#include "game/services/save/save_storage_task.h"

#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/data/archive_directory.h"
#include "game/data/load_request.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_object.h"
#include "game/services/save/save_storage_machine.h"
#include "game/ui/ui_panel.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_pointer.h"
#include "platform/crt/exit_handlers.h"
#include "platform/xapi/last_error.h"

namespace korvend::services {

GuestGlobal<SaveStorageTask> gSaveStorageTask{"SaveStorageTask", PinnedAt{0x825B5EB8}};
// The slots are found by position, so their order has to stay: delete, begin, run, end, draw, and
// a last one that draws nothing.
GuestClassTable<core::kServiceClassSlotCount> kSaveStorageTaskClass{
    "SaveStorageTaskClass", PinnedAt{0x82002670},
    {GuestSlot<&DeleteSaveStorageTask>(), GuestSlot<&BeginSaveStorageTask>(), GuestSlot<&RunSaveStorageTask>(),
     GuestSlot<&EndSaveStorageTask>(), GuestSlot<&DrawSaveStorageTask>(), GuestSlot<&core::ServiceDrawNothing>()}};

namespace {

// Guest address of the exit stub that runs DestroySaveStorageTask; atexit is given this number,
// not a host function pointer.
constexpr uint32_t kSaveStorageTaskStub = 0x825010C8;
// 1,024 records of 308 bytes, 315,392 bytes in all.
constexpr uint32_t kFoundContentsBytes = kFoundContentsCapacity * kContentRecordSize;

SaveStorageTask& TaskAt(uint32_t task) { return *GuestRecord<SaveStorageTask>(task); }
uint32_t AddressOf(const uint8_t* field) { return GuestPtrTo(field).address(); }
ui::UiPanelPtr PanelOf(SaveStorageTask& task) { return ui::UiPanelPtr(AddressOf(task.progress_panel)); }

void FreeFoundContents(SaveStorageTask& task) {
  if (task.found_contents != 0u) core::OperatorDelete(task.found_contents);
  // Zeroed so that a second call, from the next begin or end, does not free the block again.
  task.found_contents = 0;
}

// An archive that gave no data does not stop the run: the directory is left as it was and the
// begin step goes on.
void ReadResourceDirectory(SaveStorageTask& task) {
  uint32_t request = AddressOf(task.resource_request);
  uint32_t data = data::GetLoadRequestData(request);
  if (data != 0u) data::ParseArchiveHeader(AddressOf(task.resource_directory), data, data::GetLoadRequestSize(request));
}

void ResetRun(SaveStorageTask& task) {
  ui::UiPanelInit(PanelOf(task));
  task.panel_opened_at = 0;
  task.panel_depth = kSaveStoragePanelDepth;
  task.succeeded = 0;
  task.second_result = 0;
  task.selector_pending = 0;
  task.found_count = 0;
  task.cursor = 0;
  task.needed_bytes = 0;
  task.minimum_time_flag = uint32_t{task.mode};
  // The package takes more room than the file alone, so the system works out the total; with a
  // file size of 0 the need stays 0.
  if (task.file_size != 0u) task.needed_bytes = xam::XContentCalculateSize(task.file_size, 0);
  task.shortfall_kib = 0;
  task.device_id = 0;
  task.confirmed = 0;
}

// Users 0 to 3 have a remembered device. A load neither takes nor forgets it, so its device id
// stays 0 and a signed-in user starts at the device choice.
void TakeOverRememberedDevice(SaveStorageTask& task) {
  uint32_t user = task.user;
  if (user > 3) return;
  core::SystemState& state = *core::gSystemState;
  if (task.mode == kSaveStorageChooseDevice) {
    state.remembered_device[user] = 0;
    state.remembered_confirmed[user] = 0;
  } else if (task.mode == kSaveStorageSave) {
    task.device_id = uint32_t{state.remembered_device[user]};
    task.confirmed = state.remembered_confirmed[user];
  }
}

// Being signed out outranks everything else. In that case next_state stays at 31, which is also
// the number of kSaveStateFinish; a vanished device instead leads from its notice to a new choice.
void ChooseFirstState(SaveStorageTask& task) {
  task.message_code = kSaveMessageNone;
  task.next_state = kNoNextState;
  if (!core::IsUserSignedIn(task.user)) {
    task.message_code = kSaveMessageNotSignedIn;
    task.state = kSaveStateShowMessage;
  } else if (task.device_id != 0u) {
    if (xam::XContentGetDeviceData(task.device_id, GuestPtrTo(&task.device_data)) == xapi::kErrorSuccess) {
      task.state = kSaveStateEnumerate;
    } else {
      task.device_id = 0;
      task.message_code = kSaveMessageDeviceGone;
      task.next_state = kSaveStateChooseDevice;
      task.state = kSaveStateShowMessage;
    }
  } else {
    task.state = kSaveStateChooseDevice;
  }
}

void RememberDevice(const SaveStorageTask& task) {
  uint32_t user = task.user;
  if (user > 3) return;
  core::SystemState& state = *core::gSystemState;
  state.remembered_device[user] = uint32_t{task.device_id};
  // A device picked by the choice alone is stored as unconfirmed, so a later save does not take it
  // as confirmed.
  state.remembered_confirmed[user] = task.mode == kSaveStorageChooseDevice ? 0 : task.confirmed;
}

}  // namespace

void ConstructSaveContentService(uint32_t address) {
  core::ConstructService(address);
  SaveStorageTask& task = TaskAt(address);
  task.base.class_table = kSaveStorageTaskClass.address();
  data::InitLoadRequest(AddressOf(task.resource_request));
  data::ConstructArchiveDirectory(AddressOf(task.resource_directory));
  ui::UiPanel& panel = *PanelOf(task);
  panel.frame = {};
  panel.highlight = {};
  task.active = 0;
  // Must be 0 before the first begin, which frees whatever address it finds here.
  task.found_contents = 0;
}

void DestructSaveContentService(uint32_t address) {
  SaveStorageTask& task = TaskAt(address);
  ui::UiPanelPtr panel = PanelOf(task);
  scene::DestroySceneObject(ui::PanelFrame(panel));
  scene::DestroySceneObject(ui::PanelHighlight(panel));
  // The directory was parsed from the request's data, so it goes before the request that holds
  // them.
  data::DestroyArchiveDirectory(AddressOf(task.resource_directory));
  data::ReleaseLoadRequest(AddressOf(task.resource_request));
  core::DestructBaseObject(address);
}

void DeleteSaveStorageTask(uint32_t task, uint32_t flags) {
  DestructSaveContentService(task);
  // Bit 0 is only for an object from OperatorNew; the global task is not one and is destroyed
  // through DestroySaveStorageTask.
  if ((flags & 1u) != 0u) core::OperatorDelete(task);
}

void ConstructSaveStorageTask() {
  ConstructSaveContentService(gSaveStorageTask.address());
  crt::atexit(kSaveStorageTaskStub);
}

void DestroySaveStorageTask() { DestructSaveContentService(gSaveStorageTask.address()); }

uint32_t BeginSaveStorageTask(uint32_t address) {
  SaveStorageTask& task = TaskAt(address);
  task.active = 1;
  // Returning 0 here leaves the run's fields untouched, so the step can be repeated until the
  // archive has settled.
  if (data::IsLoadRequestBusy(AddressOf(task.resource_request))) return 0;
  ReadResourceDirectory(task);
  ResetRun(task);
  // Has to follow ResetRun, which zeroes the device id, and precede ChooseFirstState, which reads
  // it.
  TakeOverRememberedDevice(task);
  FreeFoundContents(task);
  task.found_contents = core::OperatorNew(kFoundContentsBytes);
  ChooseFirstState(task);
  return 1;
}

uint32_t EndSaveStorageTask(uint32_t address) {
  SaveStorageTask& task = TaskAt(address);
  FreeFoundContents(task);
  data::ClearArchiveDirectory(AddressOf(task.resource_directory));
  data::CancelLoadRequest(AddressOf(task.resource_request), 0);
  // At this point the found contents and the archive are already gone, and the system state still
  // holds the device from before this run.
  if (task.completion_callback != 0u) CallGuest(task.completion_callback, task.succeeded, task.second_result);
  RememberDevice(task);
  ui::UiPanelReset(PanelOf(task));
  task.panel_opened_at = 0;
  task.active = 0;
  return 1;
}

}  // namespace korvend::services
