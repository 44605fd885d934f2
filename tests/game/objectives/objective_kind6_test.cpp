// Objective kind 6 stepped frame by frame over a live task 7's flagged
// count and the peer's count, graded at the stage event B.

#include "game/audio/sound_calls.h"
#include "game/camera/effects/overlay_effect_calls.h"
#include "game/camera/effects/overlay_effect_task.h"
#include "game/flow/game_state.h"
#include "game/nodes/node_lookup.h"
#include "game/nodes/node_manager_work.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_kind6.h"
#include "game/objectives/objective_kind8.h"
#include "game/objectives/objective_protocol.h"
#include "game/stage_events/stage_event_status.h"
#include "game/ui/game_memory.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/game/objectives/objective_kind_fixture.h"
#include "tests/support/final_roster.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::objectives::test {
namespace {

// Steps kind 6 while the tests change three inputs between passes: the flagged destroyed count,
// the peer's count in externalStatus and the stage event B flag. Rises of either count are added
// to a running total in the handler data, which sets off the cue scripts and is graded once event
// B is seen in the running phase. An input set before Pass() takes effect in that pass, so the
// order of setting and stepping matters throughout. A start value of 1 lets the slot run, while 9
// holds it in the waiting phase.
constexpr int32_t kKind6Key = 0x60000;

class Kind6Test : public ObjectiveKindFixture {
 protected:
  // One pass; the overlay effect its scripts started (-1 for none), ended
  // at once.
  static int32_t PassTakingEffect() {
    // The effect is read before it is cancelled, and cancelled so that the next pass reports only
    // a script it started itself.
    Pass();
    const int32_t id = camera::GetOverlayEffectId();
    camera::CancelOverlayEffect();
    return id;
  }
  static void SetCount(int16_t v) { nodes::FindNodeManagerWork()->flagged_destroyed_count = v; }
  static void SetEventB(bool on) {
    stage_events::StageEventStatus& s = *stage_events::gStageEventStatus;
    // Only the one flag is changed; the other status flags keep their values.
    s.flags = on ? s.flags | stage_events::StageEventFlag::Fading : s.flags & ~stage_events::StageEventFlag::Fading;
  }
  static int32_t StartRunning() {
    const int32_t index = StartObjectiveSlot(kKind6Key, 1.0f);
    Pass();
    Pass();
    // Ends an effect left from the start, which the first PassTakingEffect() would otherwise
    // return as its own.
    camera::CancelOverlayEffect();
    return index;
  }
  static Kind6ObjectiveData& Data(int32_t index) { return *GuestRecord<Kind6ObjectiveData>(Slot(index).handlerData); }
  static int Rises() {
    int n = 0;
    for (uint32_t played : korvend::test::PlayedCues()) n += played == static_cast<uint32_t>(kCueCountRise) ? 1 : 0;
    return n;
  }
};

TEST_F(Kind6Test, AJumpFromTwoToEightPlaysOnlyTheHighCueAndOneSound) {
  const int32_t index = StartRunning();
  ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning) << "1 goes straight to 20";
  SetCount(2);
  // The log is emptied before the pass that sees the 2, so that rise is included in the two sounds
  // counted below.
  korvend::test::ResetCueRequests();
  EXPECT_EQ(PassTakingEffect(), -1) << "2 is below the low cue";
  SetCount(8);
  EXPECT_EQ(PassTakingEffect(), EffectOf(kKind6HighScript));
  // 0 to 2 and 2 to 8 are two rising passes and so two sounds; the size of the jump, here 6, does
  // not add more.
  EXPECT_EQ(Rises(), 2) << "one sound per rising pass";
  SetCount(9);
  EXPECT_EQ(PassTakingEffect(), -1) << "the low cue never follows";
  // Once the high script has played, the low one is passed over for good, and its flag stays 0 to
  // show it was skipped and not played.
  EXPECT_EQ(Data(index).lowCuePlayed, 0u);
}

TEST_F(Kind6Test, TheLowCuePlaysOnceBetweenThreeAndSeven) {
  StartRunning();
  SetCount(3);
  EXPECT_EQ(PassTakingEffect(), EffectOf(kKind6LowScript));
  // 7 is still in the low range, but that script has had its one turn. The high script at 8 is not
  // held back by it.
  SetCount(7);
  EXPECT_EQ(PassTakingEffect(), -1);
  SetCount(8);
  EXPECT_EQ(PassTakingEffect(), EffectOf(kKind6HighScript));
}

