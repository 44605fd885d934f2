/*
 * Drives the mode record once per task update: a pending request is served first, then the current
 * mode's frame handler runs, then a deferred mode may become the request, and last a reported
 * error may replace it. Changing from a mode with an exit handler takes two updates, one to leave
 * and one to enter; a mode without one is replaced at once.
 */
#include "game/app_modes/app_mode_task.h"

#include "game/audio/stop_all_sound.h"
#include "game/data/event_bus.h"
#include "game/data/resource_loader.h"
#include "game/render/frame_record_access.h"
#include "game/services/user_presence.h"
#include "game/tasks/startup_load_task.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

namespace korvend::app_modes {
namespace {

GuestPtr<AppModeRecord> Record() { return GuestPtr<AppModeRecord>(gAppModeRecord.address()); }

// A mode outside the table, or one without an enter handler, would leave the
// machine with no handler to request any other mode: such a request is
// dropped and the current mode stays.
bool RefuseUnknownMode(AppModeRecord& record) {
  int32_t mode = record.requested_mode;
  if (mode >= 0 && mode < kModeCount && (*AppModeTable)[mode].enter_handler != 0) return false;
  VELA_LOG("app_modes", spdlog::level::warn,
           "application mode {} refused: not one of the modes 0..{} with an enter handler; mode {} stays", mode,
           kModeCount - 1, record.current_mode.get());
  record.requested_mode = kNoMode;
  return true;
}

// Runs the old mode's exit handler; the new mode is entered next update.
void LeaveCurrentMode(GuestPtr<AppModeRecord> record) {
  uint32_t exit = record->exit_handler;
  CallGuest(exit, record.address());
  // The request is left standing; with the exit handler now 0, the next update enters the new mode
  // instead of leaving again.
  record->exit_handler = 0;
  if (record->requested_mode == kGameplayMode) audio::StopAllSound(0);
}

void EnterRequestedMode(GuestPtr<AppModeRecord> record) {
  AppModeRecord& r = *record;
  int32_t old_mode = r.current_mode;
  int32_t mode = r.requested_mode;
  r.frame_handler = 0;
  r.exit_handler = 0;
  r.current_mode = mode;
  r.draw_handler = 0;
  // Cleared before the enter handler runs, so that a request made by that handler survives until
  // the next update.
  r.requested_mode = kNoMode;
  r.enter_handler = (*AppModeTable)[mode].enter_handler;
  VELA_LOG("app_modes", spdlog::level::info, "application mode {} -> {}", old_mode, mode);
  services::UpdateUserPresence(services::kAllSignedInUsers);
  uint32_t enter = r.enter_handler;
  if (enter != 0) CallGuest(enter, record.address());
}

// Step 2 of the update: false when the update must stop for this frame.
bool ServeRequest(GuestPtr<AppModeRecord> record) {
  if (record->requested_mode == kNoMode) return true;
  // While the loader is busy the request stays pending and the whole update ends here: no timers,
  // frame handler or error check.
  if (static_cast<int32_t>(data::GetLoaderActivity()) > 0) return false;
  if (RefuseUnknownMode(*record)) return true;
  if (record->exit_handler != 0) {
    LeaveCurrentMode(record);
    return false;
  }
  EnterRequestedMode(record);
  return true;
}

void CountDown(be_i32& frames) {
  if (frames > 0) frames = frames - 1;
}

}  // namespace

void CreateAppModeTask() {
  tasks::TaskPtr task = tasks::CreateTask(kAppModeTaskId, 0, kAppModeTaskGroup);
  tasks::SetTaskHandlers(task, GuestAddressOf<&AppModeTaskInit>(), GuestAddressOf<&AppModeTaskUpdate>(),
                         GuestAddressOf<&AppModeTaskExit>(), GuestAddressOf<&AppModeTaskDraw>());
  tasks::SetTaskRunsWhilePaused(task, 1);
}

void AppModeTaskInit(uint32_t /*work*/) {
  AppModeRecord& record = *gAppModeRecord;
  record = AppModeRecord{};
  int32_t start = render::TestFrameRecordOrAppMode() ? kBootTestMode : kBootMode;
  record.current_mode = start;
  // Requesting the mode that is already current makes the first update run its enter handler; no
  // exit handler is set yet, so nothing is left first.
  record.requested_mode = start;
  record.deferred_mode = kNoMode;
  record.defer_delay = 0;
  data::AddEventListener(kSignOutEvent, GuestAddressOf<&AppModeEventListener>(), gAppModeRecord.address());
}

void AppModeTaskUpdate(uint32_t /*work*/) {
  GuestPtr<AppModeRecord> record = Record();
  AppModeRecord& r = *record;
  r.waiting_byte = 0;
  r.start_press_byte = 0;
  if (!ServeRequest(record)) return;
  // Counted before the frame handler: a timer of 1 set on entering already reads 0 in the mode's
  // first frame.
  CountDown(r.mode_timer);
  if (uint32_t frame = r.frame_handler; frame != 0) CallGuest(frame, record.address());
  // Counted after the frame handler, so a delay of 1 set there becomes the request in this same
  // update.
  CountDown(r.defer_delay);
  if (r.deferred_mode != kNoMode && r.defer_delay <= 0) {
    r.requested_mode = r.deferred_mode.get();
    r.deferred_mode = kNoMode;
  }
  if (CheckForcedModeChange(record)) {
    r.requested_mode = kErrorMessageMode;
    r.waiting_byte = 0;
  }
  r.end_of_update_byte = 0;
}

void AppModeTaskDraw(uint32_t /*work*/) {
  // Leaving a mode does not clear this handler, so the old mode can still be drawn until the next
  // one is entered.
  if (uint32_t draw = gAppModeRecord->draw_handler; draw != 0) CallGuest(draw, gAppModeRecord.address());
}

void AppModeTaskExit(uint32_t /*work*/) {
  data::RemoveEventListener(kSignOutEvent, GuestAddressOf<&AppModeEventListener>(), gAppModeRecord.address());
  tasks::ReleaseStartupLoads();
}

}  // namespace korvend::app_modes
