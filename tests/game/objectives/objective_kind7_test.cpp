// Objective kind 7 stepped frame by frame: the player's mark, the stage
// event B, the second run at a stage, the node flags and the warning
// sound's voice.

#include "game/camera/effects/overlay_effect_calls.h"
#include "game/camera/effects/overlay_effect_task.h"
#include "game/flow/game_state.h"
#include "game/nodes/node_lookup.h"
#include "game/nodes/node_records.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_kind7.h"
#include "game/objectives/objective_protocol.h"
#include "game/player/player_record_queries.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_progress_block.h"
#include "game/ui/game_memory.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/game/objectives/objective_kind_fixture.h"
#include "tests/support/cue_requests.h"
#include "tests/support/final_roster.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::objectives::test {
namespace {

// Steps kind 7, which fails as soon as the player carries a mark and otherwise waits for stage
// event B to grade the elapsed time. After a failure the objective holds a warning voice until
// event B, fades it out and only then releases the slot. Mark, event flag, progress rows and cue
// log lie outside the slot, so tests set them before the pass that should notice them. SetUp and
// Restart empty the cue log after the base fixture's work, so WarningStarts() counts from a clean
// start.
class Kind7Test : public ObjectiveKindFixture {
 protected:
  void SetUp() override {
    ObjectiveKindFixture::SetUp();
    korvend::test::ResetCueRequests();
  }
  void Restart() {
    ObjectiveKindFixture::Restart();
    korvend::test::ResetCueRequests();
  }
  static void SetEventB(bool on) {
    stage_events::StageEventStatus& s = *stage_events::gStageEventStatus;
    // Sets or clears the one flag and leaves the rest of the status word as it was.
    s.flags = on ? s.flags | stage_events::StageEventFlag::Fading : s.flags & ~stage_events::StageEventFlag::Fading;
  }
  static int32_t StartRunning() {
    const int32_t index = StartObjectiveSlot(kKind7Key, 1.0f);
    Pass();
    Pass();
    return index;
  }
  static Kind7ObjectiveData& Data(int32_t index) { return *GuestRecord<Kind7ObjectiveData>(Slot(index).handlerData); }
  // The voices handed out for the warning since the reset.
  static int WarningStarts() { return korvend::test::CueVoiceCount(static_cast<int32_t>(kCueMarkWarning)); }
  // Runs passes until the slot is released (at most `limit`).
  static int RunOut(int32_t index, int limit = 600) {
    // Returns the limit itself when the slot is still held, so a caller proves the release by
    // testing for less than the limit. The overlay effect is cancelled before each pass so that
    // none is left running.
    int passes = 0;
    while (GetObjectiveSlot(index) != ObjectiveSlotPtr() && passes < limit) {
      camera::CancelOverlayEffect();
      Pass();
      ++passes;
    }
    return passes;
  }
  // A finished progress entry for stage 0 with these flags.
  static void FinishedEntry(uint8_t flags) {
    stage_events::StageProgressBlock& block = stage_events::gStageEventStatus->progress;
    // Flags of 0 store 0x80, finished without a result, which the objective takes as an earlier
    // failure. kProgressResult added to it means cleared before.
    block.rows[0] = {0, static_cast<uint8_t>(0x80 | flags)};
    block.completed = 0;
    // The stage number has to name the same stage as the row, or the entry would not belong to the
    // run being started.
    flow::SetStageNumber(0);
  }
};

TEST_F(Kind7Test, TheStageEventBDecidesByMarkAndTime) {
  // The time must be strictly below the top-grade time; a tie only clears. A mark outweighs both,
  // even if it arrives in the same pass as event B and the time is good.
  const struct {
    const char* name;
    bool mark;
    float elapsed_over;  // added to the top-grade time
    int32_t value;
  } cases[] = {
      {"unmarked below the time", false, -1.0f, kResultTopGrade},
      {"unmarked at the time itself", false, 0.0f, kResultCleared},
      {"a mark in event B's pass fails", true, -1.0f, kResultFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const int32_t index = StartRunning();
    ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
    EXPECT_EQ(player::PlayerGetMarkFlag(), 0u);
    Slot(index).elapsed = *kKind7TopGradeTime + c.elapsed_over;
    if (c.mark) player::PlayerSetMarkFlag(1);
    SetEventB(true);
    Pass();
    EXPECT_EQ(Slot(index).resultValue.get(), c.value);
    EXPECT_EQ(WarningStarts(), c.mark ? 1 : 0) << "the warning starts on a failure";
    // Cleared before the next case starts, whose slot would otherwise find event B already set.
    SetEventB(false);
  }
}

TEST_F(Kind7Test, APeerMarkMarksThisPlayerWhileTheOwnSourceDecides) {
  OpenPeerRoster(1);  // the own source decides
  const int32_t index = StartRunning();
  // The kind bit makes the word count for this objective, and the mark bit beside it is copied to
  // this player. Event B is not set, so the failure comes from the mark alone.
  Work().externalStatus = kKind7StatusBit | kStatusPeerMarked;
  Pass();
  EXPECT_EQ(player::PlayerGetMarkFlag(), 1u);
  EXPECT_EQ(Slot(index).resultValue.get(), kResultFailed);
  EXPECT_EQ(WarningStarts(), 1);
}

TEST_F(Kind7Test, AFailureHoldsTheWarningAndFadesItAfterEventB) {
  const int32_t index = StartRunning();
  player::PlayerSetMarkFlag(1);
  Pass();
  ASSERT_EQ(Slot(index).resultValue.get(), kResultFailed);
  int passes = 0;
  // Cancelling the effect before each pass lets the result phase run to its end; the bound stops a
  // slot that stays in it.
  while (Slot(index).phase == kPhaseResultShown && passes++ < 600) {
    camera::CancelOverlayEffect();
    Pass();
  }
  EXPECT_EQ(Slot(index).phase.get(), kPhaseWarningHeld) << "the marker's end, then the warning held";
  for (int i = 0; i < 3; ++i) Pass();
  EXPECT_EQ(Slot(index).phase.get(), kPhaseWarningHeld) << "until event B";
  // Copied out now because the loop below runs until the slot is released, and the voice is still
  // looked up after that.
  const uint32_t voice = Data(index).warningSound;
  ASSERT_NE(voice, 0u);
  const float effects_volume = audio::gSoundPlayer->effects_volume;
  // At a volume setting of 1 the level read from the slot is the fade level itself, not one scaled
  // down by the setting.
  audio::gSoundPlayer->effects_volume = 1.0f;
  korvend::test::StartPendingCues();  // the warning plays on its slot
  SetEventB(true);
  std::vector<float> volumes;  // each new level the slot is given
  for (int pass = 0; GetObjectiveSlot(index) != ObjectiveSlotPtr() && pass < 600; ++pass) {
    camera::CancelOverlayEffect();
    Pass();
    const float level = korvend::test::SlotVolume(voice);
    // A negative level means there is nothing to read. Repeated levels are stored once, so
    // neighbouring entries are one fade step apart.
    if (level >= 0.0f && (volumes.empty() || level != volumes.back())) volumes.push_back(level);
  }
  // Put back before the ASSERT below, which would leave the test without restoring it.
  audio::gSoundPlayer->effects_volume = effects_volume;
  ASSERT_GT(volumes.size(), 1u) << "a fade";
  EXPECT_FLOAT_EQ(volumes.front(), *kKind7StartVolume);
  for (size_t i = 1; i < volumes.size(); ++i) EXPECT_FLOAT_EQ(volumes[i - 1] - volumes[i], *kKind7FadeStep);
  // Together with the next check this places the last level above 0 and at most one step high.
  // With a step of 0.25, for example, it would lie above 0 and up to 0.25, so one more step ends
  // the fade.
  EXPECT_GT(volumes.back() - *kKind7FadeStep, -*kKind7FadeStep);
  EXPECT_LE(volumes.back() - *kKind7FadeStep, 0.0f) << "faded until at or below zero";
  EXPECT_EQ(audio::VoiceAt(voice).in_use, 0u) << "the exit releases it";
  EXPECT_EQ(player::PlayerGetMarkFlag(), 0u) << "the mark cleared at -1";
  EXPECT_EQ(Slot(index).flags & kSlotMarkerAlt, 0u);
}

TEST_F(Kind7Test, ASecondRunWhereItFailedIsMarkedAtOnceAndWhereItClearedEnds) {
  for (const bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "cleared before" : "failed before");
    Restart();
    FinishedEntry(cleared ? stage_events::kProgressResult : 0);
    // On a first run 9 would hold the slot in the waiting phase; here the finished entry decides
    // before the start value is looked at.
    const int32_t index = StartObjectiveSlot(kKind7Key, 9.0f);  // no start test is made
    Pass();
    Pass();
    if (cleared) {
      EXPECT_EQ(Slot(index).phase.get(), kPhaseFinal);
      // Two passes bring the slot to the final phase, and it takes a third to release it.
      Pass();
      EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr()) << "ended at once";
      EXPECT_EQ(WarningStarts(), 0);
    } else {
      EXPECT_EQ(Slot(index).phase.get(), kPhaseWarningHeld);
      EXPECT_EQ(player::PlayerGetMarkFlag(), 1u);
      EXPECT_NE(Slot(index).flags & kSlotMarkerOff, 0u);
      EXPECT_EQ(WarningStarts(), 1);
      // The earlier failure goes straight to holding the warning, so event B is what starts the
      // fade and lets the slot end.
      SetEventB(true);
      EXPECT_LT(RunOut(index), 600) << "ended after the fade";
      SetEventB(false);
    }
    EXPECT_EQ(Slot(index).resultValue.get(), 0) << "no new result";
  }
}

