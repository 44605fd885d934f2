// Step 6, the stage load, frame by frame over scripted package states: its
// sub-steps in order, the jumps of front-end modes 1 and 3, the stage that
// changes at sub-step 7, the minimum time, catch-up passes and the leave.

#include "tests/game/flow/stage_load_fixture.h"

#include "game/flow/gsld_task.h"
#include "game/flow/gswt_work.h"
#include "game/flow/stage_load_step.h"
#include "game/tasks/task_record.h"

#include <vector>

namespace korvend::flow::test {
namespace {

// The handler under test is run one frame at a time, with packages held in loading by script so
// that its waits can be seen. Control is read from the shared game state: `done_count` is the
// current sub-step, `rule_index` the place in the rule table, and `requested_step` changes once
// the load is over. Package reference counts, compared with the fixture's base count, show which
// packages a load took or gave back. Some tests play a load from its start, others write `phase`
// and `done_count` to enter it partway.
constexpr int32_t kStageStartStep = 7;
constexpr int32_t kRulePackage = 24;       // rule 0's, requested for every player
constexpr int32_t kStagePackage = 40;      // the first of stage 0's
constexpr int32_t kModelPackage = 31;      // the stage model package of player type 0

// Player type 0, variant 0 under the authored rules.
constexpr uint32_t kRequestedRules = (1u << 0) | (1u << 1) | (1u << 7) | (1u << 13);
// Bit n stands for rule n, not for package n. Rules 5 and 6 give 0x60, and the requested set
// above, rules 0, 1, 7 and 13, gives 0x2083.
constexpr uint32_t kWithheldRules = (1u << 5) | (1u << 6);

class StageLoadStepTest : public StageLoadTest {
 protected:
  // Frames until the done count reaches `sub_step` (at most `limit`),
  // collecting each sub-step the first time a frame ends in it.
  int32_t RunUntil(int32_t sub_step, int32_t limit = 400) {
    // A frame runs before the first check, so a call made while already in `sub_step` still
    // advances the load by one frame. A sub-step entered and left within a single frame is not
    // collected.
    for (int32_t frame = 1; frame <= limit; ++frame) {
      Frame(&StageLoadStepHandler);
      const int32_t now = State().done_count;
      if (seen_.empty() || std::find(seen_.begin(), seen_.end(), now) == seen_.end()) seen_.push_back(now);
      if (now == sub_step) return frame;
    }
    // This failure does not stop the test, so the checks after the call still run, on a load that
    // stopped short.
    ADD_FAILURE() << "sub-step " << sub_step << " not reached in " << limit << " frames";
    return limit;
  }

