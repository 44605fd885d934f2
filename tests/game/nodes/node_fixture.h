#pragma once
// What the node manager's tests share: the title image, the game heaps, a
// task manager and a guest thread; player 0 current with zeroed records;
// stage 0 at level 0 with no stage event; the boot's view settings; the
// score board (task 42) over those records; a live task 7 whose init has run;
// node data built by make_node_data's writer, loaded and converted.

#include "tests/support/unmarked_stage_zero.h"
#include "game/score/holder_entries.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/nodes/node_data.h"
#include "game/flow/game_state.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_manager_task.h"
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
#include "game/score/view_settings.h"
#include "tests/game/score/score_board_helpers.h"
#include "tools/node_data_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <vector>

namespace korvend::nodes {

// What the score board has counted in a player's record for the nodes:
// the run tally, the score, S2-S4 and the targets placed.
struct Payout {
  uint32_t tally = 0, score = 0, stat2 = 0, stat3 = 0, stat4 = 0, placed = 0;
  bool operator==(const Payout&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Payout& p) {
  return out << "{tally " << p.tally << ", score " << p.score << ", S2-S4 " << p.stat2 << "/" << p.stat3 << "/"
             << p.stat4 << ", placed " << p.placed << "}";
}
inline Payout PayoutOf(int player) {
  const player::PlayerScoreBlock& b = player::PlayerRecordAt(player)->score_block;
  return {b.run_tally, b.total_score, b.stats[1], b.stats[2], b.stats[3], b.pair_a[0]};
}
// The score a destroyed node of this kind pays.
inline uint32_t KindScore(int32_t kind) {
  return static_cast<uint32_t>(GuestRecord<NodeKindEntry>(GetTask7TableEntry(kind))->score.get());
}
// The display mode the boot takes: 1280 x 720, view scales 1.
inline constexpr int32_t kBootDisplayMode = 12;

// Makes player record `player` the current one: the score board changes
// only the current player's record.
inline void MakePlayerCurrent(int player) {
  player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(player));
}

}  // namespace korvend::nodes

namespace korvend::nodes::test {

// A cleared marker record of the game heap, outside task 9's pool: what a
// node's lock releases can be read off its remove byte.
inline uint32_t LooseLockMarker() {
  const uint32_t marker = core::OperatorNew(sizeof(score::HolderEntry));
  std::memset(GuestRecord<uint8_t>(marker), 0, sizeof(score::HolderEntry));
  return marker;
}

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
    score::InitViewSettings(kBootDisplayMode);
    ASSERT_TRUE(static_cast<bool>(score::StartScoreBoard()));
    ClockRate(1.0f);
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    *gNodeData = 0u;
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
  // The cases were written for stage 0 as a plain, unmarked stage.
  korvend::test::UnmarkedStageZero unmarked_stage_zero_;
};

}  // namespace korvend::nodes::test
