#pragma once
// The slot fixture with a live task 7 and the overlay effect's task 54
// beside task 8, the player's scalar at 5, and the helpers the kinds'
// tests share: a fresh stage, the scripts' effects, an open peer roster
// and a game heap that refuses every block.

#include "game/camera/effects/overlay_effect_calls.h"
#include "game/camera/effects/overlay_effect_task.h"
#include "game/flow/game_state.h"
#include "game/objectives/image_constants_objectives.h"
#include "game/ui/game_memory.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/game/objectives/objective_slot_fixture.h"
#include "tests/support/final_roster.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvend::objectives::test {

class ObjectiveKindFixture : public ObjectiveSlotFixture {
 protected:
  void SetUp() override {
    ObjectiveSlotFixture::SetUp();
    StartNodes();
    player::PlayerRecordAt(0)->scalar_a = 5.0f;
  }
  void TearDown() override {
    *roster::gRosterEntryCount = 0;
    *roster::gRosterReadyCount = 0;
    flow::gGameState->flags = flow::gGameState->flags & ~flow::kGameFlagRosterPlay;
    ObjectiveSlotFixture::TearDown();
  }
  static void StartNodes() {
    nodes::test::StartLiveTask7();
    ASSERT_NE(camera::CreateOverlayEffectTask(0), 0u);
  }
  // A case of a table: the stage's tasks made afresh, the progress block reset.
  void Restart() {
    RestartScoreBoard();
    ASSERT_EQ(CreateObjectiveSlotTask(0), 1u);
    StartNodes();
    stage_events::ResetStageEventStatus();
  }
  static void SetGameFlag23(bool on) {
    flow::gGameState->flags = on ? flow::gGameState->flags | flow::kGameFlagRosterPlay
                                 : flow::gGameState->flags & ~flow::kGameFlagRosterPlay;
  }
  // The overlay effect a script asked for (-1 for none), ended at once so
  // the script moves on.
  static int32_t TakeEffect() {
    const int32_t id = camera::GetOverlayEffectId();
    camera::CancelOverlayEffect();
    return id;
  }
  static int32_t EffectOf(const ImageConstant<ObjectiveScript2>& script) {
    return GuestRecord<ObjectiveScriptEntry>(script.address())->effectId;
  }
  // A roster whose gate A is open; `mode` its mode byte (0: the peer decides).
  static void OpenPeerRoster(uint8_t mode = 0) {
    roster::RosterRecord* r = korvend::test::StartFinalRoster();
    ASSERT_TRUE(r);
    r->flags = 0x28;
    r->entries[1].flags = 0x28;
    r->mode = mode;
    ASSERT_EQ(flow::CheckRosterGateA(), 1u);
  }
  // Runs one pass with the game heap exhausted.
  static void PassWithoutMemory() {
    std::vector<uint32_t> held;
    for (int32_t size = 1 << 20; size >= 4; size /= 4) {
      while (const uint32_t block = ui::AllocGameMemory(size, 0)) held.push_back(block);
    }
    Pass();
    for (const uint32_t block : held) ui::FreeGameMemory(block);
  }
};

}  // namespace korvend::objectives::test
