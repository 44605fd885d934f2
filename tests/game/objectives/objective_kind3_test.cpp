// Objective kinds 3 and 5 over a live task 7's nodes: the entry test on the
// stage's progress block, the wait for a target, and the watch that decides
// once the target is gone.

#include "game/camera/effects/overlay_effect_calls.h"
#include "game/camera/effects/overlay_effect_task.h"
#include "game/nodes/node_lookup.h"
#include "game/nodes/node_states.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_kind3.h"
#include "game/objectives/objective_protocol.h"
#include "game/stage_events/stage_progress_block.h"
#include "game/ui/game_memory.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/game/objectives/objective_kind_fixture.h"
#include "tests/support/final_roster.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::objectives::test {
namespace {

// Runs kinds 3 and 5 through the same cases, with a Variant record supplying the key, status bits,
// time and scripts in which they differ. A test writes the stage's progress rows, starts a slot,
// then steps it with Pass() and reads phase, resultValue and flags back from the slot. Between
// passes it changes what the objective watches: the target node, the destroyed count, the elapsed
// time or the peer's status word. Loops over both variants call Restart() before a case, so that
// no case builds on the slot of the one before.
constexpr int32_t kTargetId = 77;

// The image constants are held by reference and read only when a test dereferences them, so they
// must outlive the record. other_bit is the sibling kind's status bit, used to show that a peer's
// word for the wrong kind is ignored.
struct Variant {
  const char* name;
  int32_t key;
  uint32_t status_bit;
  uint32_t other_bit;
  const ImageConstant<be_f32>& time;
  const ImageConstant<ObjectiveScript2>& found;
  const ImageConstant<ObjectiveScript2>& top_grade;
  const ImageConstant<ObjectiveScript2>& cleared;
  const ImageConstant<ObjectiveScript2>& failed;
};

// The static is built on the first call and stays in place, so the loops over {&Kind3(), &Kind5()}
// can hold its address.
const Variant& Kind3() {
  static const Variant v{"kind 3",           0x30000,          kKind3StatusBit,     kKind5StatusBit,   kKind3TopGradeTime,
                         kKind3TargetFoundScript, kKind3TopGradeScript, kKind3ClearedScript, kKind3FailedScript};
  return v;
}
const Variant& Kind5() {
  static const Variant v{"kind 5",           0x50000,          kKind5StatusBit,     kKind3StatusBit,   kKind5TopGradeTime,
                         kKind5TargetFoundScript, kKind5TopGradeScript, kKind5ClearedScript, kKind5FailedScript};
  return v;
}

class Kind3Test : public ObjectiveKindFixture {
 protected:
  // `cleared` of the entries before `level` carry the result mark, and the
  // entry at the level itself too.
  static void SetEntries(int8_t level, int cleared) {
    stage_events::StageProgressBlock& block = stage_events::gStageEventStatus->progress;
    // The cast stores a level of -1 as 0xFF, which is the negative-level case of the entry test.
    block.completed = static_cast<uint8_t>(level);
    // The rows are rewritten with flags 0 first, so marks from an earlier call cannot add to the
    // count.
    for (int i = 0; i < stage_events::kProgressRowCount; ++i) {
      block.rows[i] = {static_cast<uint8_t>(i + 1), 0};
    }
    for (int i = 0; i < cleared; ++i) block.rows[i].flags = stage_events::kProgressResult;
    // With level 3 and cleared 3, rows 0 to 3 carry four marks, yet the entry test has to count
    // three. The guard keeps level -1 from indexing in front of the array.
    if (level >= 0) block.rows[level].flags = stage_events::kProgressResult;
  }
  static void AddTarget() { nodes::test::PlaceLiveObjectiveNode(kTargetId, {}); }
  // The node stays in task 7 and can still be found by its id; it only stops counting as a target.
  // A failing ASSERT leaves this helper alone, and the calling test runs on.
  static void RemoveTarget() {
    nodes::Task7Node* node = nodes::FindTask7NodeById(kTargetId);
    ASSERT_NE(node, nullptr);
    GuestRecord<nodes::NodeDescriptor>(node->descriptor)->flags = 0u;  // no longer an objective node
  }
  static void SetPlayerCount(int16_t count) { nodes::FindNodeManagerWork()->player_destroyed_count = count; }
  // Starts the variant with four cleared entries and a target: after two
  // passes it watches the target (phase 20).
  int32_t StartWatch(const Variant& v) {
    // Level 4 with four marked rows before it is enough for the entry test, so the force flag is
    // not needed.
    SetEntries(4, 4);
    AddTarget();
    const int32_t index = StartObjectiveSlot(v.key, 1.0f);
    // The first pass ends in the waiting phase. The second finds the target already there and goes
    // on to phase 20 without stopping in 10.
    Pass();
    Pass();
    return index;
  }
};

TEST_F(Kind3Test, TheEntryTestCountsClearedEntriesBeforeTheLevel) {
  const struct {
    const char* name;
    int8_t level;
    int cleared;
    bool forced;
    int32_t phase;
  } cases[] = {
      {"four earlier entries run", 4, 4, false, kPhaseWaiting},
      {"three do not, the current level's not counted", 3, 3, false, kPhaseFinal},
      {"a negative level never", -1, 0, false, kPhaseFinal},
      {"the force flag on a first stage", 0, 0, true, kPhaseWaiting},
  };
  for (const Variant* v : {&Kind3(), &Kind5()}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(v->name) + ": " + c.name);
      Restart();
      SetEntries(c.level, c.cleared);
      // Written for each case, 0 included, and before the first pass, because that pass already
      // makes the entry test.
      Work().forceFlag = c.forced ? 1 : 0;
      const int32_t index = StartObjectiveSlot(v->key, 1.0f);
      Pass();  // the init's phase, then the update's step
      if (c.phase == kPhaseFinal) {
        // GetObjectiveSlot gives null once the slot is released, while Slot(index) still reaches
        // its record. That is how the flags and the result can be checked after the end.
        EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr()) << "a refused entry ends in its first pass";
        EXPECT_EQ(Slot(index).flags & kSlotMarkerAlt, 0u) << "set, then cleared by the exit";
      } else {
        EXPECT_EQ(Slot(index).phase.get(), c.phase);
        EXPECT_NE(Slot(index).flags & kSlotMarkerAlt, 0u);
      }
      EXPECT_EQ(Slot(index).resultValue.get(), 0);
    }
  }
}

