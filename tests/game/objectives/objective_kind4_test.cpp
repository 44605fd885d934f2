// Objective kind 4 over three node-kind-35 targets of a live task 7,
// stepped frame by frame, with its exit sequence and countdown display.

#include "game/audio/sound_calls.h"
#include "platform/crt/random.h"
#include "game/nodes/node_manager_work.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_kind4.h"
#include "game/objectives/objective_protocol.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/text/draw_state.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/game/objectives/objective_kind_fixture.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace korvend::objectives::test {
namespace {

// Steps kind 4 from its start into a wave, then checks grading, countdown, exit sequence and timer
// display separately. StartOn sets the stage, places targets with ids from 400 up and runs two
// passes; after that the tests write times, strengths and flags straight into the slot's
// ObjectiveTrackData instead of playing the wave out. Grading and countdown go through Pass(),
// while the strength ratio, the target exit and the drawing are called directly. SetUp starts the
// frame timer and game clock after the base fixture, before any slot is started.
class Kind4Test : public ObjectiveKindFixture {
 protected:
  void SetUp() override {
    ObjectiveKindFixture::SetUp();
    tasks::InitFrameTimer();
    tasks::InitGameClock(0);
  }
  static void PlaceTargets() {
    for (int32_t k = 0; k < kTrackTargetCount; ++k) {
      nodes::Task7Node& node = nodes::test::PlaceLiveObjectiveNode(400 + k, {0, 0, 100});
      node.kind = kKind4TargetKind;
      node.strength = 4;
      node.frame_step = 1.0f;
    }
  }
  // handlerData holds a guest address, resolved here to a host reference. Use it only after the
  // first pass has given the slot its block.
  static ObjectiveTrackData& Data(int32_t index) {
    return *GuestRecord<ObjectiveTrackData>(Slot(index).handlerData);
  }
  // Kind 4 started on `stage` over three targets, run into its wave.
  static int32_t StartOn(int32_t stage) {
    // The stage has to be set before the passes, because it decides the starting wave: 0 on the
    // first stage, 1 on the second.
    flow::SetStageNumber(stage);
    PlaceTargets();
    const int32_t index = StartObjectiveSlot(kKind4Key, 0.0f);
    Pass();
    Pass();
    // Discards the effect left from the start, so later checks see only what their own passes
    // trigger.
    TakeEffect();
    return index;
  }
  // Counts over the whole cue log, so a test that wants only its own cues calls ResetCueRequests()
  // first.
  static size_t Cues(uint32_t id) {
    const std::vector<uint32_t> cues = korvend::test::PlayedCues();
    return static_cast<size_t>(std::count(cues.begin(), cues.end(), static_cast<uint32_t>(id)));
  }
};

TEST_F(Kind4Test, StageTwentyOneStartsInWaveZeroAndStageTwentyTwoInWaveOne) {
  for (const int32_t stage : {kKind4FirstStage, kKind4SecondStage}) {
    SCOPED_TRACE(stage);
    Restart();
    const int32_t index = StartOn(stage);
    ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
    EXPECT_EQ(Data(index).wave.get(), stage == kKind4SecondStage ? 1 : 0);
    EXPECT_EQ(Data(index).targets[2].nodeId.get(), 402);
  }
}

TEST_F(Kind4Test, TheStrengthRatioIsZeroWithoutInitialStrength) {
  const int32_t index = StartOn(kKind4FirstStage);
  ObjectiveTrackData& d = Data(index);
  // Three strengths of 4 over initial strengths of 0 would divide by zero; a sum below 1 gives 0
  // instead.
  for (TrackTarget& t : d.targets) {
    t.strength = 4;
    t.initialStrength = 0;
  }
  EXPECT_EQ(GetKind4StrengthRatio(d), 0.0f) << "initial strengths sum below 1";
  // The strengths are still 4 each, so the ratio is 12 / 24 = 0.5.
  for (TrackTarget& t : d.targets) t.initialStrength = 8;
  EXPECT_FLOAT_EQ(GetKind4StrengthRatio(d), 0.5f);
  // Losing a target takes its 4 out of the upper sum but leaves its 8 in the lower one, giving 8 /
  // 24 and not 8 / 16.
  d.targets[1].nodeId = kNoTrackNode;
  EXPECT_FLOAT_EQ(GetKind4StrengthRatio(d), 8.0f / 24.0f) << "a lost target's strength is not summed";
}

TEST_F(Kind4Test, TheGradeComparesTheTopGradeTime) {
  // The comparison is strict: elapsed must be below the top-grade time, and a tie gives only
  // kResultCleared. Without kTrackAchieved even a good time fails.
  const struct {
    const char* name;
    float elapsed;  // added to the top-grade time
    bool achieved;
    int32_t value;
  } cases[] = {
      {"below the time", -1.0f, true, kResultTopGrade},
      {"a tie", 0.0f, true, kResultCleared},
      {"not achieved", -1.0f, false, kResultFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const int32_t index = StartOn(kKind4FirstStage);
    ObjectiveTrackData& d = Data(index);
    d.elapsedTime = d.topGradeTime + c.elapsed;
    if (c.achieved) d.trackFlags = d.trackFlags | kTrackAchieved;
    // Forcing the phase makes the next pass grade at once from the time and flag written above,
    // without playing the waves.
    Slot(index).phase = kPhaseResultShown;
    Pass();
    EXPECT_EQ(Slot(index).resultValue.get(), c.value);
    // Cleared and top grade share the success script, so the result value alone tells them apart.
    EXPECT_EQ(TakeEffect(), EffectOf(c.value == kResultFailed ? kKind4FailureScript : kKind4SuccessScript));
  }
}

TEST_F(Kind4Test, TheCountdownTicksOncePerSecondBelowTenThenTheTimeIsUp) {
  const int32_t index = StartOn(kKind4SecondStage);
  ObjectiveTrackData& d = Data(index);
  // With 10.5 left the run starts above the ticking range and crosses the whole seconds 9 down to
  // 0, which makes ten ticks.
  d.elapsedTime = d.timeLimit - 10.5f;
  korvend::test::ResetCueRequests();
  // The bound allows 11 seconds at 60 passes each, a little more than the 10.5 left. The last
  // check tells an end by phase from an end by bound.
  for (int i = 0; i < 60 * 11 && Slot(index).phase == kPhaseRunning; ++i) {
    Pass();
    TakeEffect();
  }
  EXPECT_EQ(Cues(kCueCountdownTick), 10u) << "9 .. 0, once each";
  EXPECT_EQ(Cues(kCueTimeUp), 1u);
  EXPECT_NE(Slot(index).phase.get(), kPhaseRunning);
}

TEST_F(Kind4Test, TheExitSequenceSpinsEachTargetThroughItsStatesToTheFloor) {
  const int32_t index = StartOn(kKind4FirstStage);
  ObjectiveTrackData& d = Data(index);
  // A fixed seed makes the random draws repeat from run to run; the timers are still checked only
  // as a range, from 1 up to but not including 2.
  crt::srand(7);
  const uint32_t slot = GuestPtrTo(&Slot(index)).address();
  // The first call puts each target in state 1 and returns 0, which means the sequence is still
  // under way.
  EXPECT_EQ(RunKind4TargetExit(slot, d), 0);
  for (const TrackTargetMotion& m : d.targetMotion) {
    EXPECT_EQ(m.exitState.get(), 1);
    EXPECT_GE(m.exitTimer.get(), 1.0f);
    EXPECT_LT(m.exitTimer.get(), 2.0f);
  }
  int32_t passes = 0;
  int32_t announcements = 0;
  int32_t last_state = 1;
  // A run that hits the bound leaves passes at 2001, because the failing test still increments it,
  // so the EXPECT_LT below reports it.
  while (RunKind4TargetExit(slot, d) == 0 && passes++ < 2000) {
    announcements += TakeEffect() == EffectOf(kKind4AnnouncementScript);
    EXPECT_GE(d.targetMotion[0].exitState.get(), last_state) << "states only go forward";
    last_state = d.targetMotion[0].exitState;
  }
  // The call that ends the loop skips the loop body, so an announcement started in it has to be
  // counted here.
  announcements += TakeEffect() == EffectOf(kKind4AnnouncementScript);
  EXPECT_LT(passes, 2000);
  EXPECT_EQ(announcements, 1) << "the announcement plays once";
  for (const TrackTargetMotion& m : d.targetMotion) {
    EXPECT_EQ(m.exitState.get(), 4);
    EXPECT_LT(m.position[2].get(), *kKind4FloorLevel);
    EXPECT_LT(m.angularVelocity[1].get(), 0.0f) << "spun";
    EXPECT_GT(m.shift[0].get(), 0.0f);
  }
}

TEST_F(Kind4Test, TheTimerTurnsFromWhiteToTheYellowRampNearTheLimit) {
  const int32_t index = StartOn(kKind4SecondStage);
  ObjectiveTrackData& d = Data(index);
  Slot(index).markerState = 1;
  // White while more than the warning time is left, yellow exactly at the warning time, and red at
  // 0: on the ramp the green part falls from FF to 00.
  const struct {
    float left;
    uint32_t colour;
  } cases[] = {{20.25f, 0xFFFFFFu}, {*kKind4WarningTime, 0xFFFF00u}, {0.0f, 0xFF0000u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    d.elapsedTime = d.timeLimit - c.left;
    // Each case draws into a cleared first draw state with the current pointer set back to it, so
    // no text or colour of the previous case can satisfy the checks.
    std::memset(GuestRecord<uint8_t>(text::gFirstDrawState.address()), 0, sizeof(text::DrawState));
    *text::gCurrentDrawState = GuestPtrTo(text::gFirstDrawState.get());
    DrawObjectiveKind4(GuestPtrTo(&Slot(index)).address());
    EXPECT_EQ(text::gFirstDrawState->font_index, 2);
    // The mask leaves out the top byte and compares only the three colour bytes.
    EXPECT_EQ(text::gFirstDrawState->colour & 0xFFFFFFu, c.colour);
    if (c.left > 20.0f) {
      EXPECT_STREQ(text::gFirstDrawState->narrow_text, "20.25");
    }
  }
}

TEST_F(Kind4Test, WithoutMemoryItEndsInItsFirstPassWithNoResult) {
  const int32_t index = StartObjectiveSlot(kKind4Key, 0.0f);
  PassWithoutMemory();
  // An ordinary pass follows the refused one, so the slot must also stay released, without a
  // result, once memory can be had again.
  Pass();
  EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr()) << "released";
  EXPECT_EQ(Slot(index).resultValue.get(), kResultNone);
}

}  // namespace
}  // namespace korvend::objectives::test
