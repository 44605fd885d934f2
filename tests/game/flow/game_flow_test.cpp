// The whole game flow, frame by frame on the stand-ins: from the gameplay
// mode's task 37 through the player setup, selection, stage load behind the
// loading screen, stage start, play, results and end, until the task is gone
// and the gameplay mode leaves for mode 5; and a result entered into the
// ranking table on the way, as the next save writes it.

#include "game/stage/scene_layer/scene_layer_accessors.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game_flow_fixture.h"

#include "game/camera/effects/overlay_effect_calls.h"
#include "game/flow/gsgo_task.h"
#include "game/flow/gsld_task.h"
#include "game/figures/brmv_task.h"
#include "game/stage_events/image_constants_stage_events.h"
#include "game/stage_events/stage_event_accessors.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_task.h"
#include "game/core/app_state.h"
#include "game/player/player_records.h"
#include "game/score/ranking_table.h"
#include "game/services/save/save_storage_start.h"
#include "game/settings/settings_records.h"
#include "game/settings/user_settings_io.h"
#include "platform/xam/user_content.h"
#include "tests/support/content_task_frames.h"
#include "tools/save_file_writer.h"
#include "tests/support/music_slots.h"
#include "tests/support/cue_requests.h"

#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvend::flow::test {
namespace {

TEST_F(GameFlowTest, TaskThirtySevenRunsTheWholeGameAndTheGameplayModeThenLeavesForModeFive) {
  EnterGameplay();
  ASSERT_TRUE(RunUntilStep(kStepStageLoad));
  EXPECT_TRUE(tasks::IsTaggedTaskAlive(kGsldTag));
  EXPECT_TRUE(tasks::IsTaggedTaskAlive(kGswtTag));

  ASSERT_TRUE(RunUntilStep(kStepPlay));
  EXPECT_FALSE(tasks::IsTaggedTaskAlive(kGswtTag));
  EXPECT_TRUE(tasks::IsTaskAlive(stage::kSceneLayerTaskId));  // a stage task, under task 37
  EXPECT_TRUE(tasks::IsTaggedTaskAlive(figures::kBrmvTag));

  Frame();
  ASSERT_EQ(State().step, kStepPlay);  // play goes on until the stage ends
  RequestStageEnd(1);
  ASSERT_TRUE(RunUntilStep(kStepObjectiveGate));
  SignalStepDone(kStepObjectiveGate);  // the stage-event code's report
  ASSERT_TRUE(RunUntilStep(kStepSceneLayerWait));
  ASSERT_TRUE(RunUntilStep(kStepEndShow));
  EXPECT_FALSE(tasks::IsTaskAlive(stage::kSceneLayerTaskId));  // the scene-layer wait killed the children
  EXPECT_TRUE(tasks::IsTaggedTaskAlive(kGsgoTag));

  ASSERT_TRUE(RunUntilEnded());
  Frame();  // the pass that removes task 37 runs its exit handler
  EXPECT_EQ(steps_, (std::vector<int32_t>{kStepPlayerSetup, kStepSelection, kStepStageLoad, kStepStageStart,
                                          kStepPlay, kStepObjectiveGate, kStepSceneLayerWait, kStepEndShow,
                                          kStepEndSequence}));
  EXPECT_EQ(State().flags, 0u);  // the exit handler zeroed the record
  EXPECT_FALSE(tasks::IsTaggedTaskAlive(kGsgoTag));

  app_modes::GameplayModeFrame(app_);
  EXPECT_EQ(app_->requested_mode, app_modes::kPackageWaitMode);
}

TEST_F(GameFlowTest, TheStageStartRunsTaskFortySixThroughItsIntroIntoPlayWithTheStagesMusic) {
  EnterGameplay();
  ASSERT_TRUE(RunUntilStep(kStepStageStart));
  korvend::test::ResetCueRequests();
  ASSERT_TRUE(RunUntilStep(kStepPlay));
  ASSERT_TRUE(tasks::IsTaskAlive(stage_events::kStageEventTaskId));
  const stage_events::StageEventStatus& s = *stage_events::gStageEventStatus;
  for (int32_t frame = 0; frame < 600 && stage_events::IsStageEventModeBit() == 0u; ++frame) Frame();
  EXPECT_EQ(s.mode, stage_events::StageEventMode::Running) << "the intro and the ready phase are over";
  EXPECT_EQ(stage_events::IsStageEventModeBit(), 1u) << "the player has control";
  EXPECT_EQ(audio::GetMusicCategory(), (*stage_events::StageMusicTable)[static_cast<size_t>(s.stage.get())].get())
      << "the stage's track from the authored table";
}

TEST_F(GameFlowTest, AResetRequestInPlayEndsTheGameThroughTheEndSequence) {
  EnterGameplay();
  ASSERT_TRUE(RunUntilStep(kStepPlay));
  ASSERT_TRUE(tasks::IsTaskAlive(stage::kSceneLayerTaskId));
  SetGameResetFlag();

  ASSERT_TRUE(RunUntilEnded());
  Frame();  // the pass that removes task 37 runs its exit handler
  ASSERT_GE(steps_.size(), 2u);
  EXPECT_EQ(std::vector<int32_t>(steps_.end() - 2, steps_.end()),
            (std::vector<int32_t>{kStepPlay, kStepEndSequence}));
  EXPECT_FALSE(tasks::IsTaskAlive(stage::kSceneLayerTaskId));  // the stage tasks went with task 37's children
  EXPECT_EQ(State().flags, 0u);  // reset flags and all: the exit handler zeroed the record

  app_modes::GameplayModeFrame(app_);
  EXPECT_EQ(app_->requested_mode, app_modes::kPackageWaitMode);
}

}  // namespace
}  // namespace korvend::flow::test

