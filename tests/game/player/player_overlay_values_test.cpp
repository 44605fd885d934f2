// The end of a player's play over a collecting game overlay: who ends, the
// overlay filled once in front-end mode 1 with the step to game over, the
// stage end's result mode, and the continue query's two answers.

#include "game/flow/game_sequence_task.h"
#include "game/flow/game_state.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_overlay_values.h"
#include "game/player/player_records.h"
#include "game/score/record_accessors.h"
#include "game/settings/remaining_count.h"
#include "game/settings/settings_records.h"
#include "game/stage_events/stage_event_status.h"
#include "game/ui/front_end_manager.h"
#include "tests/game/ui/stage_results_fixture.h"

#include <cstring>

namespace korvend::player {
namespace {

// Calls PushPlayerOverlayValues for player record 0 and checks how the play ends, which game step
// is requested and what reaches the results overlay. The outcome depends on shared state: the life
// count in the record, the game state's flags, the front-end mode and the remaining count. SetUp
// gives these a known start with no step requested, and a test that needs a collecting overlay
// opens it before the push. The step and the front-end mode are put back in TearDown because they
// outlive the test.
constexpr int32_t kNoStep = -1;

class PlayerOverlayTest : public ui::test::StageResultsFixture {
 protected:
  void SetUp() override {
    StageResultsFixture::SetUp();
    InitPlayerModuleHeader();
    // Zeroing leaves count_a at 0, which already ends the play, so a test that wants the play to
    // go on has to raise it before the push.
    std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord) * kPlayerRecordCount);
    for (int i = 0; i < kPlayerRecordCount; ++i) PlayerRecordAt(i)->index = i;
    gPlayerModuleState->current = GuestPtrTo(PlayerRecordAt(0));
    PlayerRecord& r = *PlayerRecordAt(0);
    r.flags = kPlayerLocal;
    r.play_state = kPlayInPlay;
    r.type = 2;
    r.variant = 1;
    // The score does not end in 0, so the rounding to tens is visible: 12345 must arrive as 12340.
    r.score_block.total_score = 12345u;
    flow::gGameState->flags = 0u;
    flow::gGameState->requested_step = kNoStep;
    flow::SetGameValueC(4);
    // The branch 3 and the 900 event frames differ from the other inputs, so a value that lands in
    // the wrong slot of the result shows up.
    stage_events::gStageEventStatus->choice = 3;
    stage_events::gStageEventStatus->event_frames = 900u;
    ui::gFrontEndManager->mode = 0;
    *settings::gRemainingCount = 0;
  }
  void TearDown() override {
    ui::gFrontEndManager->mode = -1;
    flow::gGameState->requested_step = kNoStep;
    StageResultsFixture::TearDown();
  }
  static PlayerRecord& R() { return *PlayerRecordAt(0); }
  static void Push() { PushPlayerOverlayValues(GuestPtrTo(PlayerRecordAt(0))); }
  static int32_t Requested() { return flow::gGameState->requested_step; }
};

TEST_F(PlayerOverlayTest, LivesAtZeroOrBelowEndThePlayAndFillTheOverlayOnce) {
  OverlayCollecting();
  ui::gFrontEndManager->mode = 1;
  R().count_a = 1;
  Push();
  EXPECT_EQ(uint32_t{R().play_state}, kPlayInPlay) << "a life left";
  EXPECT_EQ(Requested(), kNoStep);

  R().count_a = 0;
  Push();
  // The whole word is compared, so the in-play bit must be gone and not merely joined by another
  // bit.
  EXPECT_EQ(uint32_t{R().play_state}, kPlayOver);
  EXPECT_EQ(Requested(), 11);
  const ui::ResultRecord& result = Overlay().record;
  EXPECT_EQ(Overlay().state, ui::kOverlayResultsComplete);
  EXPECT_EQ(result.values[0].get(), 2u) << "type";
  EXPECT_EQ(result.values[1].get(), 1u) << "variant";
  EXPECT_EQ(result.values[2].get(), static_cast<uint32_t>(score::GetPlayerBlockTens(0)));
  EXPECT_EQ(result.values[2].get(), 12340u) << "the total score to tens ranks the result";
  EXPECT_EQ(result.values[3].get(), static_cast<uint32_t>(score::GetScoreBoardStatB(0)));
  EXPECT_EQ(result.values[4].get(), static_cast<uint32_t>(score::GetScoreBoardStatC(0)));
  EXPECT_EQ(result.values[5].get(), 900u) << "the event frames";
  // The three remaining values hold all ones, not the zeros a cleared record would give.
  for (int v = 6; v < 9; ++v) EXPECT_EQ(result.values[v].get(), 0xFFFFFFFFu) << v;
  EXPECT_EQ(result.entries[4].key.get(), 3) << "the entry of the course row holds the branch";
  EXPECT_EQ(result.entries[4].value.get(), static_cast<uint32_t>(score::GetScoreBoardScoreTens(0)));

  // Out already: nothing again.
  R().play_state = kPlayInPlay | kPlayOut;
  // The step is cleared first, because a leftover 11 would look the same as a second request. The
  // life count is still 0, so the out bit alone has to stop the push.
  flow::gGameState->requested_step = kNoStep;
  Push();
  EXPECT_EQ(uint32_t{R().play_state}, kPlayInPlay | kPlayOut);
  EXPECT_EQ(Requested(), kNoStep);
}

TEST_F(PlayerOverlayTest, TheStageEndGivesResultModeFiveAndNoStep) {
  R().count_a = -1;
  // With the stage-end flag set, a life count of -1 adds the out bit and keeps the in-play bit,
  // where the path to game over replaces the whole word.
  flow::gGameState->flags = flow::kGameFlagStageEnd;
  Push();
  EXPECT_EQ(uint32_t{R().play_state}, kPlayInPlay | kPlayOut);
  EXPECT_EQ(int32_t{R().result_mode}, 5);
  EXPECT_EQ(Requested(), kNoStep);
}

TEST_F(PlayerOverlayTest, OutsideFrontEndModeOneTheContinueQueryChoosesTheStep) {
  OverlayCollecting();
  // With 1 remaining, the push asks for step 10, adds the out bit and clears the result mode. With
  // 0 it asks for step 11, sets the play to over and leaves the result mode alone.
  for (const int32_t remaining : {1, 0}) {
    SCOPED_TRACE(remaining);
    R().play_state = kPlayInPlay;
    // A non-zero start separates the two answers: 3 becomes 0 on a continue and stays 3 on game
    // over.
    R().result_mode = 3;
    R().count_a = 0;
    *settings::gRemainingCount = remaining;
    flow::gGameState->requested_step = kNoStep;
    Push();
    EXPECT_EQ(Requested(), remaining > 0 ? 10 : 11);
    EXPECT_EQ(uint32_t{R().play_state}, remaining > 0 ? kPlayInPlay | kPlayOut : kPlayOver);
    EXPECT_EQ(int32_t{R().result_mode}, remaining > 0 ? 0 : 3);
  }
  EXPECT_EQ(Overlay().state, ui::kOverlayCollecting) << "no values outside front-end mode 1";
}

}  // namespace
}  // namespace korvend::player
