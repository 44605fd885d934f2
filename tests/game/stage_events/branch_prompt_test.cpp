// The branch prompt update by update: the opening call's looks, the answer
// delay, the cursor keys, the ticks and the time-out, the roster's answer
// and the rows of two and three stages.

#include "tests/game/stage_events/stage_event_show_fixture.h"

#include "game/memory/memory_api.h"
#include "game/roster/roster.h"
#include "game/roster/roster_record.h"
#include "game/stage_events/branch_prompt.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "tests/support/final_roster.h"
#include "tests/support/cue_requests.h"

#include <cstring>

namespace korvend::stage_events::test {
namespace {

// Cues the tests tell apart. A wrong moment or a wrong role shows up as a wrong cue, so most tests
// compare the whole list of sounds.
constexpr uint32_t kOpenSound = 0x10084;
constexpr uint32_t kCursorSound = 0x10017;
constexpr uint32_t kTickSound = 0x100AB;
constexpr uint32_t kAnswerSound = 0x1009D;
constexpr uint32_t kTimeUpSound = 0x1009C;
constexpr uint32_t kConfirm = 0x100;
constexpr uint32_t kLeft = 0x80;
constexpr uint32_t kRight = 0x40;
// The same bit serves in two places: in an entry's flags it says that entry has answered, in the
// roster's own flags that this one has.
constexpr uint32_t kAnswered = 0x40000;

// Tests drive the prompt by calling RunBranchPrompt once per Update, with no task pass. Open
// spends the opening update and drops its sound, so a test's own first update leaves 599 frames
// and hears just what it caused.
class BranchPromptTest : public StageEventShowFixture {
 protected:
  void SetUp() override {
    StageEventShowFixture::SetUp();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    row_ = core::OperatorNew(kRowSize);
    SetNextRow(false);
  }
  void TearDown() override {
    StageEventShowFixture::TearDown();
    // The status keeps this address in next_row through the whole test, so the row is freed after
    // the base fixture's teardown.
    core::OperatorDelete(row_);
  }
  // The next row, of two stages or of three: its row word (a choice) and
  // three stage words.
  static constexpr uint32_t kRowSize = 16;
  void SetNextRow(bool three) {
    be_i32* row = GuestRecord<be_i32>(row_);
    row[0] = 0x1;
    row[1] = 3;
    row[2] = 4;
    // A third stage word of -1 makes this a row of two stages.
    row[3] = three ? 5 : -1;
    S().next_row = row_;
  }
  // The prompt shown, for the leading player or not.
  static void Open(bool leader) {
    // Tests that open the prompt several times may still have the markers of the round before, so
    // these are destroyed first.
    for (int32_t k = 0; k < kChoiceMarkerCount; ++k) scene::DestroySceneObject(Marker(k));
    S().flags = StageEventFlag::ChoiceShown | (leader ? StageEventFlag::Leader : 0u);
    S().prompt_step = 0;
    Update();
    korvend::test::ResetCueRequests();
  }
  // One update with these buttons of pad 0 pressed.
  static void Update(uint32_t pressed = 0) {
    tasks::PadStateSlot(0)->pressed = pressed;
    RunBranchPrompt(Status());
    // The press lasts for one update; otherwise it would still be there for the next caller of
    // RunBranchPrompt.
    tasks::PadStateSlot(0)->pressed = 0u;
  }
  // Task 31 in its final phase with two entries: this one (entry 0, whose
  // branch answer is `branch`) and another whose flags are `other`.
  void MakeRoster(int8_t branch, uint32_t other) {
    roster::RosterRecord* created = korvend::test::StartFinalRoster();
    ASSERT_TRUE(created);
    roster::RosterRecord& r = *created;
    r.flags = 0x8u;
    // Entry 0 gets an answer but no answered flag; whether the prompt goes on depends on the other
    // entry's flags.
    r.entries[0].branch = branch;
    r.entries[1].flags = other;
  }
  static roster::RosterRecord& Roster() {
    return *GuestRecord<roster::RosterRecord>(tasks::FindTaskWorkArea(roster::kRosterTaskId));
  }
  // Updates until the answer is taken (at most `limit`); the updates it took.
  static int UpdateUntilDecided(int limit, uint32_t pressed = 0) {
    for (int n = 1; n <= limit; ++n) {
      Update(pressed);
      if (S().choice_confirmed != 0) return n;
    }
    // The count starts at 1, so 0 can only mean that no answer was taken within the limit.
    return 0;
  }
  static std::vector<uint32_t> SoundsExcept(uint32_t cue) {
    std::vector<uint32_t> cues = Sounds();
    std::erase(cues, cue);
    return cues;
  }

