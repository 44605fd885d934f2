#pragma once
// What the node manager's tests share: the title image, the game heaps, a
// task manager and a guest thread; player 0 current with zeroed records;
// stage 0 at level 0 with no stage event; a live task 7 whose init has run;
// node data built by make_node_data's writer, loaded and converted.

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/nodes/node_data.h"
#include "game/flow/game_state.h"
#include "game/nodes/node_manager_task.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/play/lock_marker_stand_ins.h"
#include "game/play/score_record_stand_ins.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/game/nodes/node_data_install.h"
#include "tools/node_data_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace korvend::nodes::test {

class NodeFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    *gNodeData = 0u;
    *gLiveNodeManagerWork = 0u;
    player::InitPlayerModuleHeader();
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0,
                sizeof(player::PlayerRecord) * player::kPlayerRecordCount);
    for (int i = 0; i < player::kPlayerRecordCount; ++i) player::PlayerRecordAt(i)->index = i;
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    stage_events::ResetStageEventStatus();
    flow::SetStageNumber(0);
    flow::SetGameLevelSetting(0);
    objectives::SetObjectiveSlotActiveAnswer(0);
    play::ClearScoreRecordCalls();
    play::ClearFlaggedRecords();
    ClockRate(1.0f);
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    *gNodeData = 0u;
    objectives::SetObjectiveSlotActiveAnswer(0);
    flow::SetStageNumber(0);
  }

  // The game clock's rate of this frame (and the one it keeps).
  static void ClockRate(float rate) {
    tasks::gGameClock->rate = rate;
    tasks::gGameClock->requested_rate = rate;
  }
  static player::PlayerRecord& Player() { return *player::PlayerRecordAt(0); }

  // Task 7 made and its init run (no update yet).
  NodeManagerWork& StartTask() {
    EXPECT_EQ(CreateNodeManagerTask(0), 1u);
    tasks::RunTaskInitNow(tasks::FindLiveTask(kNodeManagerTaskId));
    NodeManagerWork* work = FindNodeManagerWork();
    EXPECT_NE(work, nullptr);
    return *work;
  }

  // The bytes in game memory, unconverted.
  static uint32_t Place(const std::vector<uint8_t>& bytes) {
    const uint32_t block = core::OperatorNew(static_cast<uint32_t>(bytes.size()) + 4);
    if (!bytes.empty()) std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
    return block;
  }

  // The file placed and converted as the node data.
  static uint32_t Install(const tools::NodeDataSpec& spec) { return InstallNodeData(spec); }

  GuestThreadContext thread_;
};

}  // namespace korvend::nodes::test
