// Task 50, the ranking-table display, on the task manager: the variants,
// the countdown and its step report, the row windows, the ranking show's
// script frame by frame and the rows' update.

#include "game/figures/rankings/image_constants_rankings.h"
#include "game/figures/rankings/ranking_views.h"
#include "game/figures/rankings/score_rows.h"
#include "game/figures/rankings/variant_display_task.h"
#include "game/figures/rankings/variant_display_work.h"
#include "game/flow/game_state.h"
#include "game/flow/timed_effect_task.h"
#include "game/flow/timed_effect_work.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/settings/save_image.h"
#include "game/tasks/frame_driver.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/cue_requests.h"
#include "tests/support/screen_task_modules.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <vector>

namespace korvend::figures {
namespace {

// Runs the ranking display through the real task manager and checks its work area after chosen
// passes. The fixture rebuilds the heap, task modules and save image for each test and fills both
// ranking tables with scores that identify their entry. A test then creates a variant, advances it
// with RunTaskPass and reads the state through W(), which is valid only while the task lives.
// Completion is read from the done count, and sounds from the recorded cue requests, which outlast
// the task.
class RankingDisplayTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    test::ResetScreenTaskModules();
    // The matrix stack is built only when its capacity is zero, so one left by an earlier test is
    // reused.
    if (math::gMatrixStack->capacity == 0) math::ConstructMatrixStack();
    settings::InitSaveImage(GuestPtrTo(settings::gSaveWorkImage.get()));
    // Has to follow InitSaveImage, because it copies block B out of the save image, edits it and
    // stores it back.
    FillTables();
    korvend::test::ResetCueRequests();
    flow::gGameState->requested_step = kVariantDisplayStep;
  }

  // Every entry's score tells its table and place.
  static void FillTables() {
    GuestStackScratch scratch(sizeof(score::RankingBlock));
    score::RankingBlock& b = *scratch.as<score::RankingBlock>();
    // The whole block is copied in first, so the store at the end changes nothing but the scores.
    settings::CopySaveBlockB(scratch.address());
    for (int32_t k = 0; k < score::kRankingEntries; ++k) {
      // Place 3 scores 9700 in the one-player table and 19700 in the two-player table, so a single
      // score shows both which table was read and which place.
      b.one_player.entries[k].score = static_cast<uint32_t>(10000 - 100 * k);
      b.two_player.entries[k].score = static_cast<uint32_t>(20000 - 100 * k);
    }
    settings::StoreSaveBlockB(scratch.address());
  }

  static uint32_t WorkAddress() { return tasks::FindTaskWorkArea(kVariantDisplayTaskId); }
  // Looks the address up on each call, so it follows a task that was killed and created again.
  // Call it only while the task is alive.
  static VariantDisplayWork& W() { return *GuestRecord<VariantDisplayWork>(WorkAddress()); }
  static int32_t Done() { return flow::gGameState->done_count.get(); }
  static std::vector<int32_t> RowIndexes() {
    std::vector<int32_t> indexes;
    for (const ScoreRowSlot& row : W().rows) {
      // Slots not in use are skipped, so a phase that reveals one row gives a list of one entry.
      if ((row.flags.get() & kRowInUse) != 0u) indexes.push_back(row.entry_index.get());
    }
    return indexes;
  }
  static int32_t CountCue(uint32_t cue) { return korvend::test::CueVoiceCount(static_cast<int32_t>(cue)); }
  // Passes until task 50 is gone, at most `limit`.
  static int32_t RunUntilGone(int32_t limit) {
    int32_t passes = 0;
    // The pass in which the task ends is counted. A result equal to the limit can also mean that
    // the task is still alive.
    while (IsVariantDisplayTaskAlive() != 0u && passes < limit) {
      tasks::RunTaskPass();
      ++passes;
    }
    return passes;
  }

  GuestThreadContext thread_;
};

