#pragma once
// Task 37 with the real step table over a fresh task manager, for driving
// the step handlers frame by frame. The selection and variant assets are
// already held by someone else (asset slots 5, 7 and 8, scene banks 4 and 6),
// so acquiring them starts no load; a test holds a load by marking it. The
// sprite packages are empty, the front end is in mode 0, the current player
// is record 0, and the stand-ins' answers and records start cleared.

#include "game/audio/sound_calls.h"
#include "game/audio/stop_all_sound.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_sequence_task.h"
#include "game/flow/game_state.h"
#include "game/flow/step_handlers.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_record_setup.h"
#include "game/player/player_records.h"
#include "game/stage_events/stage_event_status.h"
#include "game/score/ranking_table.h"
#include "game/settings/save_image.h"
#include "game/settings/save_work_area.h"
#include "game/roster/roster_record.h"
#include "game/scene/scene_bank.h"
#include "game/sprites/sprite_package_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/final_roster.h"
#include "tests/support/music_slots.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace korvend::flow::test {

inline constexpr float kFramesPerSecond = 60.0f;
inline constexpr int32_t kSpritePackageSlots = 49;

class StepHandlerTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { LoadTitleImage(); }

  void SetUp() override {
    core::InitHeapSet();
    math::ConstructMatrixStack();  // the selection scene's model registry uses it
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    tasks::gFrameTimer->step_factor = kFramesPerSecond;
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
    for (uint32_t slot : {5u, 7u, 8u}) {
      draw::AssetSlotAt(slot).references = 1;
      draw::AssetSlotAt(slot).loading = 0;
    }
    for (int32_t bank : {4, 6}) {
      Bank(bank).models = 1;
      Bank(bank).references = 1;
      Bank(bank).state = 0;
    }
    for (int32_t slot = 0; slot < kSpritePackageSlots; ++slot) {
      sprites::SpritePackageSlot& package = Package(slot);
      package.references = 0;
      package.loaded = 0;
      package.queue_next = 0;
    }
    sprites::gSpritePackageHeader->queue_head = 0;  // no load queued
    std::memset(static_cast<void*>(gGameState.get()), 0, sizeof(GameState));
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    std::memset(static_cast<void*>(stage_events::gStageEventStatus.get()), 0, sizeof(stage_events::StageEventStatus));
    player::gPlayerModuleState->flags = 0;
    *ui::gFrontEndMode = 0;
    *roster::gRosterReadyCount = 0;
    *roster::gRosterEntryCount = 0;
    music_.emplace();
    korvend::test::ArmStopAllSound();
    // Empty ranking tables and no result: the scene-layer wait passes the
    // name entry until a test gives the current player a score.
    settings::InitSaveImage(GuestPtrTo(settings::gSaveWorkImage.get()));
    for (int i = 0; i < player::kPlayerRecordCount; ++i) player::PlayerRecordAt(i)->score_block.place = -1;
  }

  void TearDown() override {
    tasks::DestroyAllTasks();
    music_.reset();
  }

  static GameState& State() { return *gGameState; }
  static player::PlayerScoreBlock& ScoreBlock(int i) { return player::PlayerRecordAt(i)->score_block; }
  // The score of entry k of the saved one-player ranking table.
  static uint32_t StoredRankingScore(int k) {
    GuestStackScratch block(sizeof(score::RankingBlock));
    settings::CopySaveBlockB(block.address());
    return block.as<score::RankingBlock>()->one_player.entries[k].score;
  }
  static scene::SceneDataBank& Bank(int32_t slot) {
    return *GuestRecord<scene::SceneDataBank>(scene::SceneBankSlotAddress(slot));
  }
  static sprites::SpritePackageSlot& Package(int32_t slot) {
    return sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(slot));
  }

  // Task 37 made and its first pass run: step 0, the player setup, entered.
  static void Start() {
    CreateGameSequenceTask();
    tasks::RunTaskPass();
    ASSERT_EQ(State().step, kStepPlayerSetup);
  }
  static void Frame() { tasks::RunTaskPass(); }
  static void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Frame();
  }
  // Leaves the current step for `step`, whose enter call runs in this frame.
  static void Goto(int32_t step) {
    State().requested_step = step;
    Frame();
    ASSERT_EQ(State().step, step);
  }

  // Task 31 in its final phase with two entries; entry 1 is the other one.
  static roster::RosterRecord& MakeFinalRoster() {
    roster::RosterRecord* created = korvend::test::StartFinalRoster();
    EXPECT_TRUE(created);
    roster::RosterRecord& roster = *created;
    roster.active = 1;
    roster.local_index = 0;
    return roster;
  }

 private:
  GuestThreadContext thread_;
  std::optional<korvend::test::MusicSlots> music_;
};

}  // namespace korvend::flow::test
