// One objective slot frame by frame: start, the pass, the script, the
// marker and the release.

#include "game/scene/scene_object.h"
#include "tests/game/objectives/objective_slot_fixture.h"
#include "tests/support/cue_requests.h"
#include "tests/support/installed_scene_banks.h"
#include "tools/scene_package_writer.h"

#include <gtest/gtest.h>

namespace korvend::objectives::test {
namespace {

using Calls = std::vector<std::string>;

// Takes a slot from its start through init, updates, marker and script to its release, mostly with
// the fixture's test handlers, which log into gCalls so that the order of calls can be compared as
// a list. The slots lie in the task's work area, so a test writes a field between two passes to
// force a situation and can still read the slot after its release. The init handler runs in the
// first pass and overwrites the phase with gInitPhase, so a phase meant to survive that pass has
// to be set there too. Sounds are checked by counting the requested cues.
uint32_t CountCue(uint32_t cue) {
  uint32_t n = 0;
  for (uint32_t played : korvend::test::PlayedCues()) n += played == static_cast<uint32_t>(cue) ? 1 : 0;
  return n;
}

TEST_F(ObjectiveSlotFixture, TheSameKeyKeepsItsSlotAndFirstValue) {
  const int32_t first = StartObjectiveSlot(kPlainKey, 2.0f);
  // The second start finds the key in use and hands back the same index. It neither counts a new
  // slot nor replaces the value, so startValue stays 2 and not 7.
  EXPECT_EQ(StartObjectiveSlot(kPlainKey, 7.0f), first);
  EXPECT_FLOAT_EQ(Slot(first).startValue.get(), 2.0f);
  EXPECT_EQ(Work().activeCount.get(), 1);
  EXPECT_EQ(Slot(first).kind.get(), static_cast<int32_t>(KindOfKey(kPlainKey)));
  EXPECT_EQ(Slot(first).param.get(), 0);
}

TEST_F(ObjectiveSlotFixture, ANinthStartIsRefused) {
  // Each start needs its own key, because a repeated key would return its old slot. Keys 0 to 7
  // take slots 0 to 7 in order, and key 8 finds none free.
  for (int32_t k = 0; k < kObjectiveSlotCount; ++k) EXPECT_EQ(StartObjectiveSlot(kPlainKey + k, 0.0f), k);
  EXPECT_EQ(StartObjectiveSlot(kPlainKey + 8, 0.0f), -1);
  EXPECT_EQ(Work().activeCount.get(), 8);
  EXPECT_EQ(FindObjectiveSlotByKey(kPlainKey + 8), -1);
}

TEST_F(ObjectiveSlotFixture, AStartBeforeTheInitIsRefused) {
  // Puts the task's work back to how it stands before its init, where a start must return -1 even
  // though every slot is free.
  Work().enabled = 0;
  EXPECT_EQ(StartObjectiveSlot(kPlainKey, 0.0f), -1);
}

TEST_F(ObjectiveSlotFixture, InitThenUpdateEveryPass) {
  const int32_t index = StartWithHandlers(kPlainKey);
  Pass();
  Pass();
  // Init and the first update share one pass, so two passes give one init and two updates, with a
  // frame count of 2.
  EXPECT_EQ(gCalls, (Calls{"init 0", "update 0", "update 0"}));
  EXPECT_EQ(Slot(index).runState.get(), kRunRunning);
  EXPECT_EQ(Slot(index).frameCount.get(), 2);
  EXPECT_EQ(AnyObjectiveSlotRunning(), 1u);
}

TEST_F(ObjectiveSlotFixture, AnInitThatFinishesSkipsTheUpdateAndIsReleasedThatPass) {
  // The init handler itself reports the finish. The pass checks the run state again after init, so
  // it goes straight to the exit handler and frees the slot.
  gInitRunState = kRunFinished;
  const int32_t index = StartWithHandlers(kPlainKey);
  Pass();
  EXPECT_EQ(gCalls, (Calls{"init 0", "exit 0"}));
  EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr());
  EXPECT_EQ(Work().activeCount.get(), 0);
}

TEST_F(ObjectiveSlotFixture, ARunStateOfMinusOneIsNotPending) {
  const int32_t index = StartWithHandlers(kPlainKey);
  // Neither pending nor running: the pass calls no handler at all, not even init, yet the slot
  // stays in use.
  Slot(index).runState = -1;
  Pass();
  EXPECT_TRUE(gCalls.empty());
  EXPECT_EQ(Slot(index).frameCount.get(), 1) << "an in-use slot still counts its frames";
}

TEST_F(ObjectiveSlotFixture, TheReleaseEndsMarkerThenHandlersThenData) {
  const int32_t index = StartWithHandlers(kPlainKey);
  Pass();
  // Allocated from the game heap because the slot owns this block and the release disposes of it.
  Slot(index).handlerData = ui::AllocGameMemory(16, 0);
  Slot(index).progress = 4;
  Slot(index).resultValue = 2;
  Slot(index).runState = kRunFinished;
  Pass();
  EXPECT_EQ(gCalls.back(), "exit 0 data") << "the marker is gone before the exit handler, the data after it";
  const ObjectiveSlot& s = Slot(index);
  EXPECT_EQ(s.handlerData.get(), 0u);
  EXPECT_EQ(s.progress.get(), 0);
  // The four handlers are joined with OR, so the result is 0 only if each of them was cleared.
  EXPECT_EQ(s.initHandler.get() | s.updateHandler.get() | s.exitHandler.get() | s.drawHandler.get(), 0u);
  EXPECT_EQ(s.flags & (kSlotInUse | kSlotInitDone), 0u);
  EXPECT_EQ(s.key.get(), kPlainKey) << "the key stays until the slot is taken again";
  EXPECT_EQ(s.resultValue.get(), 2);
}

TEST_F(ObjectiveSlotFixture, TheMarkerShowsFromPhaseTenAndTheClockRunsAboveIt) {
  const int32_t index = StartWithHandlers(kPlainKey);
  struct Step {
    int32_t phase;
    int32_t marker_state;
    float elapsed;
  };
  // Phase 9 shows no marker, phase 10 shows it with the clock still at 0, and the two passes at
  // phase 11 bring the clock to 1 and then 2.
  const Step steps[] = {{9, 0, 0.0f}, {10, 1, 0.0f}, {11, 1, 1.0f}, {11, 1, 2.0f}};
  gInitPhase = 9;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "phase " << step.phase);
    Slot(index).phase = step.phase;
    // Matters for the first pass only, where init would otherwise replace the phase just written;
    // later passes run no init.
    gInitPhase = step.phase;
    Pass();
    EXPECT_EQ(Slot(index).markerState.get(), step.marker_state);
    EXPECT_FLOAT_EQ(Slot(index).elapsed.get(), step.elapsed);
    EXPECT_EQ(Slot(index).elapsedWhole.get(), static_cast<int32_t>(step.elapsed));
  }
  EXPECT_EQ(CountCue(0x1007C), 1u) << "the cue plays when the marker is first shown";
}

