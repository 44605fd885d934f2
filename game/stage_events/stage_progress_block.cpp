/*
 * Reads and marks the progress rows inside the global status record, and rewinds that record for a
 * restart. Row access goes through Entry, so a level outside the rows is logged and marks nothing.
 * RecordStageEventLevel stores recorded_level, and later cleared and result marks go to that level
 * until a restart sets it back to -1.
 */
#include "game/stage_events/stage_progress_block.h"

#include "game/audio/sound_calls.h"
#include "game/flow/game_state.h"
#include "game/nodes/node_set_up.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_table.h"
#include "game/tasks/task_manager.h"
#include "game/ui/menu_result_screen.h"
#include "game/ui/pause_menu.h"
#include "game/ui/unlock_items.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::stage_events {
namespace {

constexpr uint32_t kTwinSlotTaskId = 4;
constexpr uint32_t kScoreBoardTaskId = 42;
constexpr uint32_t kObjectiveSlotTaskId = 8;
constexpr uint32_t kPlayerControlTag = tasks::MakeTaskTag("PLCT");
constexpr int32_t kRestartTransitionStep = 5;

// Levels count from 0 here. The answer is null for a level out of range, so test it before use;
// `caller` serves only the warning.
StageProgressBlock::Row* Entry(int32_t level, const char* caller) {
  if (level < 0 || level >= kProgressRowCount) {
    VELA_LOG("stage_events", spdlog::level::warn, "{}: level {} outside the progress block's {} entries", caller, level,
             kProgressRowCount);
    return nullptr;
  }
  return &gStageEventStatus->progress.rows[static_cast<size_t>(level)];
}

void AddMarks(int32_t level, uint8_t marks, const char* caller) {
  if (StageProgressBlock::Row* e = Entry(level, caller)) e->flags = static_cast<uint8_t>(e->flags | marks);
}

void ResetMarks(int32_t level, const char* caller) {
  // Assigns instead of adding, so the recorded, result and cleared marks are all dropped.
  if (StageProgressBlock::Row* e = Entry(level, caller)) e->flags = kProgressVisited;
}

// With -1 in recorded_level nothing has been recorded, and the current game value stands in.
int32_t MarkedLevel() {
  const int32_t level = gStageEventStatus->recorded_level;
  return level == -1 ? flow::GetGameValueC() : level;
}

void RestartTasks() {
  tasks::RestartTask(tasks::FindTaskById(kTwinSlotTaskId));
  tasks::RestartTask(tasks::FindTaskByTagAnyState(kPlayerControlTag));
  tasks::RestartTask(tasks::FindTaskById(kScoreBoardTaskId));
  const tasks::TaskPtr slots = tasks::FindTaskById(kObjectiveSlotTaskId);
  tasks::WakeTask(slots);
  tasks::RestartTask(slots);
  ui::StartControllerService();
  audio::StopAllSoundEffectsForward(0);
}

}  // namespace

int32_t GetStageEventBlock(uint32_t out) {
  const StageProgressBlock& block = gStageEventStatus->progress;
  // An `out` of 0 skips only the copy, so a caller can ask for the completed byte alone.
  if (out != 0u) std::memcpy(GuestPtr<StageProgressBlock>(out).get(), &block, sizeof(block));
  return static_cast<int8_t>(block.completed);
}

int32_t RecordStageEventLevel() {
  int32_t level = flow::GetGameValueC();
  // At level 4, row 3 with flags 0x10 makes this record level 3 again, while 0x90 (also cleared)
  // leaves it at 4. The test for level > 0 keeps the lookup from asking for row -1.
  if (flow::IsGameFlag22() != 0u && level > 0) {
    const StageProgressBlock::Row* before = Entry(level - 1, "RecordStageEventLevel");
    if (before != nullptr && (before->flags & kProgressRecorded) != 0 && (before->flags & kProgressCleared) == 0) {
      --level;
    }
  }
  AddMarks(level, kProgressRecorded, "RecordStageEventLevel");
  // Stored even when the level was out of range and got no mark; later marks for it are then
  // refused by Entry too.
  gStageEventStatus->recorded_level = level;
  ui::AddUnlockCounter9();
  return level;
}

int32_t MarkStageEventLevelCleared() {
  const int32_t level = MarkedLevel();
  AddMarks(level, kProgressCleared, "MarkStageEventLevelCleared");
  return level;
}

void MarkStageEventResult(int32_t result) {
  // A result of 0 or below adds only 0x20. Marks are only added, so a positive mark set earlier
  // stays.
  const uint8_t marks = result > 0 ? kProgressResult | kProgressResultPositive : kProgressResult;
  AddMarks(MarkedLevel(), marks, "MarkStageEventResult");
}

void RestartStageEventLevel() {
  StageEventStatus& s = *gStageEventStatus;
  const int32_t picked = ui::GetMenuResultPrimary();
  // Going back, say to pick 2 from game value 4, also rebuilds the nodes and resets row 4. This
  // must come before SetGameValueC, which replaces the value read here.
  if (picked < flow::GetGameValueC()) {
    nodes::SetUpNodesForStage(flow::GetStageNumber());
    ResetMarks(flow::GetGameValueC(), "RestartStageEventLevel");
  }
  // The pick counts from 1 and the game value from 0: a pick of 3 stores game value 2 and
  // completed 3.
  flow::SetGameValueC(picked - 1);
  s.progress.completed = static_cast<uint8_t>(picked);
  ResetMarks(static_cast<int8_t>(s.progress.start_row), "RestartStageEventLevel");
  // Without this, the next cleared or result mark would go to the level recorded before the
  // restart.
  s.recorded_level = -1;
  s.next_row = StageEventRowAddress(picked, "RestartStageEventLevel");
  s.choice = ui::GetMenuResultSecondary();
  s.flags = s.flags & ~StageEventFlag::IntroElapsed;
  s.transition_step = kRestartTransitionStep;
  nodes::RequestNodeSetUp(0);
  // The tasks restart last, when the record already holds the new level, row and choice.
  RestartTasks();
}

}  // namespace korvend::stage_events
