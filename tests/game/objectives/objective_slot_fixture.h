#pragma once
// The score fixture (task 42 on player record 0) with task 8 made on it,
// the stage's progress block reset, and test handlers that record what the
// update pass calls.

#include "game/flow/game_state.h"
#include "game/objectives/objective_slot_life_cycle.h"
#include "game/objectives/objective_slot_queries.h"
#include "game/objectives/objective_slot_task.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_memory.h"
#include "generated/default/function_table.h"
#include "generated/default/title_image.h"
#include "tests/game/score/score_fixture.h"

#include <string>
#include <vector>

namespace korvend::objectives::test {

// The handler calls in order, as "init 0", "update 0", "exit 0" (the slot
// index); the exit also notes whether the marker and the data were still
// there ("exit 0 marker data").
inline std::vector<std::string> gCalls;
// What the init handler leaves in runState and phase.
inline int32_t gInitRunState = 0;
inline int32_t gInitPhase = 10;

inline void TestInit(uint32_t slot) {
  ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  gCalls.push_back("init " + std::to_string(s.index.get()));
  if (gInitRunState != 0) s.runState = gInitRunState;
  s.phase = gInitPhase;
}
inline void TestUpdate(uint32_t slot) {
  gCalls.push_back("update " + std::to_string(GuestRecord<ObjectiveSlot>(slot)->index.get()));
}
inline void TestExit(uint32_t slot) {
  const ObjectiveSlot& s = *GuestRecord<ObjectiveSlot>(slot);
  std::string call = "exit " + std::to_string(s.index.get());
  if (s.marker) call += " marker";
  if (s.handlerData != 0u) call += " data";
  gCalls.push_back(call);
}

inline constexpr GuestFunctionDef kHandlerFunctions[] = {GUEST_FUNCTION(TestInit), GUEST_FUNCTION(TestUpdate),
                                                         GUEST_FUNCTION(TestExit)};

// A key of kind 0, which has no installer: the tests give its handlers.
inline constexpr int32_t kPlainKey = 0x00000;

class ObjectiveSlotFixture : public score::test::ScoreFixture {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    static const GuestFunctionTable table = TitleFunctionsWith(kHandlerFunctions);
    InstallGuestFunctionTable(table);
  }
  void SetUp() override {
    ScoreFixture::SetUp();
    stage_events::ResetStageEventStatus();
    flow::SetGameValueC(0);
    flow::gGameState->mask_word = 0u;
    gCalls.clear();
    gInitRunState = 0;
    gInitPhase = 10;
    ASSERT_EQ(CreateObjectiveSlotTask(0), 1u);
  }

  static ObjectiveSlotTaskWork& Work() { return *GuestRecord<ObjectiveSlotTaskWork>(ObjectiveSlotTaskArea()); }
  static void Pass() { UpdateObjectiveSlotTask(ObjectiveSlotTaskArea()); }
  // Starts `key` with the test handlers; the slot's index.
  static int32_t StartWithHandlers(int32_t key, float value = 0.0f) {
    const int32_t index = StartObjectiveSlot(key, value);
    if (index >= 0) {
      SetObjectiveSlotHandlers(index, GuestAddressOf<&TestInit>(), GuestAddressOf<&TestUpdate>(),
                               GuestAddressOf<&TestExit>(), 0);
    }
    return index;
  }
  static ObjectiveSlot& Slot(int32_t index) { return Work().slots[index]; }
};

}  // namespace korvend::objectives::test
