#pragma once
// Starts task 42 the way the stage start does and runs its init at once, so
// a test's score operations find the entries (linked to the player records).

#include "game/score/score_board_task.h"
#include "game/tasks/task_manager.h"

namespace korvend::score {

inline ScoreBoardWorkPtr StartScoreBoard(uint32_t options = 0) {
  if (CreateScoreBoardTask(options) == 0u) return ScoreBoardWorkPtr();
  const tasks::TaskPtr task = tasks::FindTaskById(kScoreBoardTaskId);
  tasks::RunTaskInitNow(task);
  return ScoreBoardWorkPtr(tasks::GetTaskWorkArea(task));
}

}  // namespace korvend::score
