// The tracked-target record and its shared routines over a live task 7's
// nodes, and objective kind 1 stepped frame by frame.

#include "game/flow/game_state.h"
#include "game/nodes/node_manager_work.h"
#include "game/nodes/node_queries.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_kind1.h"
#include "game/objectives/objective_protocol.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/objectives/track_targets.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/game/objectives/objective_kind_fixture.h"

#include <gtest/gtest.h>

namespace korvend::objectives::test {
namespace {

// Steps objective kind 1 through its phases one pass at a time, and calls the tracked-target
// routines directly on the record that kind 1 keeps behind its slot's handlerData. The tests play
// the rest of the game: they place the target node, set the stage number, close the stage or raise
// the destroyed count, then run passes and read the slot's phase, result and effect. StartKind1
// runs the first pass, which creates the record; reaching the running phase takes another. Nodes,
// stage state and counts are shared through globals, so tests that loop over cases call Restart
// before each one.
constexpr int32_t kTargetId = 300;

class TrackTest : public ObjectiveKindFixture {
 protected:
  // A frame timer at its nominal rate and a running game clock, so the
  // sink, the fade and wave 1's clock move every pass.
  void SetUp() override {
    ObjectiveKindFixture::SetUp();
    tasks::InitFrameTimer();
    tasks::InitGameClock(0);
  }
  // An objective node of node kind 8 at `position`, strength 10.
  static nodes::Task7Node& PlaceTarget(int32_t id = kTargetId, const nodes::test::Vec3& position = {0, 0, 100}) {
    nodes::Task7Node& node = nodes::test::PlaceLiveObjectiveNode(id, position);
    node.kind = kKind1TargetKind;
    node.strength = 10;
    return node;
  }
  // Needs the slot's first pass to have run, because handlerData is filled there. The reference
  // points at the record itself, so a test can hold it and see what later passes write.
  static ObjectiveTrackData& Data(int32_t index) {
    return *GuestRecord<ObjectiveTrackData>(Slot(index).handlerData);
  }
  // The pass after the start lets kind 1 create its record, so Data(index) can be used on return.
  // The slot is not yet asserted to be running at this point; tests that need that run one more
  // pass first.
  static int32_t StartKind1() {
    const int32_t index = StartObjectiveSlot(kKind1Key, 0.0f);
    Pass();
    return index;
  }
  // A transition step of 1 is what ends the current wave on the next pass. It stays set until a
  // test puts it back to 0.
  static void CloseStage() { stage_events::gStageEventStatus->transition_step = 1; }
  // Runs passes until the slot is released (at most `limit`).
  static void RunOut(int32_t index, int limit = 600) {
    // Stops as soon as the slot lookup answers null. The limit only keeps a slot that never ends
    // from hanging the run, so the caller still has to check the release itself.
    for (int passes = 0; GetObjectiveSlot(index) != ObjectiveSlotPtr() && passes < limit; ++passes) {
      TakeEffect();
      Pass();
    }
  }
};

// No node is placed, so the first pass finds nothing to track and what is read here is the bare
// setup: two waves over one target, with the fade at full.
TEST_F(TrackTest, AFreshRecordHasNoTargetsAndOnlyTheInitialFlag) {
  const int32_t index = StartKind1();
  ASSERT_NE(Slot(index).handlerData, 0u);
  const ObjectiveTrackData& d = Data(index);
  EXPECT_EQ(d.trackFlags.get(), kTrackInitial);
  // The count starts at -1, a value that no real count of targets can equal.
  EXPECT_EQ(d.trackedCount.get(), -1);
  EXPECT_EQ(d.waveCount.get(), 2);
  EXPECT_EQ(d.targetCount.get(), 1);
  EXPECT_EQ(d.fade.get(), 1.0f);
  for (const TrackTarget& t : d.targets) EXPECT_EQ(t.nodeId.get(), kNoTrackNode);
  EXPECT_NE(Slot(index).flags & kSlotMarkerAlt, 0u);
}

// The pass without memory cannot create the record, so the kind ends there and the next pass
// releases the slot. The lookup then answers null, while Slot(index) still reaches the slot's
// storage by index, which is how the result can be read after the release.
TEST_F(TrackTest, WithoutMemoryKindOneEndsInItsFirstPassWithNoResult) {
  const int32_t index = StartObjectiveSlot(kKind1Key, 0.0f);
  PassWithoutMemory();
  Pass();
  EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr()) << "released";
  EXPECT_EQ(Slot(index).resultValue.get(), kResultNone);
}

// Follows a target whose record says 6 while its node is back at 10. With 2 saved points pending,
// a refresh changes neither side. With 0 pending it writes 6 into the node and drops
// kTrackCarryDamage, so the carry happens once; after that the node's strength is read into the
// record as usual.
TEST_F(TrackTest, SavedPointsHoldTheCarriedDamageUntilNoneArePending) {
  PlaceTarget();
  const int32_t index = StartKind1();
  ObjectiveTrackData& d = Data(index);
  d.targets[0].nodeId = kTargetId;
  d.targets[0].initialStrength = 10;
  d.targets[0].strength = 6;  // the first wave left it at 6
  d.trackFlags = d.trackFlags | kTrackCarryDamage;
  d.savedPointCount = 2;
  // The node is made whole again so that the record and the node disagree. Without this the test
  // could not tell a held carry from one already done.
  nodes::FindTask7NodeById(kTargetId)->strength = 10;
  RefreshTrackTargets(d, 1);
  EXPECT_EQ(d.targets[0].strength.get(), 6) << "no strength read while points are pending";
  EXPECT_NE(d.trackFlags & kTrackCarryDamage, 0u);
  EXPECT_EQ(nodes::FindTask7NodeById(kTargetId)->strength.get(), 10);
  d.savedPointCount = 0;
  RefreshTrackTargets(d, 1);
  EXPECT_EQ(nodes::FindTask7NodeById(kTargetId)->strength.get(), 6) << "the damage carried once";
  EXPECT_EQ(d.trackFlags & kTrackCarryDamage, 0u);
  // With the carry flag gone, a further refresh must leave the node at 6 and the record in step
  // with it.
  RefreshTrackTargets(d, 1);
  EXPECT_EQ(nodes::FindTask7NodeById(kTargetId)->strength.get(), 6);
  EXPECT_EQ(d.targets[0].strength.get(), 6) << "read back";
  // The height is relative to the player: the node's z, 100 from PlaceTarget, less the player's z.
  EXPECT_FLOAT_EQ(d.targets[0].height.get(), 100.0f - d.playerPosition[2]);
  // Id 301 is on no placed node, so the lookup fails. The refresh then empties the entry's id as
  // well as setting the lost flag, and the entry no longer names a node that is gone.
  d.targets[0].nodeId = kTargetId + 1;  // a node task 7 does not hold
  RefreshTrackTargets(d, 1);
  EXPECT_EQ(d.targets[0].nodeId.get(), kNoTrackNode);
  EXPECT_NE(d.targets[0].targetFlags & kTargetLost, 0u) << "a vanished node is lost";
}

TEST_F(TrackTest, TheRoutinesLeaveLostTargetsAndEmptyScansAlone) {
  const int32_t index = StartKind1();
  ObjectiveTrackData& d = Data(index);
  // The routine writes its two outputs through guest pointers, so they need guest memory: eight
  // bytes, with pending at offset 0 and of_kind at offset 4. Both start at 7 to show that an empty
  // scan stores zeros and does not just leave them alone.
  GuestStackScratch counts(2 * sizeof(be_i32));
  const GuestPtr<be_i32> pending(counts.address());
  const GuestPtr<be_i32> of_kind(counts.address() + 4);
  *pending = 7;
  *of_kind = 7;
  EXPECT_EQ(CountTrackCandidates(pending, of_kind, kKind1TargetKind), 0) << "no node listed";
  EXPECT_EQ(pending->get(), 0);
  EXPECT_EQ(of_kind->get(), 0);
  // An arbitrary offset on an entry without a node. If the update moved lost targets too, this 5
  // would change.
  d.targets[0].offset[2] = 5.0f;
  UpdateTrackTargets(GuestPtrTo(&Slot(index)).address(), *kKind1Placement);
  EXPECT_EQ(d.targets[0].offset[2].get(), 5.0f) << "every target lost: nothing moves";
  EXPECT_EQ(CountTrackTargetsInView(d), 0);
}

// The flag has two thresholds: reaching the near limit sets it, and dropping below the far limit
// clears it. The target is placed exactly on the near limit, which shows that the limit itself
// already counts as passed.
TEST_F(TrackTest, ATargetAtTheNearLimitPassesItWithNoLift) {
  PlaceTarget(kTargetId, {0, 0, *kTrackNearLimit});
  const int32_t index = StartKind1();
  ObjectiveTrackData& d = Data(index);
  d.targets[0].nodeId = kTargetId;
  RefreshTrackTargets(d, 1);
  UpdateTrackTargets(GuestPtrTo(&Slot(index)).address(), *kKind1Placement);
  EXPECT_NE(d.trackFlags & kTrackNearLimitPassed, 0u);
  EXPECT_EQ(d.targets[0].offset[2].get(), 0.0f) << "no lift and no motion";
  nodes::FindTask7NodeById(kTargetId)->position[2] = *kTrackFarLimit - 1.0f;
  // The moved node reaches the record through the refresh, so it has to run before the update that
  // judges the limits.
  RefreshTrackTargets(d, 1);
  UpdateTrackTargets(GuestPtrTo(&Slot(index)).address(), *kKind1Placement);
  EXPECT_EQ(d.trackFlags & kTrackNearLimitPassed, 0u) << "cleared below the far limit";
}

// Lowering the fade needs task 11, which this fixture does not run, but the test for zero does
// not. A fade of 0 therefore still answers 1 and clears kTrackFading. The wave tests below depend
// on this when they write 0 into the fade to let a wave end.
TEST_F(TrackTest, TheFadeWaitsForTaskElevenButAZeroFadeStillEnds) {
  const int32_t index = StartKind1();
  ObjectiveTrackData& d = Data(index);
  d.trackFlags = d.trackFlags | kTrackFading;
  EXPECT_EQ(FadeTrackTargets(d), 0);
  EXPECT_EQ(d.fade.get(), 1.0f) << "no task 11: not lowered";
  d.fade = 0.0f;
  EXPECT_EQ(FadeTrackTargets(d), 1);
  EXPECT_EQ(d.trackFlags & kTrackFading, 0u);
}

// A start on kKind1LastStage skips wave 0. No earlier wave means no damage or saved points to
// carry over, and the start script, which belongs to wave 0, is not played.
TEST_F(TrackTest, KindOneStartedOnStageEightRunsOnlyWaveOneAtItsHeight) {
  flow::SetStageNumber(kKind1LastStage);
  PlaceTarget();
  const int32_t index = StartKind1();
  Pass();
  ObjectiveTrackData& d = Data(index);
  ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
  EXPECT_EQ(d.wave.get(), 1);
  EXPECT_EQ(d.targets[0].nodeId.get(), kTargetId);
  EXPECT_EQ(d.trackFlags & (kTrackCarryDamage | kTrackRestorePoints), 0u) << "no carried damage";
  EXPECT_EQ(TakeEffect(), -1) << "no wave-0 start script";
  const float placed = d.targets[0].offset[2];
  const bool seeks = flow::GetStageTableFlag(d.stageAtStart) != 0u;  // the node seeks its path instead
  // The wave-1 height is multiplied by the placement's scale and then raised by its base. The
  // comparison is exact, without a float tolerance, so a change to the placement's arithmetic has
  // to be mirrored here. Where the stage's table flag is set the offset follows the path instead,
  // and either outcome is accepted.
  EXPECT_TRUE(placed == *kKind1Wave1Height * (*kKind1Placement).heightScale + (*kKind1Placement).heightBase || seeks)
      << "placed at the wave-1 height";
  const float before = d.elapsedTime;
  Pass();
  EXPECT_GT(d.elapsedTime.get(), before) << "wave 1's clock runs";
}

// Both endings start from a running wave 0 on the first stage. Each case changes one input, the
// destroyed count or the finish request, and the grade then decides which ending script plays.
TEST_F(TrackTest, KindOneGradesItsEndings) {
  const struct {
    const char* name;
    bool goal;
    bool finish_request;
    int32_t value;
  } cases[] = {
      {"the goal count in wave 0, wave 1's time unrun", true, false, kResultTopGrade},
      {"a finish request unachieved", false, true, kResultFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    flow::SetStageNumber(kKind1FirstStage);
    PlaceTarget();
    const int32_t index = StartKind1();
    Pass();
    ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
    EXPECT_EQ(TakeEffect(), EffectOf(kKind1StartScript));
    // The record's target count is 1, so a single destroyed node meets the goal.
    if (c.goal) nodes::FindNodeManagerWork()->player_destroyed_count = 1;
    if (c.finish_request) Slot(index).flags = Slot(index).flags | kSlotFinishRequest;
    Pass();
    Pass();
    EXPECT_EQ(Slot(index).resultValue.get(), c.value);
    EXPECT_EQ(TakeEffect(), EffectOf(c.value == kResultFailed ? kKind1FailureScript : kKind1SuccessScript));
    RunOut(index);
    EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr());
    // The count belongs to the node manager and not to the slot, so releasing the slot does not
    // reset it. Left at 1, it could meet a later case's goal at once.
    nodes::FindNodeManagerWork()->player_destroyed_count = 0;
  }
}

// Losing sight of the target does not fail the objective on the spot. The wave first goes through
// its sink and fade, then the lost flag and the status bit appear, and the failed result with its
// own script follows in the next passes.
TEST_F(TrackTest, ATargetOutOfViewAtTheWavesEndFailsWithTheLostTargetScript) {
  flow::SetStageNumber(kKind1FirstStage);
  nodes::Task7Node& node = PlaceTarget();
  const int32_t index = StartKind1();
  Pass();
  ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
  TakeEffect();
  // Set before the stage closes, because the view is judged at the wave's end.
  node.rotation[2] = *kTrackDepthLimit + 1.0f;  // beyond the view's depth
  CloseStage();
  Pass();
  ObjectiveTrackData& d = Data(index);
  EXPECT_EQ(Slot(index).phase.get(), kPhaseWaveEnding);
  // The wave number moves on as soon as wave 0 ends, while the phase is still kPhaseWaveEnding.
  EXPECT_EQ(d.wave.get(), 1);
  d.fade = 0.0f;  // no task 11 lowers it here
  // The phase is left once the target has sunk and the fade is at zero. The sink takes a number of
  // passes, and the bound of 200 keeps a stuck phase from looping forever.
  for (int i = 0; i < 200 && Slot(index).phase == kPhaseWaveEnding; ++i) Pass();
  EXPECT_NE(Slot(index).phase.get(), kPhaseWaveEnding) << "sunk and faded";
  EXPECT_EQ(d.sinkOffset.get(), 0.0f) << "the sink taken back for the next wave";
  EXPECT_NE(d.trackFlags & kTrackTargetLost, 0u);
  EXPECT_EQ(GetObjectiveKindStatusBits(GuestPtrTo(&Slot(index))), kStatusTargetLost) << "reported as 0x20";
  Pass();
  Pass();
  EXPECT_EQ(Slot(index).resultValue.get(), kResultFailed);
  EXPECT_EQ(TakeEffect(), EffectOf(kKind1LostScript));
}

// The stage is kKind1SecondStage in all three cases, so the first case shows that a finished entry
// for the other stage also stops the kind. An entry for stage 5 does not concern it, and it runs.
TEST_F(TrackTest, AFinishedStageEntrySixOrSevenLeavesKindOneUnrun) {
  const struct {
    int32_t flagged;
    int32_t phase;
  } cases[] = {{kKind1FirstStage, kPhaseFinal}, {kKind1SecondStage, kPhaseFinal}, {5, kPhaseRunning}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flagged);
    Restart();
    stage_events::StageProgressBlock& block = stage_events::gStageEventStatus->progress;
    // The row's first byte is the stage it speaks for and 0x80 marks that stage finished. The
    // completed field is 0 in every case, so the row alone makes the difference.
    block.rows[0] = {static_cast<uint8_t>(c.flagged), 0x80};
    block.completed = 0;
    flow::SetStageNumber(kKind1SecondStage);
    PlaceTarget();
    const int32_t index = StartKind1();
    Data(index).wave = 1;  // whatever it held: the start on stage 7 sets wave 0
    Pass();
    EXPECT_EQ(Slot(index).phase.get(), c.phase);
    EXPECT_EQ(TakeEffect(), c.phase == kPhaseRunning ? EffectOf(kKind1StartScript) : -1);
    if (c.phase == kPhaseRunning) {
      EXPECT_EQ(Data(index).wave.get(), 0) << "stage 7 runs wave 0";
    }
  }
}