TEST_F(Kind6Test, TheStageEventBGradesTheTotal) {
  // Without flag 23 a total of 9 fails, 10 to 12 clears and 13 is the top grade. With the flag the
  // requirement rises from 10 to 12, so 11 fails and 12 just clears.
  const struct {
    bool flag23;
    int16_t total;
    int32_t value;
  } cases[] = {
      {false, 9, kResultFailed}, {false, 10, kResultCleared}, {false, 12, kResultCleared},
      {false, 13, kResultTopGrade}, {true, 11, kResultFailed}, {true, 12, kResultCleared},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "required " << (c.flag23 ? 12 : 10) << ", total " << c.total);
    Restart();
    SetGameFlag23(c.flag23);
    const int32_t index = StartRunning();
    SetCount(c.total);
    Pass();
    // The total is already final here, but without event B it decides nothing.
    EXPECT_EQ(Slot(index).resultValue.get(), 0);
    SetEventB(true);
    Pass();
    EXPECT_EQ(Slot(index).phase.get(), kPhaseResultShown);
    EXPECT_EQ(Slot(index).resultValue.get(), c.value);
    // The event is taken back so that the next case does not start with it set and get graded too
    // early.
    SetEventB(false);
  }
}

TEST_F(Kind6Test, ItCountsFromTheFirstPassButGradesOnlyAfterTheStart) {
  OpenPeerRoster();
  // Set before the slot exists: the objective compares with 0 at first, not with the counter it
  // finds, so these 5 are counted in full.
  SetCount(5);
  SetEventB(true);
  const int32_t index = StartObjectiveSlot(kKind6Key, 9.0f);  // above the scalar: it waits
  Pass();
  Pass();
  EXPECT_EQ(Data(index).total.get(), 5) << "a counter at 5 adds 5 in the first pass";
  EXPECT_EQ(Slot(index).phase.get(), kPhaseWaiting);
  EXPECT_EQ(Slot(index).resultValue.get(), 0) << "event B before the start decides nothing";
  // The peer's count sits in the word from bit 24 up. Its first reading of 3 takes the total from
  // 5 to 8, and the following 5 adds the difference of 2 for 10.
  Work().externalStatus = kKind6StatusBit | (3u << 24);
  Pass();
  Work().externalStatus = kKind6StatusBit | (5u << 24);
  Pass();
  EXPECT_EQ(Data(index).total.get(), 10) << "the peer's 3 -> 5 adds 2 on its 3";
  EXPECT_EQ(Slot(index).count.get(), 5) << "the slot's count leaves the peer's part out";
  Work().externalStatus = 5u << 24;  // without the kind bit the peer count is 0
  Pass();
  // A peer count falling from 5 to 0 takes nothing off the total; only the remembered last count
  // follows it down.
  EXPECT_EQ(Data(index).total.get(), 10);
  EXPECT_EQ(Data(index).lastPeerCount.get(), 0);
}

// Twelve target nodes, one of node kind 8, a fourteenth target past the
// scan's 13 and a node that is no target: only the running objective marks,
// and only the first 13 targets that are not of kind 8.
TEST_F(Kind6Test, WhileItRunsTheFirstThirteenTargetsAreMarkedButNodesOfKindEight) {
  for (int32_t id = 1; id <= 12; ++id) nodes::test::PlaceLiveObjectiveNode(id);
  nodes::test::PlaceLiveObjectiveNode(13).kind = kKind6UnmarkedWord;
  nodes::test::PlaceLiveObjectiveNode(14);
  nodes::test::PlaceLiveNode(20);
  // The lookup result is used without a null test, so the lambda may be asked only about ids
  // placed above.
  const auto marked = [](int32_t id) { return (nodes::FindTask7NodeById(id)->flags & nodes::kNodeMarked) != 0u; };
  const int32_t index = StartObjectiveSlot(kKind6Key, 9.0f);  // above the scalar: it waits
  Pass();
  Pass();
  ASSERT_EQ(Slot(index).phase.get(), kPhaseWaiting);
  for (int32_t id : {1, 12, 14, 20}) EXPECT_FALSE(marked(id)) << id << ": nothing marked before the start";
  // Lowering the start value from 9 to 1 lets the waiting slot start in the next pass, which also
  // does the marking.
  Slot(index).startValue = 1.0f;
  Pass();
  ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
  // The unmarked node of kind 8 still takes one of the 13 places, which is why node 14 falls
  // outside the scan.
  EXPECT_EQ(Data(index).nodeCount.get(), 13);
  for (int32_t id = 1; id <= 12; ++id) EXPECT_TRUE(marked(id)) << id;
  EXPECT_FALSE(marked(13)) << "node kind 8 stays unmarked";
  EXPECT_FALSE(marked(14)) << "past the scan";
  EXPECT_FALSE(marked(20)) << "not a target";
}

TEST_F(Kind6Test, ARefusedBlockEndsTheObjectiveInItsFirstPass) {
  const int32_t index = StartObjectiveSlot(kKind6Key, 0.0f);
  PassWithoutMemory();
  EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr());
  EXPECT_EQ(Slot(index).resultValue.get(), 0);
}

}  // namespace
}  // namespace korvend::objectives::test