  // Kept across calls of `RunUntil`; a test that wants only the later sub-steps clears it first.
  std::vector<int32_t> seen_;
};

TEST_F(StageLoadStepTest, SubStepsRunInOrderEachWaitingForItsPackage) {
  HoldLoading(kRulePackage, 3);
  HoldLoading(kStagePackage, 40);
  HoldLoading(kModelPackage, 60);
  RunUntil(kStageLoadDone);
  // The list holds first visits, so it need not rise: the first frame ends in 2, waiting for a
  // rule's package, and the count then drops back to 1 for the next rule.
  EXPECT_EQ(seen_, (std::vector<int32_t>{2, 1, 3, 4, 5, 6, 7, 8}));
  // The held packages load while `load_frames` is counting, so their waits are part of the minimum
  // time and are not added to it.
  EXPECT_EQ(State().load_frames, kMinimumLoadFrames) << "done as soon as the minimum time is up";
  EXPECT_EQ(State().requested_step, kStageLoadStep) << "the request comes in the next frame";
  Frame(&StageLoadStepHandler);
  EXPECT_EQ(State().requested_step, kStageStartStep);

  EXPECT_EQ(State().phase, kStageLoadRunning);
  EXPECT_EQ(State().rule_index, kStagePackageRuleCount);
  EXPECT_EQ(State().requested_package_bits, kRequestedRules);
  EXPECT_EQ(State().withheld_package_bits, kWithheldRules);
  EXPECT_EQ(Package(39).option, 1) << "withheld packages are shown again";
  // Withholding takes no reference, but the return gives one up, so the count ends one below where
  // it began.
  EXPECT_EQ(Package(39).references, kBaseReferences - 1);
  EXPECT_EQ(State().loaded_stage, 0);
  EXPECT_EQ(Package(kStagePackage).references, kBaseReferences + 1);
  EXPECT_EQ(Package(kModelPackage).references, kBaseReferences + 1);
  EXPECT_EQ(tasks::IsTaggedTaskAlive(kGsldTag), 1u);
  EXPECT_EQ(tasks::IsTaggedTaskAlive(kGswtTag), 1u);
}

TEST_F(StageLoadStepTest, AMenuLoadRequestInFrontEndModeOneSkipsTheRules) {
  *ui::gFrontEndMode = 1;
  StartGameOverlay();
  ui::gGameOverlay->state = ui::kOverlayAbandoned;
  // Without this precondition the frame below would enter the rules as usual, and the test would
  // fail for the wrong reason.
  ASSERT_EQ(ui::IsMenuLoadRequested(), 1u);
  Frame(&StageLoadStepHandler);
  EXPECT_EQ(State().done_count, kStageLoadStagePackages);
  EXPECT_EQ(State().rule_index, 0);
  EXPECT_EQ(State().requested_package_bits, 0u);
  // Rule 0 matches every player, so an unchanged count here shows that no rule was applied at all.
  EXPECT_EQ(Package(kRulePackage).references, kBaseReferences);
}

// Event row 0 gives stage 0 for a `secondary` of 0 and its `variant_stage`, set to 1 here, for a
// `secondary` of 1. Changing that one field later is therefore enough to move the load to another
// stage.
TEST_F(StageLoadStepTest, InMenuModeTheStageFollowsTheMenuAndAChangeAtSevenLoadsTheNewStage) {
  (*stage_events::StageEventTable)[0].variant_stage = 1;
  ChooseFromMenu(0, 0);
  // A bit planted before the load starts. Only this bit is tested afterwards, because the rule
  // pass may set bits of its own.
  State().withheld_package_bits = 0x4000;
  Frame(&StageLoadStepHandler);
  EXPECT_EQ(State().withheld_package_bits & 0x4000u, 0u) << "mode 3 starts without withheld packages";

  ui::gMenuResult->state = 0;  // the menu screen busy again: nothing moves
  // Both values are needed to show a standstill: the sub-step returns to the same numbers for each
  // rule, and only the index tells the rules apart.
  const int32_t sub_step = State().done_count;
  const int32_t rule = State().rule_index;
  Frame(&StageLoadStepHandler);
  EXPECT_EQ(State().done_count, sub_step);
  EXPECT_EQ(State().rule_index, rule);
  ui::gMenuResult->state = ui::kMenuResultShowing;

  RunUntil(kStageLoadMinimumTime);
  EXPECT_EQ(State().stage_number, 0);
  EXPECT_EQ(State().loaded_stage, 0);
  EXPECT_EQ(stage_events::gStageEventStatus->result_sprite_type, -1) << "no model package in mode 3";
  // Stage 0 must hold its reference now, or the later drop to the base count would prove nothing.
  ASSERT_EQ(Package(kStagePackage).references, kBaseReferences + 1);

  ui::gMenuResult->secondary = 1;
  Frame(&StageLoadStepHandler);
  EXPECT_EQ(State().stage_number, 1) << "followed in the next frame";
  EXPECT_EQ(State().next_stage_number, 1);
  // Cleared so that the first entry is the sub-step of the first frame after the change.
  seen_.clear();
  RunUntil(kStageLoadStagePackages);
  EXPECT_EQ(seen_.front(), kStageLoadMinimumTime) << "the change waits for the countdown";
  EXPECT_EQ(Package(kStagePackage).references, kBaseReferences) << "the old stage's packages are released";
  // Release and reload fall in different frames: on arrival at 4 the old packages are gone, but
  // `loaded_stage` still names stage 0 until the next frame.
  EXPECT_EQ(State().loaded_stage, 0);

  Frame(&StageLoadStepHandler);
  EXPECT_EQ(State().loaded_stage, 1);
  EXPECT_EQ(State().done_count, kStageLoadSettle) << "mode 3 goes from 4 straight to 6";
  RunUntil(kStageLoadDone);
  Frame(&StageLoadStepHandler);
  EXPECT_EQ(State().requested_step, kStageStartStep);
}

TEST_F(StageLoadStepTest, AnUnknownVariantGivesANegativeStageThatIsStoredAsItIs) {
  ChooseFromMenu(0, 2);
  Frame(&StageLoadStepHandler);
  EXPECT_EQ(State().stage_number, -1);
  EXPECT_EQ(State().next_stage_number, -1);
  // The -1 is not clamped on its way into the state, so the table lookup has to accept it; it
  // answers 0.
  EXPECT_EQ(GetStageTableFlag(-1), 0u);
}

// Sub-step 7 with the countdown run out and the stage loaded.
class StageLoadMinimumTimeTest : public StageLoadTest {
 protected:
  void SetUp() override {
    StageLoadTest::SetUp();
    // Writing the phase and sub-step by hand skips the earlier sub-steps. `load_frames` is left to
    // each test, as it decides whether the wait ends.
    State().phase = kStageLoadRunning;
    State().done_count = kStageLoadMinimumTime;
  }
};

TEST_F(StageLoadMinimumTimeTest, FramesBelowTheMinimumWait) {
  // The running frame counts too: the first brings the total to the minimum less one and waits,
  // the second reaches the minimum and completes.
  State().load_frames = kMinimumLoadFrames - 2;
  Frame(&StageLoadStepHandler);
  EXPECT_EQ(State().done_count, kStageLoadMinimumTime);
  Frame(&StageLoadStepHandler);
  EXPECT_EQ(State().done_count, kStageLoadDone);
}

TEST_F(StageLoadMinimumTimeTest, ACatchUpPassNeverCompletesIt) {
  State().load_frames = 1000;
  // Only a pass with index 0 may complete the sub-step. The frame count is already far past the
  // minimum, so the index alone holds it back.
  tasks::gTaskManager->pass_index = 1;
  for (int32_t i = 0; i < 3; ++i) Frame(&StageLoadStepHandler);
  EXPECT_EQ(State().done_count, kStageLoadMinimumTime);
  tasks::gTaskManager->pass_index = 0;
  Frame(&StageLoadStepHandler);
  EXPECT_EQ(State().done_count, kStageLoadDone);
}

TEST_F(StageLoadStepTest, TheLeaveKillsTheLoaderTaskAndIdlesTwentyFrames) {
  // One frame is enough to create the loader task. It must exist before the leave, or finding it
  // gone afterwards would show nothing.
  Frame(&StageLoadStepHandler);
  ASSERT_EQ(tasks::IsTaggedTaskAlive(kGsldTag), 1u);
  State().phase = kStepPhaseLeave;
  Frame(&StageLoadStepHandler);
  EXPECT_EQ(tasks::IsTaggedTaskAlive(kGsldTag), 0u);
  EXPECT_EQ(gIdledFrames, kStageLoadLeaveIdleFrames);
  EXPECT_EQ(tasks::IsTaggedTaskAlive(kGswtTag), 1u) << "the stage start ends the presentation";
}

}  // namespace
}  // namespace korvend::flow::test
