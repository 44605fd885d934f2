#pragma once
// A title image, the game heap, an empty task manager, the draw layers, the
// demo folder's scene banks and both player records cleared (record 0
// current and local), with task 42 started on them: its entries link the
// two players' score records.

#include "game/audio/sound_calls.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_state.h"
#include "game/memory/heap_set.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/score/score_board_task.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/game/score/score_board_helpers.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/cue_requests.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstring>

namespace korvend::score::test {

class ScoreFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    draw::gDrawAssetModule->shared_factor = 1.0f;  // as each update pass leaves it
    player::InitPlayerModuleHeader();
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord) * player::kPlayerRecordCount);
    for (int i = 0; i < player::kPlayerRecordCount; ++i) {
      player::PlayerRecordAt(i)->index = i;
      player::PlayerRecordAt(i)->number = i + 1;
    }
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    player::PlayerRecordAt(0)->flags = player::kPlayerLocal;
    flow::gGameState->level_setting = 0;
    flow::gGameState->flags = 0;
    flow::gGameState->stage_number = 0;
    stage_events::gStageEventStatus->transition_step = 0;
    korvend::test::ResetCueRequests();
    tasks::InitGameClock(0);  // one clock unit a frame
    work_ = StartScoreBoard();
    ASSERT_TRUE(static_cast<bool>(work_));
  }
  void TearDown() override { tasks::DestroyAllTasks(); }
  // A fresh task manager and score board, as the next stage starts.
  void RestartScoreBoard() {
    tasks::DestroyAllTasks();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    work_ = StartScoreBoard();
    ASSERT_TRUE(static_cast<bool>(work_));
  }

  static ScoreRecord& Record(int i) { return player::PlayerRecordAt(i)->score_block; }
  ScoreBoardEntry& Entry(int i) { return work_->entries[i]; }
  static size_t Sounds(uint32_t cue) {
    const std::vector<uint32_t> cues = korvend::test::PlayedCues();
    return static_cast<size_t>(std::count(cues.begin(), cues.end(), cue));
  }

  GuestThreadContext thread_;
  ScoreBoardWorkPtr work_;
};

}  // namespace korvend::score::test