TEST_F(RankingDisplayTest, VariantsOutsideZeroToThreeCreateNothingAndTheOthersSetKindTableAndChain) {
  for (int32_t variant : {4, -1}) {
    EXPECT_EQ(CreateVariantDisplayTask(variant), 0u) << variant;
    EXPECT_EQ(IsVariantDisplayTaskAlive(), 0u) << variant;
  }
  struct Case {
    int32_t variant, kind, two, chain;
  };
  // Variants 0 and 1 are rank views of the one-player and two-player tables; 2 and 3 are ranking
  // shows that start on the one-player table. The chain word is set for both odd variants, though
  // only the show acts on it.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 1, 1}, Case{2, 1, 0, 0}, Case{3, 1, 0, 1}}) {
    ASSERT_EQ(CreateVariantDisplayTask(c.variant), 1u) << c.variant;
    EXPECT_EQ(W().show_kind.get(), c.kind) << c.variant;
    EXPECT_EQ(W().two_player_table.get(), c.two) << c.variant;
    EXPECT_EQ(W().chain_two_player.get(), c.chain) << c.variant;
    // No pass has run since creation, so these values can only come from an init that runs inside
    // the create call.
    EXPECT_EQ(W().fade.get(), math::kOne->get()) << "the init ran at once";
    EXPECT_EQ(W().rows[2].entry_index.get(), -1);
    EXPECT_EQ(W().row_state[4].get(), -1);
    EXPECT_EQ(W().saved_tables.one_player.entries[3].score.get(), 9700u) << "block B was copied";
    KillVariantDisplayTask();
    // The kill is followed by a pass so that the task is gone before the next variant is created
    // under the same id.
    tasks::RunTaskPass();
    EXPECT_EQ(IsVariantDisplayTaskAlive(), 0u);
  }
}

TEST_F(RankingDisplayTest, ACountdownAlreadyRunOutEndsTheFirstPassAndReportsStepFifteenOnce) {
  ASSERT_EQ(CreateVariantDisplayTask(0), 1u);
  // Marking the set-up as done keeps the first pass from setting the countdown up afresh, so the
  // zero written next takes effect.
  W().set_up_done = 1;
  W().countdown = 0;
  tasks::RunTaskPass();
  EXPECT_EQ(IsVariantDisplayTaskAlive(), 0u);
  EXPECT_EQ(Done(), 1);
  RunUntilGone(5);
  EXPECT_EQ(Done(), 1);
}

TEST_F(RankingDisplayTest, TheRankViewShowsThreeHundredFramesAroundThePlayersPlaceWithItsRowMarked) {
  // The place is set before the task's first pass, which centres the window on it: entries 7 - 2
  // to 7 + 2, with the player in row 2.
  player::PlayerRecordAt(0)->score_block.place = 7;
  ASSERT_EQ(CreateVariantDisplayTask(1), 1u);
  tasks::RunTaskPass();
  EXPECT_EQ(W().highlight_entry.get(), 7);
  EXPECT_EQ(RowIndexes(), (std::vector<int32_t>{5, 6, 7, 8, 9}));
  EXPECT_EQ(W().rows[2].flags.get() & kRowHighlighted, kRowHighlighted);
  EXPECT_EQ(W().rows[1].flags.get() & kRowHighlighted, 0u);
  // Row 0 holds entry 5, and 20000 - 5 * 100 = 19500.
  EXPECT_EQ(W().rows[0].entry.score.get(), 19500u) << "variant 1 shows the two-player table";
  EXPECT_EQ(CountCue(kCueRankViewOpen), 1);
  // The set-up pass above is not in this count, so the view takes 301 passes in all.
  EXPECT_EQ(RunUntilGone(400), 300);
  EXPECT_EQ(Done(), 1);
  EXPECT_EQ(W().show_kind.get(), 0) << "the chain word is never read by the rank view";
}

