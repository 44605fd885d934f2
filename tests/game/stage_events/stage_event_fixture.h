#pragma once
// Task 46's routines stepped on scripted neighbours: the game state, the
// front-end and application modes, fresh player records, task 39
// made by hand, and the sound calls kept in order.

#include "game/app_modes/app_mode_record.h"
#include "game/flow/game_state.h"
#include "game/memory/heap_set.h"
#include "game/nodes/node_release.h"
#include "game/player/player_record_life.h"
#include "game/player/player_records.h"
#include "game/score/record_counts.h"
#include "tests/game/score/score_board_helpers.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/stage/scene_layer/scene_layer_work.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/image_constants_timer.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/active_scene_layer.h"
#include "tests/support/cue_requests.h"
#include "tests/support/music_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <optional>

namespace korvend::stage_events::test {

class StageEventFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    ResetStageEventStatus();
    flow::gGameState->flags = 0u;
    flow::gGameState->byte_h = 0;
    flow::SetGameValueC(0);
    flow::SetStageNumber(0);
    app_modes::gAppModeRecord->current_mode = 0;
    *ui::gFrontEndMode = 0;
    // The players' records as a new game's set-up leaves them (their score
    // blocks counted from 0), with no current player.
    player::InitPlayerRecords(0);
    player::gPlayerModuleState->current = GuestPtr<player::PlayerRecord>();
    *stage::gSceneLayerTask = 0u;
    korvend::test::ResetCueRequests();
    music_.emplace();
    ASSERT_TRUE(static_cast<bool>(score::StartScoreBoard()));
    // Sixty frames a second, as the running program's timer starts.
    tasks::gFrameTimer->step_factor = *tasks::kFrameStepFactor;
    tasks::gFrameTimer->rate_factor = *tasks::kFrameRateFactor;
    Layer();
  }
  void TearDown() override {
    tasks::DestroyAllTasks();
    *stage::gSceneLayerTask = 0u;
    *ui::gFrontEndMode = -1;
    music_.reset();
  }

  static StageEventStatus& S() { return *gStageEventStatus; }
  // The score record of the current player (record 0).
  static player::PlayerScoreBlock& Record() { return player::PlayerRecordAt(0)->score_block; }
  static GuestPtr<StageEventStatus> Status() { return GuestPtrTo(gStageEventStatus.get()); }
  static bool Has(uint32_t bit) { return (S().flags & bit) != 0u; }

  // Task 39, idle: a mode it is given plays until Finish().
  GuestPtr<stage::SceneLayerWork> Layer() {
    if (!layer_) {
      layer_ = korvend::test::MakeActiveSceneLayer(0u, 0);
      tasks::RunTaskPass();  // its init: the record is in use from here on
    }
    return layer_;
  }
  int32_t LayerMode() { return Layer()->mode_id; }
  void FinishLayer() { Layer()->flags = 0u; }
  // The scene layer mode the last start asked for, and no layer playing.
  int32_t TakeLayerMode() {
    const int32_t mode = LayerMode();
    Layer()->mode_id = 0;
    FinishLayer();
    return mode;
  }

  GuestThreadContext thread_;
  std::optional<korvend::test::MusicSlots> music_;
  GuestPtr<stage::SceneLayerWork> layer_;
};

}  // namespace korvend::stage_events::test