TEST_F(Kind3Test, ItWaitsInPhaseTenUntilATargetExists) {
  SetEntries(4, 4);
  const int32_t index = StartObjectiveSlot(Kind3().key, 1.0f);
  for (int i = 0; i < 5; ++i) Pass();
  EXPECT_EQ(Slot(index).phase.get(), kPhaseStarted) << "no target ever: it stays in 10";
  EXPECT_EQ(Slot(index).resultValue.get(), 0);
  // Drops whatever effect is pending, so the one read after the next pass must come from the
  // target's appearance.
  TakeEffect();
  AddTarget();
  Pass();
  EXPECT_EQ(Slot(index).phase.get(), kPhaseRunning);
  EXPECT_EQ(TakeEffect(), EffectOf(Kind3().found));
  // Finding the target and marking it take separate passes: the first moves the slot from 10 to
  // 20, the second runs phase 20 and sets the mark.
  Pass();
  EXPECT_NE(nodes::FindTask7NodeById(kTargetId)->flags & nodes::kNodeMarked, 0u) << "the target is marked in 20";
}

TEST_F(Kind3Test, TheTargetGoneDecidesByCountAndTime) {
  // A tie still earns the top grade: elapsed equal to the variant's time gives kResultTopGrade,
  // time + 1 gives kResultCleared. With a count of 0 the time does not matter.
  const struct {
    const char* name;
    int16_t count;
    float elapsed_over;  // added to the variant's time
    int32_t value;
  } cases[] = {
      {"a count at the time itself", 1, 0.0f, kResultTopGrade},
      {"a count past the time", 1, 1.0f, kResultCleared},
      {"no count fails", 0, 0.0f, kResultFailed},
  };
  for (const Variant* v : {&Kind3(), &Kind5()}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(v->name) + ": " + c.name);
      Restart();
      // Read before the start, so that the failing case can show the score unchanged over the
      // whole run.
      const uint32_t before = Record(0).total_score;
      const int32_t index = StartWatch(*v);
      ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
      Pass();
      EXPECT_EQ(Slot(index).phase.get(), kPhaseRunning) << "nothing while the target stays";
      // Clears the effect of the target being found; otherwise the script check below could read
      // that one instead of the result's.
      TakeEffect();
      SetPlayerCount(c.count);
      Slot(index).elapsed = *v->time + c.elapsed_over;
      RemoveTarget();  // lost for one pass is enough
      Pass();
      EXPECT_EQ(Slot(index).phase.get(), kPhaseResultShown);
      EXPECT_EQ(Slot(index).resultValue.get(), c.value);
      // Indexed by the result value, so the order failed, cleared, top grade has to match the
      // values 1, 2 and 3. Entry 0 only fills the place of no result.
      const int32_t script[] = {0, EffectOf(v->failed), EffectOf(v->cleared), EffectOf(v->top_grade)};
      EXPECT_EQ(TakeEffect(), script[c.value]);
      if (c.value == kResultFailed) {
        EXPECT_EQ(Record(0).total_score.get(), before) << "no bonus";
      }
      // The bound of 600 passes keeps a slot that is never released from hanging the test.
      int passes = 0;
      while (GetObjectiveSlot(index) != ObjectiveSlotPtr() && passes++ < 600) Pass();
      EXPECT_EQ(Slot(index).flags & kSlotMarkerAlt, 0u) << "released, markerAlt cleared";
    }
  }
}