namespace korvend::flow::test {
namespace {

TEST_F(GameFlowTest, TheStagePlaysTheAuthoredEventTableThroughItsEndingToTheResults) {
  EnterGameplay();
  ASSERT_TRUE(RunUntilStep(kStepPlay));
  const stage_events::StageEventStatus& s = *stage_events::gStageEventStatus;
  std::vector<int32_t> rows;
  std::vector<int32_t> messages;  // task 54's messages as they start
  bool detour = false;
  for (int32_t frame = 0; frame < 20000 && s.mode != stage_events::StageEventMode::Finished; ++frame) {
    if (rows.empty() || rows.back() != GetGameValueC()) rows.push_back(GetGameValueC());
    const int32_t message = camera::GetOverlayEffectId();
    if (message != -1 && (messages.empty() || messages.back() != message)) messages.push_back(message);
    detour = detour || s.mode == stage_events::StageEventMode::Clear;
    Frame();
  }
  ASSERT_EQ(s.mode, stage_events::StageEventMode::Finished);
  EXPECT_EQ(rows, (std::vector<int32_t>{0, 1, 2})) << "each event ends on task 7's script; the early-end row closes";
  EXPECT_TRUE(detour) << "the row with both detours ran the stage clear";
  ASSERT_GE(messages.size(), 4u) << "the stage intro's messages did not all start";
  EXPECT_EQ(std::vector<int32_t>(messages.begin(), messages.begin() + 4),
            (std::vector<int32_t>{0x53004300, 0x53004301, 0x53003200, 0x53003300}))
      << "task 54 shows the intro's messages one after the other";
  EXPECT_EQ(s.end_result, 0);
  // The demo data's ending modes end at once: the ending is over before the
  // flow gets to step 13, and its report of step 13 still comes there.
  ASSERT_TRUE(RunUntilStep(kStepSceneLayerWait));
  ASSERT_TRUE(RunUntilStep(kStepEndShow)) << "the ending's report of step 13 was not counted";
  EXPECT_TRUE(tasks::IsTaggedTaskAlive(kGsgoTag));
  ASSERT_TRUE(RunUntilEnded());
  EXPECT_EQ(steps_, (std::vector<int32_t>{kStepPlayerSetup, kStepSelection, kStepStageLoad, kStepStageStart,
                                          kStepPlay, kStepObjectiveGate, kStepSceneLayerWait, kStepEndShow,
                                          kStepEndSequence}));
}

}  // namespace
}  // namespace korvend::flow::test

