/*
 * Polls the first controller and turns its buttons into event bits in the module's shared flag
 * word. A latch kept between frames decides whether the toggle button means pause or resume, and
 * the second button counts only while the latch is set. The debug pause keys run after the scan,
 * so they can see events posted in the same frame.
 */
#include "game/player/player_pad_task.h"

#include "game/effects/debug_pause_keys.h"
#include "game/player/player_module_bits.h"
#include "game/player/player_records.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

namespace korvend::player {
namespace {

constexpr int32_t kPadTaskGroup = 15;

}  // namespace

uint32_t CreatePlayerPadTask() {
  const tasks::TaskPtr task = tasks::CreateTask(kPlayerPadTaskId, 0, kPadTaskGroup);
  if (!task) {
    VELA_LOG("player", spdlog::level::err, "CreatePlayerPadTask: no task record for task {}", kPlayerPadTaskId);
    return 0;
  }
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(task, none, GuestAddressOf<&PlayerPadTaskMain>(), none, none);
  // Without this the task would stop along with the game, and no press could resume it.
  tasks::SetTaskRunsWhilePaused(task, 1);
  return 1;
}

void PlayerPadTaskMain(uint32_t /*work*/) {
  PlayerPadTaskScan();
  effects::UpdateDebugPauseKeys();
}

void PlayerPadTaskScan() {
  PlayerModuleState& state = *gPlayerModuleState;
  const uint32_t old_latch = state.pad_scan_latch;
  // A set latch keeps the scan running after the enable word goes to zero, so the toggle can still
  // release it.
  if (state.pad_scan_enable == 0 && old_latch == 0) return;
  const tasks::PadInput& pad = *tasks::PadStateSlot(0);
  uint32_t latch = old_latch;
  bool second = false;
  const bool toggle = (pad.pressed & state.pad_toggle_mask) != 0;
  if (old_latch == 0) {
    if (toggle) latch = 1;
  } else if ((old_latch & 1u) != 0) {
    if (toggle) {
      // The toggle wins over the second button: if both act in one frame, the latch drops and no
      // step is posted.
      latch = 0;
    } else {
      second = (pad.released & state.pad_second_mask) != 0;
    }
  }
  state.pad_scan_latch = latch;
  const bool allowed = (state.flags & kModuleRequestsAllowed) != 0;
  if (latch != old_latch && allowed) {
    state.flags = state.flags | ((latch & 3u) != 0 ? kModulePauseEvent : kModuleResumeEvent);
  }
  if ((latch & 3u) != 0 && second && allowed) state.flags = state.flags | kModuleStepEvent;
}

}  // namespace korvend::player
