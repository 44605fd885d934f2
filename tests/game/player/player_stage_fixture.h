#pragma once
// The player fixture with the stage's globals put back after each test: the
// stage-event answers, the stage numbers, the game flags, the modes the
// option predicates read, the camera settings byte and the motion table.

#include "tests/support/unmarked_stage_zero.h"
#include "game/app_modes/app_mode_record.h"
#include "game/camera/state/current_save_sub_record.h"
#include "game/flow/game_state.h"
#include "game/nodes/node_manager_task.h"
#include "game/player/image_constants_player_motion.h"
#include "game/settings/settings_records.h"
#include "tests/game/stage_events/stage_event_status_writes.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/image_constants_timer.h"
#include "game/ui/front_end_mode.h"
#include "tests/game/player/player_fixture.h"

namespace korvend::player {

class PlayerStageFixture : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    Restore();
    // Sixty frames a second, as the running program's timer starts.
    tasks::gFrameTimer->step_factor = *tasks::kFrameStepFactor;
    tasks::gFrameTimer->rate_factor = *tasks::kFrameRateFactor;
  }
  void TearDown() override {
    Restore();
    PlayerFixture::TearDown();
  }
  static void Restore() {
    stage_events::test::PlayStageRunning();
    *StageMotionTable = StageMotionTable.value();
    flow::SetStageNumber(0);
    flow::gGameState->flags = 0u;
    app_modes::gAppModeRecord->current_mode = 0;
    *ui::gFrontEndMode = -1;
    for (uint8_t& b : settings::gSettingsBlockA->options.bytes) b = 0;
    camera::gCurrentSaveSubRecord->body[7] = 0;
  }
  // The main game with the option predicates answering from the options.
  static void PlayMode() {
    app_modes::gAppModeRecord->current_mode = 7;
    *ui::gFrontEndMode = 0;
  }
  static StageMotionEntry& Stage(int n) { return (*StageMotionTable)[static_cast<size_t>(n)]; }
  static float Param(int i, int word) { return Record(i).motion_params.words[word]; }
  // The cases were written for stage 0 as a plain, unmarked stage.
  korvend::test::UnmarkedStageZero unmarked_stage_zero_;
};

}  // namespace korvend::player