TEST_F(Kind3Test, EachVariantReadsOnlyItsOwnKindBitFromThePeer) {
  for (const Variant* v : {&Kind3(), &Kind5()}) {
    for (const bool own : {true, false}) {
      SCOPED_TRACE(std::string(v->name) + (own ? ": own bit" : ": other bit"));
      Restart();
      OpenPeerRoster();
      const int32_t index = StartWatch(*v);
      ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
      // The two words differ only in the kind bit. With the own bit the peer's report clears the
      // objective; with the sibling's bit the result stays kResultNone, although the target is
      // gone in both cases.
      Work().externalStatus = kStatusUnderWay | (own ? v->status_bit : v->other_bit) | 0x4u;
      RemoveTarget();  // the own test counts for nothing while the peer decides
      Pass();
      EXPECT_EQ(Slot(index).resultValue.get(), own ? kResultCleared : kResultNone);
    }
  }
}

TEST_F(Kind3Test, ARefusedBlockEndsTheObjectiveInItsFirstPass) {
  for (const Variant* v : {&Kind3(), &Kind5()}) {
    SCOPED_TRACE(v->name);
    Restart();
    // Entries and target are both in order, so the refused memory is the one thing left that can
    // end the objective.
    SetEntries(4, 4);
    AddTarget();
    const int32_t index = StartObjectiveSlot(v->key, 0.0f);
    PassWithoutMemory();
    EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr());
    EXPECT_EQ(Slot(index).resultValue.get(), 0);
    // The target is there to be marked, so its clear flag shows that the slot did not reach the
    // work of phase 20.
    EXPECT_EQ(nodes::FindTask7NodeById(kTargetId)->flags & nodes::kNodeMarked, 0u);
  }
}

}  // namespace
}  // namespace korvend::objectives::test