// Over the demo marker model: markerAlt picks the first node, its absence
// the second, at the set-up and whenever the bit changes later.
TEST_F(ObjectiveSlotFixture, TheMarkerShowsTheNodeMarkerAltPicksAndFollowsItsChanges) {
  korvend::test::InstalledSceneBanks banks;
  banks.Install(2, tools::DemoSceneBanks()[2].second);
  const auto node = [](int32_t index) {
    return korvend::test::SelectedSceneNodeName(GuestPtrTo(&Slot(index).marker));
  };
  for (const bool alt : {true, false}) {
    SCOPED_TRACE(alt);
    const int32_t index = StartWithHandlers(kPlainKey + (alt ? 1 : 2));
    // Set before the first pass, so that the marker's set-up already sees the bit. The later flip
    // tests the other path, a change on a marker that is being shown.
    if (alt) Slot(index).flags = Slot(index).flags | kSlotMarkerAlt;
    Pass();
    ASSERT_EQ(Slot(index).markerState.get(), 1);
    EXPECT_EQ(node(index), alt ? "obj_alt" : "obj_mk");
    EXPECT_EQ((Slot(index).flags & kSlotMarkerAltShown) != 0u, alt);
    // XOR turns the bit over whichever way the round began: the first round goes from obj_alt to
    // obj_mk, the second from obj_mk to obj_alt.
    Slot(index).flags = Slot(index).flags ^ kSlotMarkerAlt;
    Pass();
    EXPECT_EQ(node(index), alt ? "obj_mk" : "obj_alt") << "the bit changed";
    EXPECT_EQ((Slot(index).flags & kSlotMarkerAltShown) != 0u, !alt);
    // Releases the slot, so that the next round begins with a new marker and not with the one just
    // switched.
    Slot(index).runState = kRunFinished;
    Pass();
  }
}

