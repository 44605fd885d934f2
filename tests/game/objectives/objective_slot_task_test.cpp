// Task 8's results and accessors.

#include "game/scene/scene_object.h"
#include "tests/game/objectives/objective_slot_fixture.h"

#include <gtest/gtest.h>

namespace korvend::objectives::test {
namespace {

// Covers what a result pays and marks, what the accessors answer with and without the task, and
// the status word that the pass rebuilds from the slots in use. Many tests write slot fields
// directly and call an accessor with no pass between, so they check the accessor's own rule. The
// status word and the marker need a pass before they can be read. Stage entries are read from the
// shared progress block, which the fixture resets before each test.
uint8_t EntryFlags(int level) { return stage_events::gStageEventStatus->progress.rows[static_cast<size_t>(level)].flags; }

// One row holds the arguments of a result call and what must come of it. The payment is compared
// as a rise of the total score, and the marks only within bits 0x60.
struct ResultCase {
  bool taken;
  int32_t state;
  int32_t value;
  uint32_t paid;
  int32_t stored_value;
  uint8_t marks;  // of progress entry 0
};

TEST_F(ObjectiveSlotFixture, ResultsPayAndMarkByStateAndValue) {
  const ResultCase cases[] = {
      {false, 1, 3, 0, 0, 0x00},      // a free slot takes nothing
      {true, 1, 3, 50000, 3, 0x60},   // top grade
      {true, 1, 2, 30000, 2, 0x20},   // cleared
      {true, 1, 7, 30000, 7, 0x20},   // any other value is a plain clear
      {true, 0, 1, 0, 1, 0x00},       // failed
      {true, -1, 5, 0, 0, 0x00},      // reset stores value 0
  };
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " value " << c.value << " taken " << c.taken);
    // Score, progress block and task are all made anew, since marks or a stored result from one
    // row would otherwise show up in the next.
    RestartScoreBoard();
    stage_events::ResetStageEventStatus();
    ASSERT_EQ(CreateObjectiveSlotTask(0), 1u);
    // Slot 3 is a valid index that was not started, so the call is turned down for the slot being
    // free and not for a bad index.
    const int32_t index = c.taken ? StartObjectiveSlot(kPlainKey, 0.0f) : 3;
    const uint32_t before = Record(0).total_score;
    SetObjectiveSlotResult(index, c.state, c.value);
    EXPECT_EQ(Record(0).total_score.get() - before, c.paid);
    EXPECT_EQ(EntryFlags(0) & 0x60, c.marks);
    if (c.taken) {
      EXPECT_EQ(Slot(index).resultState.get(), c.state);
      EXPECT_EQ(Slot(index).resultValue.get(), c.stored_value);
    } else {
      EXPECT_EQ(Slot(index).resultState.get(), -1);
      EXPECT_EQ(Slot(index).resultValue.get(), 0);
    }
  }
}

TEST_F(ObjectiveSlotFixture, AccessorsAnswerNothingWithoutTheTask) {
  // Takes task 8 away and sets up an empty task manager, so each accessor searches and finds no
  // task. A start then gives -1, as it does when no slot is free.
  tasks::DestroyAllTasks();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  EXPECT_EQ(StartObjectiveSlot(kPlainKey, 1.0f), -1);
  EXPECT_FALSE(GetObjectiveSlot(0));
  EXPECT_EQ(AnyObjectiveSlotActive(), 0u);
  EXPECT_EQ(AnyObjectiveSlotRunning(), 0u);
  EXPECT_EQ(FindObjectiveSlotByKey(kPlainKey), -1);
  EXPECT_EQ(GetObjectiveForceFlag(), 0u);
  EXPECT_EQ(GetObjectiveExternalStatus(ObjectiveSlotTaskArea()), 0u);
}

TEST_F(ObjectiveSlotFixture, ASlotIsActiveFromPhaseTenWhileInUse) {
  const int32_t index = StartObjectiveSlot(kPlainKey, 0.0f);
  Slot(index).phase = 9;
  EXPECT_EQ(AnyObjectiveSlotActive(), 0u);
  Slot(index).phase = 10;
  EXPECT_EQ(AnyObjectiveSlotActive(), 1u);
  ReleaseObjectiveSlot(GuestPtrTo(&Slot(index)));
  // Phase 50 would count as active in a slot in use. Written after the release, it shows that the
  // in-use flag is tested as well as the phase.
  Slot(index).phase = 50;
  EXPECT_EQ(AnyObjectiveSlotActive(), 0u) << "a free slot never counts";
  EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr()) << "nor is it handed out";
}