TEST_F(RankingDisplayTest, RowWindowsAreCorrectedAtBothEndsOfTheTable) {
  struct Case {
    int32_t place;
    int32_t first;
    int32_t marked_row;
  };
  // Centring place 0 would start at -2 and place 19 at 17, past either end. The window is moved to
  // 0 or 15 instead and keeps five rows, so the marked row is place minus first: 18 - 15 = 3.
  for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{19, 15, 4}, Case{18, 15, 3}}) {
    player::PlayerRecordAt(0)->score_block.place = c.place;
    ASSERT_EQ(CreateVariantDisplayTask(0), 1u);
    tasks::RunTaskPass();
    EXPECT_EQ(RowIndexes(), (std::vector<int32_t>{c.first, c.first + 1, c.first + 2, c.first + 3, c.first + 4}))
        << c.place;
    for (int32_t r = 0; r < kScoreRowCount; ++r) {
      EXPECT_EQ((W().rows[r].flags.get() & kRowHighlighted) != 0u, r == c.marked_row) << c.place << " row " << r;
    }
    ReleaseScoreRows(WorkAddress());
    // Releasing a row resets its entry index to -1 but leaves the highlight bit, so that bit alone
    // doesn't mean a row is shown.
    EXPECT_EQ(W().rows[c.marked_row].flags.get(), kRowHighlighted) << "only the in-use bit goes";
    EXPECT_EQ(W().rows[0].entry_index.get(), -1);
    KillVariantDisplayTask();
    tasks::RunTaskPass();
  }
}

TEST_F(RankingDisplayTest, TheRankingShowNeverMarksARow) {
  ASSERT_EQ(CreateVariantDisplayTask(2), 1u);
  tasks::RunTaskPass();
  EXPECT_EQ(RowIndexes(), (std::vector<int32_t>{15, 16, 17, 18, 19}));
  // Entry 19 is inside the window, so a mark would be visible if the show set one.
  EXPECT_EQ(W().highlight_entry.get(), 19);
  for (const ScoreRowSlot& row : W().rows) EXPECT_EQ(row.flags.get() & kRowHighlighted, 0u);
}