namespace korvend::flow::test {
namespace {

// The top menu's save after a game writes settings block A into the active
// user's content file (user 0, signed in, owning block A with saving on).
class GameFlowSaveTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() / ("korvend_flow_save_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    xam::SetUserContentFolder(folder_);
    korvend::test::PrepareContentTask();
    core::gAppState->signed_in_mask = 0x1u;
    *core::gActivePadIndex = 0;
    settings::gSettingsState->owner_a = 0;
    settings::gSettingsBlockA->save_enabled = 1u;
  }
  void TearDown() override {
    korvend::test::FinishContentTask();
    xam::SetUserContentFolder({});
    std::filesystem::remove_all(folder_);
    GameFlowTest::TearDown();
  }
  // The one-player table's first entry of a save image's block 2.
  static score::RankingEntry FirstEntry(const uint8_t* image) {
    score::RankingBlock block;
    std::memcpy(static_cast<void*>(&block), image + offsetof(core::SaveImage, block2_crc), sizeof(block));
    return block.one_player.entries[0];
  }
  std::filesystem::path folder_;
};

TEST_F(GameFlowSaveTest, AResultThatReachesTheTableIsInTheProfilesSettingsBlockAfterTheNextSave) {
  EnterGameplay();
  ASSERT_TRUE(RunUntilStep(kStepPlay));
  player::CurrentPlayerRecord()->score_block.total_score = 12377;  // above the fresh table's best
  player::CurrentPlayerRecord()->score_block.total_tally = 42;
  ASSERT_TRUE(RunUntilStep(kStepNameEntry)) << "the scene-layer wait found a place";
  EXPECT_EQ(player::CurrentPlayerRecord()->score_block.place.get(), 0);
  SignalStepDone(kStepNameEntry);  // the name is entered
  ASSERT_TRUE(RunUntilEnded());
  EXPECT_EQ(std::vector<int32_t>(steps_.end() - 5, steps_.end()),
            (std::vector<int32_t>{kStepSceneLayerWait, kStepNameEntry, kStepVariantDisplay, kStepEndShow,
                                  kStepEndSequence}));
  // The end sequence committed the work image into block A.
  const score::RankingEntry committed =
      FirstEntry(reinterpret_cast<const uint8_t*>(&settings::gSettingsBlockA->save_image));
  EXPECT_EQ(committed.score.get(), 12370u);
  EXPECT_EQ(committed.tally.get(), 42u);
  EXPECT_EQ(committed.player_count, 1);

  settings::SaveUserSettings(1, -1);
  korvend::test::FinishContentTask();
  const std::optional<std::vector<uint8_t>> file = korvend::test::ReadSavedContent(0);
  ASSERT_TRUE(file.has_value()) << "no save for user 0";
  ASSERT_EQ(file->size(), tools::kSaveFrameBytes + tools::kSettingsBlockBytes);
  const uint8_t* image = file->data() + tools::kSaveFrameBytes + tools::kBlockImageOffset;
  EXPECT_EQ(std::memcmp(image, &settings::gSettingsBlockA->save_image, sizeof(core::SaveImage)), 0)
      << "the file holds block A's image";
  const score::RankingEntry saved = FirstEntry(image);
  EXPECT_EQ(saved.score.get(), 12370u);
  EXPECT_EQ(saved.tally.get(), 42u);
}

}  // namespace
}  // namespace korvend::flow::test
