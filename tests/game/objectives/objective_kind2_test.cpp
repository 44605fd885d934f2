// Objective kind 2 over a live task 7's nodes, frame by frame, with the
// peer's status words scripted where a roster opens the gate.

#include "game/app_modes/app_mode_record.h"
#include "game/camera/effects/overlay_effect_calls.h"
#include "game/camera/effects/overlay_effect_task.h"
#include "game/nodes/node_lookup.h"
#include "game/nodes/node_states.h"
#include "game/nodes/node_queries.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_kind2.h"
#include "game/objectives/objective_protocol.h"
#include "game/settings/settings_block.h"
#include "game/settings/settings_records.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/game_memory.h"
#include "game/ui/unlock_items.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/game/objectives/objective_slot_fixture.h"
#include "tests/support/final_roster.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::objectives::test {
namespace {

constexpr int32_t kKind2Key = 0x20000;
// The target is placed and found again by this id, so tests need not hold a reference to the node.
constexpr int32_t kTargetId = 77;

class Kind2Test : public ObjectiveSlotFixture {
 protected:
  void SetUp() override {
    ObjectiveSlotFixture::SetUp();
    StartNodes();
    // The start test compares this scalar with the slot's start value. At 5, StartRace's default
    // of 1 starts at once, while a start value of 6 leaves the objective waiting.
    player::PlayerRecordAt(0)->scalar_a = 5.0f;
    // Normal play: mode 7's main game, where items unlock.
    app_modes::gAppModeRecord->current_mode = 7;
    *ui::gFrontEndMode = ui::kFrontEndMainGame;
  }
  // The roster counts are globals. Left set by OpenPeer, they would carry its roster into the next
  // test.
  void TearDown() override {
    *roster::gRosterEntryCount = 0;
    *roster::gRosterReadyCount = 0;
    ObjectiveSlotFixture::TearDown();
  }
  // Task 7 and the overlay effect's task 54 beside task 8.
  static void StartNodes() {
    nodes::test::StartLiveTask7();
    // A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_NE(camera::CreateOverlayEffectTask(0), 0u);
  }
  // The overlay effect a script asked for (-1 for none), ended at once so
  // the script moves on.
  static int32_t TakeEffect() {
    // The id is read before the cancel, which ends the effect. A second call without a new cue in
    // between therefore returns -1, and tests also call this to drop the start script's effect.
    const int32_t id = camera::GetOverlayEffectId();
    camera::CancelOverlayEffect();
    return id;
  }
  // Reads the id from the script's first entry in the title's own data, so the expected values are
  // not repeated here.
  static int32_t EffectOf(const ImageConstant<ObjectiveScript2>& script) {
    return GuestRecord<ObjectiveScriptEntry>(script.address())->effectId;
  }
  static nodes::Task7Node& AddTarget(float progress, const nodes::test::Vec3& position = {}) {
    // The race reads its progress from the node's post_release_timer, so a test sets the progress
    // by writing that field.
    nodes::Task7Node& node = nodes::test::PlaceLiveObjectiveNode(kTargetId, position);
    node.post_release_timer = progress;
    return node;
  }
  // A case of a table: the stage's tasks made afresh, the progress block
  // reset, no item unlocked, and the target placed at `position`.
  void Restart(const nodes::test::Vec3& position = {}) {
    // The order matters: the slot task and the nodes are made on the restarted board, and the
    // target comes last because it is placed in the new task 7. The unlocked items are cleared
    // because a won case would otherwise leave its item to the next one.
    RestartScoreBoard();
    ASSERT_EQ(CreateObjectiveSlotTask(0), 1u);
    StartNodes();
    stage_events::ResetStageEventStatus();
    settings::GetGameOptions()->unlocked_low = 0;
    AddTarget(0.0f, position);
  }
  // Looks the node up afresh at each call, since Restart replaces the nodes. A target must have
  // been placed, because the result is dereferenced unchecked.
  static nodes::Task7Node& Target() { return *nodes::FindTask7NodeById(kTargetId); }
  // The count that the race takes as the player's clear. It lives in the node manager's work, so
  // StartNodes must have run.
  static void SetPlayerCount(int16_t count) { nodes::FindNodeManagerWork()->player_destroyed_count = count; }
  // A roster whose gate A is open, and the peer's status pair.
  static void OpenPeer(uint32_t status, int32_t elapsed) {
    // Both the roster record and its entry 1 get the flags, and the gate check confirms that they
    // open gate A before the peer's words are written.
    roster::RosterRecord* r = korvend::test::StartFinalRoster();
    ASSERT_TRUE(r);
    r->flags = 0x28;
    r->entries[1].flags = 0x28;
    ASSERT_EQ(flow::CheckRosterGateA(), 1u);
    Work().externalStatus = status;
    Work().externalElapsed = elapsed;
  }
  // Starts kind 2 and runs the passes that take it to the race (phase 20).
  static int32_t StartRace(float start_value = 1.0f) {
    // The index comes back even if the objective is still waiting, so callers that need the race
    // check the phase themselves.
    const int32_t index = StartObjectiveSlot(kKind2Key, start_value);
    Pass();  // init, phase 0 -> 1
    // The first race step has already run when this returns. What a test sets afterwards is judged
    // from its next Pass.
    Pass();  // the start test, 10, 20 and a first race step
    return index;
  }
  // Valid while the slot holds its handler block; handlerData is 0 when that block was refused.
  static Kind2ObjectiveData& Data(int32_t index) { return *GuestRecord<Kind2ObjectiveData>(Slot(index).handlerData); }
};

TEST_F(Kind2Test, TheInstallerGivesItsRowOfHandlers) {
  const int32_t index = StartObjectiveSlot(kKind2Key, 0.0f);
  const ObjectiveSlot& s = Slot(index);
  EXPECT_EQ(s.initHandler.get(), GuestAddressOf<&InitObjectiveKind2>());
  EXPECT_EQ(s.updateHandler.get(), GuestAddressOf<&UpdateObjectiveKind2>());
  EXPECT_EQ(s.exitHandler.get(), GuestAddressOf<&ObjectiveKindExit>());
  EXPECT_EQ(s.drawHandler.get(), GuestAddressOf<&tasks::NullTaskHandler>());
  EXPECT_EQ(StartObjectiveSlot(0x90000, 0.0f), index + 1) << "a kind past the table takes a slot";
  EXPECT_EQ(Slot(index + 1).updateHandler.get(), 0u) << "and no handlers";
}

TEST_F(Kind2Test, ItWaitsBelowItsStartValueThenRacesTheObjectiveNodeAtOnce) {
  nodes::test::PlaceLiveNode(5);  // not an objective node: the scan passes it
  AddTarget(0.0f);
  // The start value 6 is above the player's 5, so both passes leave the objective waiting and the
  // target unmarked.
  const int32_t index = StartRace(6.0f);
  EXPECT_EQ(Slot(index).phase.get(), kPhaseWaiting);
  EXPECT_EQ(Target().flags & nodes::kNodeMarked, 0u);
  // Reaching the start value exactly is enough to start.
  player::PlayerRecordAt(0)->scalar_a = 6.0f;
  Pass();
  EXPECT_EQ(Slot(index).phase.get(), kPhaseRunning) << "phases 10 and 20 in the start's pass";
  EXPECT_EQ(Data(index).targetId.get(), kTargetId);
  EXPECT_EQ(Data(index).targetFound.get(), 1);
  EXPECT_NE(Target().flags & nodes::kNodeMarked, 0u) << "the target is marked";
  EXPECT_EQ(stage_events::gStageEventStatus->recorded_level.get(), 0) << "the stage entry is recorded";
  EXPECT_EQ(TakeEffect(), EffectOf(kKind2StartScript)) << "with the start script";
}

TEST_F(Kind2Test, TheRaceDecidesByCountProgressAndTime) {
  // A count of 1 is tested before the progress, so a clear wins even at 100. The time then picks
  // the grade: 1800 still earns 3 and 50000 points, 1801 earns 2 and 30000. Without a count, 100
  // fails with 1, and 99 leaves the result at 0.
  const struct {
    const char* name;
    int16_t count;
    float progress;
    float elapsed;
    int32_t value;
    uint32_t paid;
    bool unlocked;
  } cases[] = {
      {"a clear in the pass the limit is reached", 1, 100.0f, 0.0f, 3, 50000, true},
      {"the top-grade time itself", 1, 0.0f, 1800.0f, 3, 50000, true},
      {"past the top-grade time", 1, 0.0f, 1801.0f, 2, 30000, true},
      {"the limit without a count fails", 0, 100.0f, 0.0f, 1, 0, false},
      {"below the limit nothing yet", 0, 99.0f, 0.0f, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const int32_t index = StartRace();
    ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
    // Drops the start script's effect, so that the one read after the pass belongs to the result
    // or the cue.
    TakeEffect();
    // The payment is checked as a difference, so the score the record starts from does not matter.
    const uint32_t before = Record(0).total_score;
    Target().post_release_timer = c.progress;
    SetPlayerCount(c.count);
    Slot(index).elapsed = c.elapsed;
    Pass();
    EXPECT_EQ(Slot(index).resultValue.get(), c.value);
    EXPECT_EQ(Slot(index).phase.get(), c.value != 0 ? kPhaseResultShown : kPhaseRunning);
    EXPECT_EQ(Record(0).total_score.get() - before, c.paid);
    EXPECT_EQ(ui::HasUnlockedItem(kUnlockedByKind2) != 0u, c.unlocked);
    // Without a result the near-limit cue plays instead.
    const int32_t script[] = {EffectOf(kKind2NearScript), EffectOf(kKind2FailedScript), EffectOf(kKind2ClearedScript),
                              EffectOf(kKind2TopGradeScript)};
    // The result value is the index: 1 failed, 2 cleared, 3 top grade. Index 0 fits because the
    // one case without a result stands at 99, past the near-limit progress, with its cue not yet
    // played.
    EXPECT_EQ(TakeEffect(), script[c.value]);
    EXPECT_EQ((Target().flags & nodes::kNodeMarked) != 0u, c.value == 0) << "the mark goes with the result";
  }
}

TEST_F(Kind2Test, TheNearCuePlaysOnceAtItsProgressAndTheLeadCheckIsUsedUpOnce) {
  // The target stands 10 ahead in z, so the player does not lead when the check comes.
  AddTarget(0.0f, {0.0f, 0.0f, 10.0f});
  const int32_t index = StartRace();
  TakeEffect();
  Target().post_release_timer = *kKind2NearProgress;
  Pass();
  EXPECT_EQ(Data(index).nearCuePlayed, 1u) << "exactly at the near-limit progress";
  // The field records that the check was spent, not that a cue was heard. It is set in the same
  // pass as the near cue because the near-limit progress is also past the lead check's.
  EXPECT_EQ(Data(index).leadCuePlayed, 1u) << "the player does not lead: used up without a cue";
  EXPECT_EQ(TakeEffect(), EffectOf(kKind2NearScript));
  Pass();
  EXPECT_EQ(TakeEffect(), -1) << "neither cue again";
  EXPECT_EQ(Slot(index).resultValue.get(), 0);
}

TEST_F(Kind2Test, TheLeadCueNeedsThePlayerItsMarginAhead) {
  for (const float ahead : {20.0f, 19.0f}) {
    SCOPED_TRACE(ahead);
    Restart({0.0f, 0.0f, 10.0f});
    // The lead is measured along z: with the target at 10, the player stands at 30 or 29, which is
    // 20 or 19 ahead.
    player::PlayerRecordAt(0)->position[2] = 10.0f + ahead;
    const int32_t index = StartRace();
    TakeEffect();
    Target().post_release_timer = *kKind2LeadCheckProgress;
    Pass();
    EXPECT_EQ(Data(index).leadCuePlayed, 1u);
    EXPECT_EQ(Data(index).nearCuePlayed, 0u);
    const int32_t effect = TakeEffect();
    // A lead equal to the margin counts. Either of the two lead scripts may be picked, so both are
    // accepted.
    if (ahead >= *kKind2LeadMargin) {
      EXPECT_TRUE(effect == EffectOf(kKind2LeadScriptA) || effect == EffectOf(kKind2LeadScriptB)) << effect;
    } else {
      EXPECT_EQ(effect, -1);
    }
  }
}

TEST_F(Kind2Test, AFailureStopsTheNodeEachResultPassThenDestroysIt) {
  AddTarget(0.0f);
  const int32_t index = StartRace();
  Target().post_release_timer = 100.0f;
  Pass();
  ASSERT_EQ(Slot(index).phase.get(), kPhaseResultShown);
  EXPECT_EQ(TakeEffect(), EffectOf(kKind2FailedScript));
  // The marker's end animation needs passes of its own; each stops the node again.
  int passes = 0;
  // The cap of 600 passes ends the loop if the phase never moves on; the phase check after it then
  // fails instead of the test hanging.
  while (Slot(index).phase == kPhaseResultShown && passes < 600) {
    TakeEffect();
    // The flag is cleared before the pass, so finding it set afterwards proves that this pass
    // stopped the node again.
    Target().flags = Target().flags & ~nodes::kNodeSwitchedOff;
    Pass();
    EXPECT_NE(Target().flags & nodes::kNodeSwitchedOff, 0u) << "pass " << passes;
    ++passes;
  }
  EXPECT_GT(passes, 1);
  EXPECT_EQ(Slot(index).phase.get(), kPhaseFinal);
  // Reaching the final phase does not yet remove the node. That takes one more pass, which also
  // releases the slot.
  EXPECT_EQ(Target().flags & nodes::kNodeRemovalPending, 0u);
  Pass();
  EXPECT_NE(Target().flags & nodes::kNodeRemovalPending, 0u) << "destroyed at -1";
  // GetObjectiveSlot gives nothing for a released slot, while Slot still reads the record behind
  // the index, so the values left by the exit can be checked.
  EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr()) << "and the slot released";
  EXPECT_EQ(Slot(index).flags & kSlotMarkerAlt, 0u) << "the exit clears markerAlt";
}

TEST_F(Kind2Test, AClearHandsTheTargetToTheDestroyedStates) {
  AddTarget(0.0f);
  const int32_t index = StartRace();
  SetPlayerCount(1);
  Pass();
  ASSERT_EQ(Slot(index).phase.get(), kPhaseResultShown);
  Pass();
  // The clear is kept in the node manager under the target's id, apart from the node itself, and
  // this finds nothing if no entry was made.
  const nodes::NodeStateEntry* state = nodes::FindNodeState(*nodes::FindNodeManagerWork(), kTargetId);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->destroyed, 1u);
  EXPECT_EQ(state->damage, -1);
  EXPECT_EQ(Target().flags & nodes::kNodeSwitchedOff, 0u) << "a cleared target is not stopped";
}