// The destroyed count is 1 in every case, which would earn the top grade without a peer. The
// failed case therefore shows that the peer's status overrules the own goal, and the last case
// that the slot keeps running until a result bit arrives.
TEST_F(TrackTest, ThePeersStatusDecidesKindOnesResultWhileItsModeIsZero) {
  const struct {
    const char* name;
    uint32_t bits;
    int32_t value;
  } cases[] = {
      {"top grade", kStatusTopGrade, kResultTopGrade},
      {"cleared", kStatusCleared, kResultCleared},
      {"failed", kStatusFailed, kResultFailed},
      {"no result bit: the own goal counts for nothing", 0u, kResultNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    OpenPeerRoster(0);
    flow::SetStageNumber(kKind1FirstStage);
    PlaceTarget();
    const int32_t index = StartKind1();
    Pass();
    ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
    TakeEffect();
    // The kind's status bit is set in every case, so the last one lacks only the result bits.
    Work().externalStatus = kKind1StatusBit | c.bits;
    nodes::FindNodeManagerWork()->player_destroyed_count = 1;
    Pass();
    EXPECT_EQ(Slot(index).resultValue.get(), c.value);
    EXPECT_EQ(Slot(index).phase.get(), c.value == kResultNone ? kPhaseRunning : kPhaseReported);
    if (c.value != kResultNone) {
      EXPECT_EQ(TakeEffect(), EffectOf(c.value == kResultFailed ? kKind1FailureScript : kKind1SuccessScript));
    }
    nodes::FindNodeManagerWork()->player_destroyed_count = 0;
  }
}

// Walks both waves: running, wave ending, between waves, started and running again. Only a new
// stage number leads out of the wait between waves; clearing the transition step is not enough.
TEST_F(TrackTest, AWaveEndedInViewWaitsForTheNextStageAndPlacesTheSecondWaveCarryingItsDamage) {
  flow::SetStageNumber(kKind1FirstStage);
  PlaceTarget();
  const int32_t index = StartKind1();
  Pass();
  ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
  ObjectiveTrackData& d = Data(index);
  EXPECT_EQ(TakeEffect(), EffectOf(kKind1StartScript));
  CloseStage();
  Pass();
  ASSERT_EQ(Slot(index).phase.get(), kPhaseWaveEnding);
  EXPECT_EQ(d.wave.get(), 1);
  d.fade = 0.0f;  // no task 11 lowers it here
  for (int i = 0; i < 200 && Slot(index).phase == kPhaseWaveEnding; ++i) Pass();
  ASSERT_EQ(Slot(index).phase.get(), kPhaseBetweenWaves);
  EXPECT_EQ(d.trackFlags & kTrackTargetLost, 0u) << "in view at the wave's end";
  // The entry is emptied between the waves, so the same node id further down shows that the second
  // wave looked its target up again.
  EXPECT_EQ(d.targets[0].nodeId.get(), kNoTrackNode);
  stage_events::gStageEventStatus->transition_step = 0;
  Pass();
  EXPECT_EQ(Slot(index).phase.get(), kPhaseBetweenWaves) << "the same stage: it waits";
  flow::SetStageNumber(kKind1LastStage);
  Pass();
  EXPECT_EQ(Slot(index).phase.get(), kPhaseStarted);
  // The second start records the new stage, which is why the slot passes through kPhaseStarted
  // again before it runs.
  EXPECT_EQ(d.stageAtStart.get(), kKind1LastStage);
  Pass();
  ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
  EXPECT_EQ(d.wave.get(), 1);
  EXPECT_EQ(d.targets[0].nodeId.get(), kTargetId) << "the target taken up again";
  EXPECT_NE(d.trackFlags & kTrackCarryDamage, 0u) << "the first wave's damage goes on";
  EXPECT_NE(d.trackFlags & kTrackRestorePoints, 0u);
  EXPECT_EQ(TakeEffect(), -1) << "no start script in the second wave";
  const float before = d.elapsedTime;
  Pass();
  EXPECT_GT(d.elapsedTime.get(), before) << "wave 1's clock runs";
  nodes::FindNodeManagerWork()->player_destroyed_count = 1;
  Pass();
  Pass();
  // Only success is fixed here, not the grade, because wave 1's clock has already run for some
  // passes by now.
  EXPECT_NE(Slot(index).resultValue.get(), kResultFailed);
  EXPECT_NE(Slot(index).resultValue.get(), kResultNone);
  nodes::FindNodeManagerWork()->player_destroyed_count = 0;
}

}  // namespace
}  // namespace korvend::objectives::test