TEST_F(ObjectiveSlotFixture, TheEndAnimationFollowsTheResultAndEndsInOnePassWhenDone) {
  const struct {
    int32_t value;
    uint32_t cue;
  } cases[] = {{3, 0x10109}, {2, 0x10110}, {1, 0x10111}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    korvend::test::ResetCueRequests();
    const int32_t index = StartWithHandlers(kPlainKey + c.value);
    Pass();
    ASSERT_EQ(Slot(index).markerState.get(), 1);
    // A result on a shown marker moves it from state 1 to 2 in the next pass; the end animation
    // and its cue come in the pass after that.
    Slot(index).resultValue = c.value;
    Pass();
    ASSERT_EQ(Slot(index).markerState.get(), 2);
    // An empty handle counts as a finished animation.
    scene::DestroySceneObject(GuestPtrTo(&Slot(index).marker));
    Pass();
    EXPECT_EQ(Slot(index).markerState.get(), 4) << "2 to 4 in one pass";
    EXPECT_EQ(CountCue(c.cue), 1u);
    Slot(index).runState = kRunFinished;
    Pass();
  }
}

TEST_F(ObjectiveSlotFixture, TheEndCueIsMutedUnderMaskThree) {
  const int32_t index = StartWithHandlers(kPlainKey);
  Pass();
  Slot(index).resultValue = 3;
  // Sets the state by hand, so the very next pass is the one that starts the end animation, and it
  // does so under the mask.
  Slot(index).markerState = 2;
  flow::gGameState->mask_word = 3u;
  Pass();
  EXPECT_EQ(CountCue(0x10109), 0u);
  EXPECT_GE(Slot(index).markerState.get(), 3) << "the end animation still starts";
}

TEST_F(ObjectiveSlotFixture, ScriptsRefuseATerminalEntryAndRetryAnEffectThatWillNotStart) {
  const int32_t index = StartWithHandlers(kPlainKey);
  const uint32_t script = ui::AllocGameMemory(2 * sizeof(ObjectiveScriptEntry), 0);
  ObjectiveScriptEntry* entries = GuestRecord<ObjectiveScriptEntry>(script);
  // The -1 in the first value marks the end of a script, whatever the second holds. A script that
  // begins with it has nothing to play, so it is refused, as is address 0.
  entries[0] = {-1, 4};
  EXPECT_EQ(StartObjectiveSlotScript(GuestPtrTo(&Slot(index)), script), 0u);
  EXPECT_EQ(StartObjectiveSlotScript(GuestPtrTo(&Slot(index)), 0), 0u);
  EXPECT_EQ(Slot(index).script.get(), 0u);
  // Without the overlay task no effect starts: the same entry waits.
  entries[0] = {0, 4};
  entries[1] = {-1, 0};
  EXPECT_EQ(StartObjectiveSlotScript(GuestPtrTo(&Slot(index)), script), 0u);
  // Stored by hand because the refused start left the field at 0. The three passes then try entry
  // 0 again and again without moving on or dropping the script.
  Slot(index).script = script;
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(Slot(index).script.get(), script);
  EXPECT_EQ(IsObjectiveScriptEffectPlaying(GuestPtrTo(&Slot(index))), 0u);
  // A played entry whose effect has stopped moves on to the end.
  Slot(index).scriptEffectId = 4;
  Pass();
  EXPECT_EQ(Slot(index).script.get(), 0u);
  EXPECT_EQ(Slot(index).scriptEffectId.get(), -1);
}

TEST_F(ObjectiveSlotFixture, TheTaskExitReleasesEverySlotAndDestroysTheMarkers) {
  StartWithHandlers(kPlainKey);
  StartWithHandlers(kPlainKey + 1);
  Pass();
  ExitObjectiveSlotTask(ObjectiveSlotTaskArea());
  // Slots are handled one after the other, each with its init and update before the next. The exit
  // lines carry no "marker", so the markers were gone before the exit handlers ran.
  EXPECT_EQ(gCalls, (Calls{"init 0", "update 0", "init 1", "update 1", "exit 0", "exit 1"}));
  for (const ObjectiveSlot& slot : Work().slots) EXPECT_FALSE(slot.marker);
  EXPECT_EQ(Work().activeCount.get(), 2) << "the exit's releases are not counted";
}

}  // namespace
}  // namespace korvend::objectives::test