TEST_F(Kind2Test, ThePeerStartsItWithItsKindBitAndHandsOverALargerTime) {
  // A start needs both the under-way bit and the kind's own bit. The peer's time is taken over
  // when it is larger than the slot's, which is still 0 here, so 40 is taken and 0 is not.
  const struct {
    const char* name;
    uint32_t status;
    int32_t elapsed;
    bool started;
    bool taken_over;
  } cases[] = {
      {"under way with the kind bit, a larger time", kStatusUnderWay | kKind2StatusBit, 40, true, true},
      {"an equal time takes nothing over", kStatusUnderWay | kKind2StatusBit, 0, true, false},
      {"without 0x2", kKind2StatusBit, 40, false, false},
      {"without the kind bit", kStatusUnderWay | 0x400u, 40, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Above the player's scalar: only the peer starts it. A start clears the
    // peer's words, so they are set after it.
    const int32_t index = StartObjectiveSlot(kKind2Key, 6.0f);
    OpenPeer(c.status, c.elapsed);
    // A target whose animation takes the time: with no animation table its
    // time reads 0 once the hand-over has bound and advanced it.
    Target().flags = Target().flags | nodes::kNodeVectorRequired;
    // A mark that shows whether the hand-over wrote to the target: it reads 0 if the time was
    // handed over and stays -5 if not.
    Target().post_release_timer = -5.0f;
    Pass();
    Pass();
    // The expected clock below is 40 + 1 = 41 for the larger time, 0 + 1 = 1 for the equal one,
    // and 0 for the two cases that keep waiting.
    EXPECT_EQ(Slot(index).phase.get(), c.started ? kPhaseRunning : kPhaseWaiting);
    // The clock runs on from the time taken over once the objective is under way.
    EXPECT_EQ(Slot(index).elapsedWhole.get(), (c.taken_over ? c.elapsed : 0) + (c.started ? 1 : 0));
    EXPECT_EQ(Target().post_release_timer, c.taken_over ? 0.0f : -5.0f) << "the time goes to the target after the step";
    // The flag that carries the hand-over must be used up by the end of the pass, or the time
    // would be handed to the target again.
    EXPECT_EQ(Slot(index).flags & kSlotElapsedTakenOver, 0u);
  }
}

TEST_F(Kind2Test, ThePeerDecidesTheRaceWhileItsStatusIsInUse) {
  const struct {
    const char* name;
    uint32_t bits;
    int32_t value;
  } cases[] = {
      {"0x10 with 0x8 is the top grade", 0x10u | 0x8u, kResultTopGrade},
      {"0x8 alone a failure", 0x8u, kResultFailed},
      {"no result bit: the race goes on", 0u, kResultNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The gate is open but the status is empty, so the race starts from the player's scalar. The
    // deciding status is written after the start, which clears the peer's words.
    OpenPeer(0, 0);
    const int32_t index = StartRace();
    ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
    TakeEffect();
    Work().externalStatus = kStatusUnderWay | kKind2StatusBit | c.bits;
    SetPlayerCount(1);  // the own clear counts for nothing while the peer decides
    Target().post_release_timer = *kKind2NearProgress;
    Pass();
    EXPECT_EQ(Slot(index).resultValue.get(), c.value);
    // The target is marked for removal in the deciding pass itself. After a failure of the
    // player's own race that happens after the result passes.
    EXPECT_EQ((Target().flags & nodes::kNodeRemovalPending) != 0u, c.value == kResultFailed)
        << "the peer's failure destroys the target";
    EXPECT_EQ(Data(index).nearCuePlayed, c.value == kResultNone ? 1u : 0u) << "cues only in a pass without a result";
    EXPECT_EQ(ui::HasUnlockedItem(kUnlockedByKind2), 0u) << "item 15 only on an own clear";
  }
}

TEST_F(Kind2Test, AFinishedStageEntryEndsWithoutAResult) {
  stage_events::StageProgressBlock& block = stage_events::gStageEventStatus->progress;
  // The finished entry is set up before the start. The start value 0 is already met and no target
  // is placed, so the objective must go to its final phase without a race, and the pass after that
  // releases the slot.
  block.rows[0] = {0, 0x80};
  block.completed = 0;
  flow::SetStageNumber(0);
  const uint32_t before = Record(0).total_score;
  const int32_t index = StartObjectiveSlot(kKind2Key, 0.0f);
  Pass();
  Pass();
  EXPECT_EQ(Slot(index).phase.get(), kPhaseFinal);
  Pass();
  EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr());
  EXPECT_EQ(Slot(index).resultValue.get(), 0);
  EXPECT_EQ(Record(0).total_score.get(), before);
}

TEST_F(Kind2Test, ARefusedBlockEndsTheObjectiveInItsFirstPass) {
  AddTarget(0.0f);
  const uint32_t before = Record(0).total_score;
  // The slot is taken while memory is still free, so what gets refused is the handler block asked
  // for in the first pass.
  const int32_t index = StartObjectiveSlot(kKind2Key, 0.0f);
  std::vector<uint32_t> held;
  // Takes blocks of each size until one is refused, then goes on with a quarter of it, from
  // 1048576 bytes down to 4. The smaller sizes fill the gaps that the larger ones leave.
  for (int32_t size = 1 << 20; size >= 4; size /= 4) {
    while (const uint32_t block = ui::AllocGameMemory(size, 0)) held.push_back(block);
  }
  Pass();
  // Given back right after the pass, before the checks, so that the teardown finds memory again.
  for (const uint32_t block : held) ui::FreeGameMemory(block);
  EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr()) << "released in the init's pass";
  EXPECT_EQ(Slot(index).handlerData.get(), 0u);
  EXPECT_EQ(Slot(index).resultValue.get(), 0);
  EXPECT_EQ(Record(0).total_score.get(), before);
  EXPECT_EQ(Target().flags & (nodes::kNodeMarked | nodes::kNodeRemovalPending), 0u) << "the target untouched";
}

// The bits are tested in the order 0x10, 0x4, 0x8, so 0x8 decides when it is the sole result bit:
// 0x218 gives 3, 0x20C gives 2 and 0x208 gives 1. Without the kind bit 0x200 even 0x10 gives 0.
TEST(ObjectivePeerResult, TheTopGradeIsTestedFirstAndNeedsTheKindBit) {
  EXPECT_EQ(PeerResultValue({0x200u | 0x10u | 0x8u, 0}, kKind2StatusBit), 3);
  EXPECT_EQ(PeerResultValue({0x200u | 0x4u | 0x8u, 0}, kKind2StatusBit), 2);
  EXPECT_EQ(PeerResultValue({0x200u | 0x8u, 0}, kKind2StatusBit), 1);
  EXPECT_EQ(PeerResultValue({0x200u, 0}, kKind2StatusBit), 0) << "no result bit";
  EXPECT_EQ(PeerResultValue({0x10u, 0}, kKind2StatusBit), 0) << "no kind bit";
}

}  // namespace
}  // namespace korvend::objectives::test