  // Address of the row in guest memory, valid between SetUp and TearDown.
  uint32_t row_ = 0;
};

TEST_F(BranchPromptTest, NothingRunsWhileThePromptIsNotShown) {
  RunBranchPrompt(Status());
  EXPECT_EQ(S().prompt_step, 0);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_FALSE(*Marker(0));
}

TEST_F(BranchPromptTest, TheOpeningCallShowsButtonZeroHighlightedAndNoCursorSoundFollows) {
  S().flags = StageEventFlag::ChoiceShown | StageEventFlag::Leader;
  Update();
  EXPECT_EQ(S().prompt_step, 1);
  EXPECT_EQ(S().prompt_timer, 600);
  EXPECT_EQ(S().cursor, 0);
  EXPECT_EQ(S().previous_cursor, 0) << "the closing check takes the cursor";
  EXPECT_EQ(Sounds(), std::vector<uint32_t>{kOpenSound});
  EXPECT_EQ(StartLabel(Marker(0)), "hi_in_s");
  EXPECT_EQ(StartLabel(Marker(1)), "plain_s");
  for (int32_t k = 0; k < kChoiceMarkerCount; ++k) EXPECT_TRUE(*Marker(k)) << k;
  korvend::test::ResetCueRequests();
  Update();
  // The opening update sets 600 without counting; the first count comes with the second update.
  EXPECT_EQ(S().prompt_timer, 599);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(BranchPromptTest, AConfirmIsTakenOnlyOnceTheCountdownIsBelowTheAnswerDelay) {
  Open(true);
  Update(kConfirm);
  EXPECT_EQ(S().choice_confirmed, 0) << "599 frames left, the delay ends at 570";
  // The countdown steps before the confirm is checked. From 599, the 29th update reaches 570 and
  // is still refused; the 30th reaches 569 and is accepted.
  EXPECT_EQ(UpdateUntilDecided(100, kConfirm), 30) << "taken with 569 left";
  EXPECT_EQ(S().prompt_timer, 569);
  EXPECT_EQ(Sounds(), std::vector<uint32_t>{kAnswerSound});
  EXPECT_EQ(S().prompt_step, 3);
}

TEST_F(BranchPromptTest, TheCursorFollowsLeftAndRightAndRightWins) {
  Open(true);
  Update(kLeft | kRight);
  EXPECT_EQ(S().cursor, 1);
  Update(kLeft);
  EXPECT_EQ(S().cursor, 0);
  Update(kLeft);
  // The third move, left with the cursor already at 0, changes nothing and is silent, so three
  // updates give two sounds.
  EXPECT_EQ(Sounds(), (std::vector<uint32_t>{kCursorSound, kCursorSound}));
  flow::gGameState->mask_word = 3u;
  Update(kRight);
  EXPECT_EQ(S().cursor, 0) << "input is ignored under the game mask";
}

TEST_F(BranchPromptTest, TicksFallOnWholeSecondsAndTheTimeOutTakesTheCursor) {
  for (const bool leader : {true, false}) {
    SCOPED_TRACE(leader);
    // Open does not touch choice_confirmed. The second round relies on the prompt's opening update
    // to clear it, or the loop below would not run at all.
    Open(leader);
    std::vector<int32_t> ticks;
    int updates = 0;
    while (S().choice_confirmed == 0 && updates < 700) {
      // Comparing sizes makes sure the last cue belongs to this update and is not a tick from an
      // earlier one.
      const size_t before = Sounds().size();
      Update();
      ++updates;
      if (Sounds().size() > before && Sounds().back() == kTickSound) ticks.push_back(S().prompt_timer);
    }
    EXPECT_EQ(updates, 600);
    // Ticks fall on multiples of 60 from 540 down to 60. At 0 the time-up sound takes the tick's
    // place, and a follower hears no ticks at all.
    const std::vector<int32_t> expected =
        leader ? std::vector<int32_t>{540, 480, 420, 360, 300, 240, 180, 120, 60} : std::vector<int32_t>{};
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(SoundsExcept(kTickSound), std::vector<uint32_t>{kTimeUpSound});
    EXPECT_EQ(S().choice, 0);
  }
}

TEST_F(BranchPromptTest, TheAnswerReplacesTheBranchOnTwoStagesAndMovesItOnOnThree) {
  struct Case {
    bool three;
    int32_t before;
    uint32_t keys;
    int32_t after;
  };
  // With two stages the cursor becomes the choice, so right gives 1 and left 0. With three it is
  // added to the choice made before: 1 + 1 = 2 for right, 1 + 0 = 1 for left.
  for (const Case c : {Case{false, 1, kRight, 1}, Case{false, 1, kLeft, 0}, Case{true, 1, kRight, 2},
                       Case{true, 1, kLeft, 1}}) {
    SCOPED_TRACE(c.after);
    SetNextRow(c.three);
    Open(true);
    S().choice = c.before;
    // Well below the 570 of the answer delay, so the confirm counts at once.
    S().prompt_timer = 10;
    // Direction and confirm arrive in one update, so the cursor has to move before the answer is
    // taken from it.
    Update(c.keys | kConfirm);
    EXPECT_EQ(S().choice, c.after);
  }
}

TEST_F(BranchPromptTest, TheRostersAnswerOverridesTheCursorOnceEveryEntryHasAnswered) {
  struct Case {
    bool three;
    int32_t before;
    int8_t branch;
    int32_t cursor;
    int32_t after;
  };
  // On a two-stage row the roster's branch is the cursor itself. On a three-stage row the cursor
  // is the branch less one: branch 2 gives cursor 1, and a choice of 0 becomes 0 + 1 = 1.
  for (const Case c : {Case{false, 0, 1, 1, 1}, Case{true, 1, 1, 0, 1}, Case{true, 0, 2, 1, 1}, Case{true, 2, 1, 0, 2}}) {
    SCOPED_TRACE(testing::Message() << c.three << " " << c.before << " " << int{c.branch});
    // A fresh task manager for each case, so that the roster of the case before does not stay
    // behind.
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    MakeRoster(c.branch, kAnswered | 0x8u);
    SetNextRow(c.three);
    Open(true);
    S().choice = c.before;
    // The key pressed points away from the expected cursor, so the result must come from the
    // roster. No confirm is pressed and 599 frames are left, so its answer waits for neither.
    Update(c.cursor == 0 ? kRight : kLeft);
    EXPECT_EQ(S().choice_confirmed, 1);
    EXPECT_EQ(S().cursor, c.cursor);
    EXPECT_EQ(S().choice, c.after);
    EXPECT_NE(Roster().flags & kAnswered, 0u) << "this entry has answered";
    EXPECT_EQ(SoundsExcept(kCursorSound), std::vector<uint32_t>{kAnswerSound});
  }
}

TEST_F(BranchPromptTest, WithARosterTheFollowerWaitsPastTheCountdownForTheOthers) {
  MakeRoster(1, 0x8u);
  Open(false);
  // 700 updates outlast the 600-frame countdown: at 0 the prompt stays open while the other entry
  // has not answered.
  EXPECT_EQ(UpdateUntilDecided(700), 0);
  EXPECT_EQ(S().prompt_timer, 0);
  Roster().entries[1].flags = kAnswered | 0x8u;
  Update();
  EXPECT_EQ(S().choice_confirmed, 1);
  EXPECT_EQ(S().choice, 1);
}

TEST_F(BranchPromptTest, ThePromptClosesWhenTheAnswersAnimationEnds) {
  for (const bool leader : {true, false}) {
    SCOPED_TRACE(leader);
    Open(leader);
    S().prompt_timer = 10;
    // A leader's choice is made here with the cursor on 1. A follower's keys have no effect, so
    // its prompt runs down from 9 to 0 and takes cursor 0, which explains the two choices expected
    // below.
    Update(kRight | kConfirm);
    int updates = 0;
    while (Flag(StageEventFlag::ChoiceShown) && updates < 400) {
      Update();
      ++updates;
    }
    EXPECT_FALSE(Flag(StageEventFlag::ChoiceShown));
    EXPECT_TRUE(Flag(StageEventFlag::ChoiceMade));
    EXPECT_GT(updates, 20) << "the end pair plays first";
    for (int32_t k = 0; k < kChoiceMarkerCount; ++k) EXPECT_FALSE(*Marker(k)) << k;
    EXPECT_EQ(S().choice, leader ? 1 : 0);
    S().flags = 0u;
  }
}

}  // namespace
}  // namespace korvend::stage_events::test