TEST_F(Kind7Test, AWarningThatDidNotStartIsTriedAgainOnlyByALaterPath) {
  audio::gSoundPlayer->flags = uint32_t{audio::gSoundPlayer->flags} | audio::kSoundRefusing;  // starts nothing
  FinishedEntry(0);
  const int32_t index = StartObjectiveSlot(kKind7Key, 0.0f);
  Pass();
  Pass();
  ASSERT_EQ(Slot(index).phase.get(), kPhaseWarningHeld);
  // 0 stands for no voice. The phase is reached all the same, so a warning that could not start
  // does not block the objective.
  EXPECT_EQ(Data(index).warningSound.get(), 0u);
  korvend::test::ResetCueRequests();  // the player starts cues again
  // These passes could start the cue now, so a count of 0 shows that the holding phase makes no
  // new attempt.
  for (int i = 0; i < 5; ++i) Pass();
  EXPECT_EQ(WarningStarts(), 0) << "holding starts nothing again";
}

TEST_F(Kind7Test, TheNodeFlagsFollowThePhaseAndTheMark) {
  nodes::Task7Node& node = nodes::test::PlaceLiveNode(5);
  nodes::Task7Node& switchable = nodes::test::PlaceLiveNode(6);
  switchable.kind = 29;
  const int32_t index = StartObjectiveSlot(kKind7Key, 9.0f);
  // Set by hand first, so that finding it clear after the pass proves the objective clears it
  // while waiting.
  node.flags = node.flags | nodes::kNodeStepsSuppressed;
  Pass();  // phase 0 -> 1
  EXPECT_EQ(node.flags & nodes::kNodeStepsSuppressed, 0u) << "0 while waiting";
  // Raising the player's scalar to the start value of 9 is enough to start, so equality passes the
  // test.
  player::PlayerRecordAt(0)->scalar_a = 9.0f;
  Pass();
  ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
  EXPECT_NE(node.flags & nodes::kNodeStepsSuppressed, 0u) << "1 while the watch runs";
  EXPECT_EQ(switchable.flags & nodes::kNodeLoopingSpawner, 0u);
  player::PlayerSetMarkFlag(1);
  Pass();
  EXPECT_EQ(node.flags & nodes::kNodeStepsSuppressed, 0u) << "0 from the failure on";
  EXPECT_NE(switchable.flags & nodes::kNodeLoopingSpawner, 0u) << "kind 29 flagged while marked";
  // The same bit is read from a peer's word in the peer-mark test, so a mark shown here is one the
  // other side can take over.
  EXPECT_EQ(Work().status & kStatusPeerMarked, kStatusPeerMarked) << "the status word shows the mark";
}

TEST_F(Kind7Test, ARefusedBlockEndsTheObjectiveInItsFirstPass) {
  const int32_t index = StartObjectiveSlot(kKind7Key, 0.0f);
  // The refusal comes in the first pass, before there is a data block to hold a voice, so the exit
  // has to manage without one.
  PassWithoutMemory();
  EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr());
  EXPECT_EQ(Slot(index).resultValue.get(), 0);
  EXPECT_EQ(WarningStarts(), 0) << "no warning to release";
}

}  // namespace
}  // namespace korvend::objectives::test
