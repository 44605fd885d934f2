#pragma once
// Task 47 made over the current task manager with its init run at once, so
// keyed activities can be started before the first pass.

#include "game/figures/activities/keyed_activity_task.h"
#include "game/tasks/task_manager.h"

#include <gtest/gtest.h>

namespace korvend::test {

inline void CreateKeyedActivitiesNow() {
  ASSERT_EQ(figures::CreateKeyedActivityTask(0), 1u);
  tasks::RunTaskInitNow(tasks::FindLiveTask(figures::kKeyedActivityTaskId));
}

}  // namespace korvend::test
