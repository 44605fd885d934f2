// Task 26's request queue, pass by pass: the idle entry, submission with its
// refusals and replacements, the ageing and merging into eight entries, the
// order by layer, and which routines run where.

#include <gtest/gtest.h>

#include <vector>

#include "game/screen_effects/radial_lines.h"
#include "tests/game/screen_effects/screen_effect_task_fixture.h"

namespace korvend::screen_effects::test {
namespace {

using ScreenEffectQueueTest = ScreenEffectTaskFixture;

// Exercises the request queue through the task's work area. Submit and PostScreenEffect put
// requests in the pending list; a Pass ages the active entries, drops the expired ones, merges the
// pending list in, orders the result by layer and runs the update routines. Two draw calls then
// share the active entries by kind: the task's draw takes the screen fade and the effect pass
// takes the rest. Tests that need to see a routine run put the probe in a kind's record and watch
// the line count.
constexpr int32_t kPlainKind = 7;  // no routines, layer 0

// A probe routine: sets the work area's line count to 512 wherever it runs.
uint32_t Probe() { return GuestAddressOf<&BuildRadialLinesInView>(); }

TEST_F(ScreenEffectQueueTest, WithoutRequestsEveryPassHasOneIdleEntryOfOneFrame) {
  // The checks come before Pass, so the first round sees the work area as the fixture leaves it,
  // and later rounds see that each expired idle entry is replaced by a new one.
  for (int pass = 0; pass < 3; ++pass) {
    ASSERT_EQ(Work().active_count, 1) << pass;
    EXPECT_EQ(Work().active[0].kind, kIdleKind);
    EXPECT_EQ(Work().active[0].frames, 1);
    EXPECT_EQ(Work().active[0].frames_left, 1);
    EXPECT_EQ(Work().active[0].state.address(), GuestPtrTo(&Work().kind_state[0]).address());
    Pass();
  }
}

TEST_F(ScreenEffectQueueTest, SubmissionIsRefusedWithoutTheTaskAndForKindsOutsideOneToThirtySeven) {
  // 0 and 38 are the nearest values outside the accepted range of 1 to 37; a refused request adds
  // nothing to the list.
  for (int32_t kind : {0, -1, 38, 1000}) EXPECT_EQ(Submit(kind, 1), 0) << kind;
  EXPECT_EQ(Work().pending_count, 0);
  EXPECT_EQ(Submit(37, 1), 1);
  // Without a running task there is no queue to write to, so even a valid kind gets 0.
  tasks::DestroyAllTasks();
  EXPECT_EQ(Submit(1, 1), 0);
  EXPECT_EQ(PostScreenEffect(0, 0xFFFFFFFF, 4, 10), 0);
}

TEST_F(ScreenEffectQueueTest, AFadeOfThreeFramesIsUpdatedThriceAndDrawnOnlyByTheTaskDraw) {
  // The two colours differ only in alpha, which climbs from 0 through roughly 85 and 170 over the
  // three frames.
  ASSERT_EQ(PostScreenEffect(0x00FFFFFF, 0xFFFFFFFF, 3, 10), 1);
  ASSERT_EQ(Work().pending_count, 1);
  EXPECT_EQ(Work().pending[0].kind, kScreenFadeKind);
  // The probe is set after the request was posted and still runs, so the draw routine is looked up
  // in the kind's record and not fixed at submission.
  Kind(kScreenFadeKind).draw = Probe();
  const be_u32& colour = Work().kind_state[kScreenFadeKind].words[0];
  std::vector<uint32_t> colours;
  for (int pass = 0; pass < 3; ++pass) {
    Pass();
    ASSERT_EQ(ActiveKinds(), std::vector<int32_t>{kScreenFadeKind}) << pass;
    colours.push_back(colour);
    // Reset in each pass, so a count of 512 can only come from the draw that follows.
    Work().line_count = 0;
    DrawScreenEffectPass(WorkAddress());
    EXPECT_EQ(Work().line_count, 0) << "the effect pass leaves the fade out";
    DrawScreenEffectTask(WorkAddress());
    EXPECT_EQ(Work().line_count, kRadialLineCount) << "the task's draw draws it";
  }
  EXPECT_EQ(colours[0], 0x00FFFFFFu);
  // Comparing whole words is enough, because alpha is the top byte and the lower three stay at
  // 0xFFFFFF.
  EXPECT_LT(colours[0], colours[1]);
  EXPECT_LT(colours[1], colours[2]);
  EXPECT_LT(colours[2], 0xFFFFFFFFu);
  Pass();
  EXPECT_EQ(ActiveKinds(), std::vector<int32_t>{kIdleKind});
}

TEST_F(ScreenEffectQueueTest, TheEffectPassDrawsEveryOtherKindAndNotInTheTaskDraw) {
  Kind(kPlainKind).draw = Probe();
  ASSERT_EQ(Submit(kPlainKind, 2), 1);
  Pass();
  // The task's draw comes first, while the count is still 0, so it would show if the probe ran
  // there.
  DrawScreenEffectTask(WorkAddress());
  EXPECT_EQ(Work().line_count, 0);
  DrawScreenEffectPass(WorkAddress());
  EXPECT_EQ(Work().line_count, kRadialLineCount);
  EXPECT_EQ(Work().source_target, GetRenderTargetEntry(kSceneTarget));
}

TEST_F(ScreenEffectQueueTest, TwoSubmissionsOfAKindLeaveOnePendingEntryWithTheSecond) {
  EXPECT_EQ(Submit(kPlainKind, 4, 0x11), 1);
  EXPECT_EQ(Submit(kPlainKind, 6, 0x22), 1);
  // A request for a kind already pending overwrites that entry, both its parameters and its
  // lifetime, and takes no new slot.
  ASSERT_EQ(Work().pending_count, 1);
  EXPECT_EQ(Work().pending[0].params[0], 0x22u);
  EXPECT_EQ(Work().pending[0].frames, 6);
}

TEST_F(ScreenEffectQueueTest, PendingKinds26And29MakeEveryLaterRequestLastOneFrame) {
  for (int32_t forcing : {26, 29}) {
    SCOPED_TRACE(forcing);
    // Empties the pending list, so in the second round the indices 0 to 2 again belong to this
    // round's requests alone.
    Pass();  // an empty pending list
    ASSERT_EQ(Submit(forcing, 5), 1);
    Request later;
    ASSERT_EQ(Submit(later, kPlainKind, 5), 1);
    EXPECT_EQ(later.record().frames, 1) << "the caller's request is changed";
    EXPECT_EQ(Work().pending[1].frames, 1);
    // Kinds 26 and 29 are exempt from the replacement by kind, so this becomes a third entry, cut
    // to one frame by the first.
    EXPECT_EQ(Submit(forcing, 5), 1) << "a second one of the kind is not merged";
    ASSERT_EQ(Work().pending_count, 3);
    EXPECT_EQ(Work().pending[2].kind, forcing);
    EXPECT_EQ(Work().pending[2].frames, 1);
  }
}

TEST_F(ScreenEffectQueueTest, TheNinthPendingRequestIsDroppedUntilTheUpdateTakesTheList) {
  // Kinds 1 to 8 fill the list; none of them is a kind that shortens later requests.
  for (int32_t kind = 1; kind <= kMaxScreenEffects; ++kind) ASSERT_EQ(Submit(kind, 3), 1) << kind;
  // A full list answers -1, which differs from the 0 given for an invalid kind or a missing task.
  EXPECT_EQ(Submit(9, 3), -1);
  EXPECT_EQ(Submit(3, 3, 0x33), 1) << "a kind already pending is still replaced";
  Pass();
  EXPECT_EQ(Work().pending_count, 0);
  EXPECT_EQ(Submit(9, 3), 1);
}

TEST_F(ScreenEffectQueueTest, MergingReplacesSurvivorsInPlaceAndDropsWhatDoesNotFitInEight) {
  // Kinds of layer 0 only, so the order is the merge's.
  for (int32_t kind : {1, 2, 3, 4, 6, 7}) ASSERT_EQ(Submit(kind, 10, 0x10 + kind), 1);
  Pass();
  ASSERT_EQ(ActiveKinds(), (std::vector<int32_t>{1, 2, 3, 4, 6, 7}));
  // Kind 3 replaces its survivor at index 2, kinds 8 and 11 bring the six entries to eight, and
  // kind 12 finds no room.
  for (int32_t kind : {3, 8, 11, 12}) ASSERT_EQ(Submit(kind, 10, 0x20 + kind), 1);
  Pass();
  EXPECT_EQ(ActiveKinds(), (std::vector<int32_t>{1, 2, 3, 4, 6, 7, 8, 11}));
  EXPECT_EQ(Work().active[2].params[0], 0x23u) << "the new kind-3 request in the survivor's place";
  // Survivors are aged before the merge, so a request that has just come in keeps its full 10
  // frames in this pass.
  EXPECT_EQ(Work().active[2].frames_left, 10);
  EXPECT_EQ(Work().active[0].frames_left, 9) << "aged once";
}

TEST_F(ScreenEffectQueueTest, EntriesRunInLayerOrderAndAKindOutsideTheLayersNeverRuns) {
  // Layers 8 and -1 lie just outside the range that is walked, so both kinds are queued without
  // error but never become active.
  Kind(kPlainKind).layer = 8;
  Kind(12).layer = -1;
  for (int32_t kind : {36, kPlainKind, kScreenFadeKind, 12, 5, 13}) ASSERT_EQ(Submit(kind, 2), 1);
  Pass();
  EXPECT_EQ(ActiveKinds(), (std::vector<int32_t>{kScreenFadeKind, 5, 13, 36}));
  EXPECT_EQ(Work().line_count, kRadialLineCount) << "kind 36's update ran";
}

TEST_F(ScreenEffectQueueTest, ALifetimeOfZeroOrLessIsOneFrame) {
  for (int32_t frames : {0, -4}) {
    SCOPED_TRACE(frames);
    // The lifetime is raised to 1 at submission, in both the total and the frames left, so the
    // entry is active for exactly one pass.
    ASSERT_EQ(Submit(kPlainKind, frames), 1);
    EXPECT_EQ(Work().pending[0].frames, 1);
    EXPECT_EQ(Work().pending[0].frames_left, 1);
    Pass();
    EXPECT_EQ(ActiveKinds(), std::vector<int32_t>{kPlainKind});
    Pass();
    EXPECT_EQ(ActiveKinds(), std::vector<int32_t>{kIdleKind});
  }
}

TEST_F(ScreenEffectQueueTest, AKindSixRequestClearsItsFirstStateWordAndTheSecondWhenP1IsSet) {
  ScreenEffectKindState& state = Work().kind_state[kStateResetKind];
  for (uint32_t p1 : {0u, 1u}) {
    SCOPED_TRACE(p1);
    // Refilled in each round, because the submission itself clears the words without waiting for a
    // pass. With P1 at 0 the second word keeps its 6.
    state.words[0] = 5;
    state.words[1] = 6;
    Request request;
    InitScreenEffectRequest(kStateResetKind, request.address());
    request.record().params[1] = p1;
    ASSERT_EQ(SubmitScreenEffect(request.address()), 1);
    EXPECT_EQ(state.words[0], 0u);
    EXPECT_EQ(state.words[1], p1 == 0 ? 6u : 0u);
    EXPECT_EQ(state.words[2], 0u);
  }
}

TEST_F(ScreenEffectQueueTest, AnEntryTakesItsKindsProgramNamesFromTheRunningTask) {
  Work().fragment_programs[kPlainKind][1] = 41;
  Work().vertex_programs[kPlainKind] = 42;
  // The program names are copied into the entry at submission, so the task's tables must be filled
  // before this call.
  ASSERT_EQ(Submit(kPlainKind, 1), 1);
  EXPECT_EQ(Work().pending[0].fragment_programs[0], 0u);
  EXPECT_EQ(Work().pending[0].fragment_programs[1], 41u);
  EXPECT_EQ(Work().pending[0].vertex_program, 42u);
}

TEST_F(ScreenEffectQueueTest, APresentedFrameGetsNoFinalCopyAndTheNextPassClearsTheBit) {
  MakeTarget(kSceneTarget, 64, 32);
  Work().source_target = Entry(kSceneTarget);
  Work().flags = kPresentedFlag;
  TakeTexts();
  // While the presented bit is set the copy is skipped and the call returns 0; with the bit clear
  // it draws and returns 1.
  EXPECT_EQ(DrawScreenEffectSource(WorkAddress()), 0u);
  EXPECT_TRUE(TakeTexts().empty());
  DrawScreenEffectPass(WorkAddress());
  EXPECT_EQ(Work().flags & kPresentedFlag, 0u);
  EXPECT_FALSE(TakeTexts().empty()) << "the final copy drew";
  EXPECT_EQ(DrawScreenEffectSource(WorkAddress()), 1u);
}

}  // namespace
}  // namespace korvend::screen_effects::test