TEST_F(ObjectiveSlotFixture, TheStatusWordDescribesTheLastInUseSlot) {
  gInitPhase = 0;  // kind 4's keys with the test handlers, their inits run first
  // The first start takes the lower index, so the slot called high is the last one in use and the
  // one that the status word must describe.
  const int32_t low = StartWithHandlers(0x40001);
  const int32_t high = StartWithHandlers(0x40000);
  ASSERT_LT(low, high);
  Pass();
  Slot(low).resultValue = 3;
  Slot(high).phase = 10;
  Slot(high).resultValue = 1;
  // Wider than the eight bits left from bit 24 up, so 0x1FF appears in the status as 0xFF.
  Slot(high).count = 0x1FF;
  Slot(high).elapsedWhole = 42;
  Pass();
  EXPECT_EQ(Work().status.get(), 0xFF000000u | 0x800u | 0x8u | 0x2u | 0x1u);
  EXPECT_EQ(Work().statusElapsed.get(), 42);
  ReleaseObjectiveSlot(GuestPtrTo(&Slot(high)));
  // With the high slot free, the word is rebuilt from the low one: the count and the 0x800 bit
  // vanish, and 0x10 appears with its result of 3.
  Pass();
  EXPECT_EQ(Work().status.get(), 0x10u | 0x1u) << "key 0x40001 sets no kind bit";
  ReleaseObjectiveSlot(GuestPtrTo(&Slot(low)));
  Pass();
  EXPECT_EQ(Work().status.get(), 0x11u) << "no slot in use keeps the last rebuild";
  StartObjectiveSlot(kPlainKey, 0.0f);
  EXPECT_EQ(Work().status.get(), 0u) << "a start clears it";
}

TEST_F(ObjectiveSlotFixture, StageEntryFlagLooksUpToTheLevelByte) {
  stage_events::StageProgressBlock& block = stage_events::gStageEventStatus->progress;
  block.rows[0] = {5, 0x80};
  block.rows[1] = {6, 0x80};
  // The level byte is the last entry searched: 0 covers entry 0 alone, and 1 covers entries 0 and
  // 1, which is when stage 6 is found.
  block.completed = 0;
  EXPECT_EQ(IsStageEntryFlagged(5), 1u);
  EXPECT_EQ(IsStageEntryFlagged(6), 0u) << "entry 1 is past the level byte";
  block.completed = 1;
  EXPECT_EQ(IsStageEntryFlagged(6), 1u);
  // The byte is read as signed, so 0xFF is -1 and the search covers no entry, even though entry 0
  // still holds stage 5.
  block.completed = 0xFF;
  EXPECT_EQ(IsStageEntryFlagged(5), 0u) << "level byte -1";
  block.completed = 0;
  block.rows[0] = {0, 0x80};
  flow::SetStageNumber(0);
  EXPECT_EQ(IsStageEntryFlagged(-1), 1u) << "-1 is the current stage";
}

TEST_F(ObjectiveSlotFixture, TheDrawUnderMaskThreeLeavesTheMarkersAlone) {
  const int32_t index = StartObjectiveSlot(kPlainKey, 0.0f);
  Slot(index).phase = 10;
  Pass();
  ASSERT_TRUE(Slot(index).marker);
  // A value the normal draw does not leave behind: 0.25 still there means the draw skipped the
  // marker, and 1 means that it reached it.
  scene::SetSceneObjectAlpha(GuestPtrTo(&Slot(index).marker), 0.25f);
  flow::gGameState->mask_word = 3u;
  DrawObjectiveSlotTask(ObjectiveSlotTaskArea());
  EXPECT_FLOAT_EQ(Slot(index).marker->alpha.get(), 0.25f);
  flow::gGameState->mask_word = 0u;
  DrawObjectiveSlotTask(ObjectiveSlotTaskArea());
  EXPECT_FLOAT_EQ(Slot(index).marker->alpha.get(), 1.0f) << "the shared factor for the next draw";
}

}  // namespace
}  // namespace korvend::objectives::test