// The whole one-player show, frame by frame: the countdown at which each
// phase was reached, and what each reveal did.
TEST_F(RankingDisplayTest, TheShowsScriptReachesEachPhaseAtItsMarkAndRevealsTheFirstThreePlaces) {
  // The effect task must exist before the show begins, as the reveals are checked through its
  // channels.
  flow::CreateTimedEffectTask();
  tasks::RunTaskPass();
  ASSERT_EQ(CreateVariantDisplayTask(2), 1u);
  std::map<int32_t, int32_t> reached;  // phase -> countdown when first seen
  std::map<int32_t, std::vector<int32_t>> rows;
  std::map<int32_t, uint32_t> cues;    // phase -> cues played in its first frame
  std::map<int32_t, int32_t> effect_kind;
  int32_t last_shift_first = -1, scroll_steps = 0;
  float lowest_fade = 1.0f;
  int32_t passes = 0;
  while (IsVariantDisplayTaskAlive() != 0u && passes < 3000) {
    // Cleared before each pass, so the cues read below belong to that pass alone.
    korvend::test::ResetCueRequests();
    // Before the first pass the work area has not been set up by the show, so fixed starting
    // values stand in for it.
    const int32_t steps_before = IsVariantDisplayTaskAlive() != 0u && passes > 0 ? W().scroll_steps.get() : 0;
    const int32_t first_before = passes > 0 ? W().first_row.get() : -1;
    tasks::RunTaskPass();
    ++passes;
    if (IsVariantDisplayTaskAlive() == 0u) break;
    const int32_t phase = W().phase.get();
    // A changed step count means that the window moved in this pass, so the first row saved
    // beforehand is the one it moved from.
    if (W().scroll_steps.get() != steps_before) last_shift_first = first_before;
    scroll_steps = W().scroll_steps.get();
    lowest_fade = std::min(lowest_fade, W().fade.get());
    if (reached.count(phase) == 0) {
      reached[phase] = W().countdown.get();
      rows[phase] = RowIndexes();
      for (uint32_t cue : korvend::test::PlayedCues()) {
        // New rows can play their own cue in the same frame; leaving it out keeps it from
        // replacing the cue of the phase.
        if (cue != kCueVariantNewRow) cues[phase] = cue;
      }
    }
    if (flow::TimedEffectWork* fx = flow::FindTimedEffectWork(); fx != nullptr && effect_kind.count(phase) == 0) {
      // Unlike rows and cues, the effect may be picked up in a later frame of the phase; the first
      // one with a running duration is kept.
      if (fx->channels[2].duration.get() > 0) effect_kind[phase] = fx->channels[2].kind.get();
    }
  }
  // The first pass shows 2800 and the task ends in the pass that finds 0, which makes 2801.
  EXPECT_EQ(passes, 2801);
  EXPECT_EQ(Done(), 1);
  // A countdown of c is seen after pass 2801 - c, so phase 1 begins in pass 121 and phase 14 in
  // pass 2401.
  const std::map<int32_t, int32_t> marks = {{0, 2800}, {1, 2680}, {2, 1900}, {5, 1800}, {8, 1560},
                                            {11, 1200}, {14, 400}};
  for (const auto& [phase, countdown] : marks) {
    ASSERT_EQ(reached.count(phase), 1u) << "phase " << phase;
    EXPECT_EQ(reached[phase], countdown) << "phase " << phase;
  }
  EXPECT_EQ(last_shift_first, 4) << "the last shift happens while the first row is 4";
  EXPECT_EQ(scroll_steps, 12) << "from 15 down to 3";
  EXPECT_EQ(lowest_fade, math::kZero->get());
  // Entries count from 0, so phases 5, 8 and 11 show third, second and first place alone before
  // phase 14 brings in the top five.
  EXPECT_EQ(rows[5], (std::vector<int32_t>{2}));
  EXPECT_EQ(rows[8], (std::vector<int32_t>{1}));
  EXPECT_EQ(rows[11], (std::vector<int32_t>{0}));
  EXPECT_EQ(rows[14], (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(cues[5], kCueRevealThird);
  EXPECT_EQ(cues[8], kCueRevealSecond);
  EXPECT_EQ(cues[11], kCueRevealFirst);
  EXPECT_EQ(cues[14], kCueTopFive);
  EXPECT_EQ(effect_kind[5], 3);
  EXPECT_EQ(effect_kind[8], 3);
  EXPECT_EQ(effect_kind[11], 3);
}

TEST_F(RankingDisplayTest, VariantThreeRunsTwoShowsTheSecondOnTheTwoPlayerTable) {
  ASSERT_EQ(CreateVariantDisplayTask(3), 1u);
  // This is the length of one whole show. Its last pass starts the second show instead of ending
  // the task, so the countdown is back at 2800 and nothing has been reported.
  for (int32_t k = 0; k < 2801; ++k) tasks::RunTaskPass();
  ASSERT_EQ(IsVariantDisplayTaskAlive(), 1u);
  EXPECT_EQ(W().two_player_table.get(), 1);
  EXPECT_EQ(W().countdown.get(), 2800);
  EXPECT_EQ(W().rows[0].entry.score.get(), 18500u) << "rows 15..19 of the two-player table";
  EXPECT_EQ(Done(), 0);
  // The second show's first pass has already run, which leaves 2800; completion is reported once
  // for both shows.
  EXPECT_EQ(RunUntilGone(3000), 2800);
  EXPECT_EQ(Done(), 1);
}

TEST_F(RankingDisplayTest, KeptEntriesNeverReplayTheInAnimationAndNewOnesCueOnceAPass) {
  ASSERT_EQ(CreateVariantDisplayTask(2), 1u);
  tasks::RunTaskPass();
  EXPECT_EQ(CountCue(kCueVariantNewRow), 1) << "five new rows, one cue";
  korvend::test::ResetCueRequests();
  for (int32_t k = 0; k < 10; ++k) tasks::RunTaskPass();
  EXPECT_EQ(CountCue(kCueVariantNewRow), 0) << "the same entries stay";
  // A shift brings entry 14 in at the top; the other four are kept.
  const uint32_t work = WorkAddress();
  // The window is moved by hand and the rows rebuilt directly, so the shift doesn't depend on the
  // countdown. Entries 15 to 18 each move down one slot and 19 drops out.
  W().first_row = 14;
  W().last_row = 18;
  ReleaseScoreRows(work);
  BuildScoreRows(work);
  // Reset after the build, so only cues from UpdateScoreRows are counted.
  korvend::test::ResetCueRequests();
  UpdateScoreRows(work);
  EXPECT_EQ(CountCue(kCueVariantNewRow), 1);
  EXPECT_EQ(W().row_state[0].get(), 14);
}

}  // namespace
}  // namespace korvend::figures
