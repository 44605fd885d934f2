/*
 * Registers a task whose work area is the player records, numbers them at creation, and then steps
 * the local ones on each update. The continue and front-end checks both spend from the remaining
 * count before they change a record. Play time is counted after them, so a record that enters play
 * is already counted in that pass.
 */
#include "game/player/player_slot_task.h"

#include "game/app_modes/app_mode_record.h"
#include "game/audio/sound_player.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_continue_countdown.h"
#include "game/player/player_records.h"
#include "game/settings/remaining_count.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/menu_input.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/front_end_services.h"
#include "generated/default/function_table.h"
#include "platform/runtime/logging.h"

namespace korvend::player {
namespace {

constexpr int32_t kSlotTaskGroup = 5;
constexpr uint32_t kFrontEndButton = 0x1;
constexpr uint32_t kEntrySound = 0x10073;
constexpr uint32_t kEnteredFromFrontEnd = 0x21;
constexpr int32_t kWaitingForContinue = 2;
constexpr int32_t kContinued = 3;
constexpr uint32_t kEntryCreditOperation = 0;
constexpr uint32_t kContinueCreditOperation = 1;

bool InPlay(const PlayerRecord& record) {
  return record.play_state != 0 && (record.play_state & kPlayStopped) == 0;
}

void CountPlayTime(PlayerRecord& record) {
  const int64_t lap = tasks::ClockLap(GuestPtrTo(&record.clock_stamp));
  if (record.play_state != 0 && (record.play_state & kPlayStopped) == 0) {
    // Adding as unsigned makes an overflow wrap instead of being undefined: 2147483647 plus a lap
    // of 1 becomes -2147483648.
    record.play_time = static_cast<int32_t>(static_cast<uint32_t>(record.play_time) + static_cast<uint32_t>(lap));
  }
  // Clearing comes last, so the just-entered bit does not outlive the pass in which it was set.
  record.play_state = record.play_state & ~kPlayJustEntered;
}

}  // namespace

uint32_t CreatePlayerSlotTask() {
  const tasks::TaskPtr task = tasks::CreateTask(kPlayerSlotTaskId, 0, kSlotTaskGroup);
  if (!task) {
    VELA_LOG("player", spdlog::level::err, "CreatePlayerSlotTask: no task record for task {}", kPlayerSlotTaskId);
    return 0;
  }
  const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(task, GuestAddressOf<&ResetPlayerSlots>(), GuestAddressOf<&UpdatePlayerSlots>(), none, none);
  // The records must be attached before the init run below, since ResetPlayerSlots writes through
  // them.
  tasks::AttachTaskWorkArea(task, PlayerRecordsAddress());
  tasks::SetTaskRunsWhilePaused(task, 1);
  tasks::RunTaskInitNow(task);
  return 1;
}

void ResetPlayerSlots(GuestPtr<PlayerRecord> records) {
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    PlayerRecord& record = records[i];
    record.index = i;
    // Numbers start at 1, which leaves 0 free to mean "nobody" in the results of the entry and
    // continue checks.
    record.number = i + 1;
    record.prepared = 0;
    record.play_state = 0;
    record.type = 0;
    record.clip_rate = *math::kOne;
  }
}

void UpdatePlayerSlots(GuestPtr<PlayerRecord> records) {
  for (int i = 0; i < kPlayerRecordCount; ++i) {
    const GuestPtr<PlayerRecord> record = GuestPtrTo(&records[i]);
    if ((record->flags & kPlayerLocal) == 0) continue;
    UpdateContinueCountdown(record);
    PlayerUseContinue(record);
    TogglePlayFrontEnd(record);
    CountPlayTime(*record);
  }
}

int32_t TogglePlayFrontEnd(GuestPtr<PlayerRecord> record) {
  const GuestPtr<tasks::PadInput> pad = tasks::PadInputSlot(0);
  if (app_modes::GetAppModeWaitingByte() == 0) return 0;
  if (!IsCurrentPlayerRecord(*record)) return 0;
  if (InPlay(*record)) return 0;
  if (ui::FrontEndManagerIsListed() != 0) {
    if (ui::FrontEndTakeFlag() == 0) return 0;
    // The count is spent last, when nothing further can refuse the entry; a refusal leaves
    // play_state as it was.
    if (settings::ConsumeRemainingCount(static_cast<uint32_t>(-1), kEntryCreditOperation) == 0) return 0;
    record->play_state = kEnteredFromFrontEnd;
    audio::PlayUiSound(kEntrySound);
    return record->number;
  }
  // Without a listed front end the button just starts one. The record enters play in a later pass,
  // through the branch above.
  if ((pad->pressed & kFrontEndButton) != 0) {
    tasks::PlayConfirmSound();
    ui::FrontEndManagerStart();
  }
  return 0;
}

int32_t PlayerUseContinue(GuestPtr<PlayerRecord> record) {
  if ((record->play_state & kPlayOut) == 0) return 0;
  if (record->continue_count <= 0 || record->result_mode != kWaitingForContinue) return 0;
  if ((record->flags & kPlayerContinueRequest) == 0) return 0;
  if (settings::ConsumeRemainingCount(static_cast<uint32_t>(-1), kContinueCreditOperation) == 0) return 0;
  // Moving from 2 to 3 also fails the result_mode test above, so a request flag that stays set
  // cannot spend a second continue.
  record->result_mode = kContinued;
  return record->number;
}

}  // namespace korvend::player
