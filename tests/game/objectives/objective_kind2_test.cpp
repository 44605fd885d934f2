// Objective kind 2 over the scripted node list, frame by frame.

#include "game/app_modes/app_mode_record.h"
#include "game/nodes/scripted_nodes.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/objectives/objective_kind2.h"
#include "game/objectives/objective_protocol.h"
#include "game/settings/settings_block.h"
#include "game/settings/settings_records.h"
#include "game/ui/front_end_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/unlock_items.h"
#include "tests/game/objectives/objective_slot_fixture.h"

#include <gtest/gtest.h>

namespace korvend::objectives::test {
namespace {

constexpr int32_t kKind2Key = 0x20000;
constexpr int32_t kTargetId = 77;

class Kind2Test : public ObjectiveSlotFixture {
 protected:
  void SetUp() override {
    ObjectiveSlotFixture::SetUp();
    nodes::ClearScriptedNodes();
    player::PlayerRecordAt(0)->scalar_a = 5.0f;
    // Normal play: mode 7's main game, where items unlock.
    app_modes::gAppModeRecord->current_mode = 7;
    *ui::gFrontEndMode = ui::kFrontEndMainGame;
  }
  void TearDown() override {
    nodes::ClearScriptedNodes();
    ObjectiveSlotFixture::TearDown();
  }
  static void AddTarget(float progress) {
    nodes::ScriptedNode node;
    node.id = kTargetId;
    node.object_flags = nodes::kObjectTarget;
    node.progress = progress;
    nodes::AddScriptedNode(node);
  }
  // Starts kind 2 and runs the passes that take it to the race (phase 20).
  int32_t StartRace(float start_value = 1.0f) {
    const int32_t index = StartObjectiveSlot(kKind2Key, start_value);
    Pass();  // init, phase 0 -> 1
    Pass();  // the start test, 10, 20 and a first race step
    return index;
  }
  static Kind2ObjectiveData& Data(int32_t index) { return *GuestRecord<Kind2ObjectiveData>(Slot(index).handlerData); }
  static size_t NodeCalls(const char* name) {
    size_t n = 0;
    for (const nodes::NodeServiceCall& call : nodes::GetNodeServiceCalls()) n += call.name == name;
    return n;
  }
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

TEST_F(Kind2Test, ItWaitsBelowItsStartValueThenRacesAtOnce) {
  AddTarget(0.0f);
  const int32_t index = StartRace(6.0f);
  EXPECT_EQ(Slot(index).phase.get(), kPhaseWaiting);
  player::PlayerRecordAt(0)->scalar_a = 6.0f;
  Pass();
  EXPECT_EQ(Slot(index).phase.get(), kPhaseRunning) << "phases 10 and 20 in the start's pass";
  EXPECT_EQ(Data(index).targetId.get(), kTargetId);
  EXPECT_EQ(Data(index).targetFound.get(), 1);
  EXPECT_NE(nodes::FindScriptedNode(kTargetId)->flags & nodes::kNodeObjectiveMark, 0u) << "the target is marked";
  EXPECT_EQ(stage_events::gStageEventStatus->recorded_level.get(), 0) << "the stage entry is recorded";
}

TEST_F(Kind2Test, TheRaceDecidesByCountProgressAndTime) {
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
    RestartScoreBoard();
    ASSERT_EQ(CreateObjectiveSlotTask(0), 1u);
    stage_events::ResetStageEventStatus();
    nodes::ClearScriptedNodes();
    settings::GetGameOptions()->unlocked_low = 0;
    AddTarget(0.0f);
    const int32_t index = StartRace();
    ASSERT_EQ(Slot(index).phase.get(), kPhaseRunning);
    const uint32_t before = Record(0).total_score;
    nodes::FindScriptedNode(kTargetId)->progress = c.progress;
    nodes::SetTask7PlayerDestroyedCount(c.count);
    Slot(index).elapsed = c.elapsed;
    Pass();
    EXPECT_EQ(Slot(index).resultValue.get(), c.value);
    EXPECT_EQ(Slot(index).phase.get(), c.value != 0 ? kPhaseResultShown : kPhaseRunning);
    EXPECT_EQ(Record(0).total_score.get() - before, c.paid);
    EXPECT_EQ(ui::HasUnlockedItem(kUnlockedByKind2) != 0u, c.unlocked);
  }
}

TEST_F(Kind2Test, TheCuesAreUsedUpOnce) {
  AddTarget(0.0f);
  const int32_t index = StartRace();
  nodes::FindScriptedNode(kTargetId)->progress = *kKind2NearProgress;
  Pass();
  EXPECT_EQ(Data(index).nearCuePlayed, 1u) << "exactly at the near-limit progress";
  // The lead check finds no vector for the target: used up all the same.
  EXPECT_EQ(Data(index).leadCuePlayed, 1u);
  EXPECT_EQ(Slot(index).resultValue.get(), 0);
}

TEST_F(Kind2Test, AFailureStopsTheNodeEachPassThenDestroysIt) {
  AddTarget(0.0f);
  const int32_t index = StartRace();
  nodes::FindScriptedNode(kTargetId)->progress = 100.0f;
  Pass();
  ASSERT_EQ(Slot(index).phase.get(), kPhaseResultShown);
  EXPECT_EQ(nodes::FindScriptedNode(kTargetId)->flags & nodes::kNodeObjectiveMark, 0u) << "the mark goes with the result";
  // The marker's end animation needs passes of its own.
  int passes = 0;
  while (Slot(index).phase == kPhaseResultShown && passes < 600) {
    Pass();
    ++passes;
  }
  EXPECT_EQ(NodeCalls("SetTask7NodeEnabled"), static_cast<size_t>(passes));
  EXPECT_EQ(Slot(index).phase.get(), kPhaseFinal);
  Pass();
  EXPECT_EQ(nodes::FindScriptedNode(kTargetId), nullptr) << "destroyed at -1";
  EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr()) << "and the slot released";
  EXPECT_EQ(Slot(index).flags & kSlotMarkerAlt, 0u) << "the exit clears markerAlt";
}

TEST_F(Kind2Test, AFinishedStageEntryEndsWithoutAResult) {
  stage_events::StageProgressBlock& block = stage_events::gStageEventStatus->progress;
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

TEST_F(Kind2Test, WithoutItsBlockTheObjectiveEndsInItsFirstPass) {
  const int32_t index = StartObjectiveSlot(kKind2Key, 0.0f);
  // What the init leaves without a block from the game heap.
  Slot(index).flags = Slot(index).flags | kSlotInitDone;
  Slot(index).handlerData = 0;
  Slot(index).phase = kPhaseFinal;
  Pass();
  EXPECT_EQ(GetObjectiveSlot(index), ObjectiveSlotPtr());
  EXPECT_EQ(Slot(index).resultValue.get(), 0);
}

TEST(ObjectivePeerResult, TheTopGradeIsTestedFirstAndNeedsTheKindBit) {
  EXPECT_EQ(PeerResultValue({0x200u | 0x10u | 0x8u, 0}, kKind2StatusBit), 3);
  EXPECT_EQ(PeerResultValue({0x200u | 0x4u | 0x8u, 0}, kKind2StatusBit), 2);
  EXPECT_EQ(PeerResultValue({0x200u | 0x8u, 0}, kKind2StatusBit), 1);
  EXPECT_EQ(PeerResultValue({0x200u, 0}, kKind2StatusBit), 0) << "no result bit";
  EXPECT_EQ(PeerResultValue({0x10u, 0}, kKind2StatusBit), 0) << "no kind bit";
}

}  // namespace
}  // namespace korvend::objectives::test
