#pragma once
// Task 37 over a fresh task manager, with recording step handlers that a
// test writes into the step table. Each handler records its call (which
// handler, phase, current step) and then runs the action the test gave it
// for that phase, if any. A roster (task 31) exists only when a test makes
// one; the current player is record 0 with id 0.

#include "game/flow/game_sequence_task.h"
#include "game/flow/game_state.h"
#include "game/flow/timed_effects.h"
#include "game/memory/heap_set.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/roster/roster_record.h"
#include "game/settings/play_stats_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace korvend::flow::test {

struct StepCall {
  char handler;  // 'A'..'D'
  uint32_t phase;
  int32_t step;
  bool operator==(const StepCall&) const = default;
};

inline std::vector<StepCall> gStepCalls;
// What a handler does after recording, by handler and phase.
inline std::map<std::pair<char, uint32_t>, std::function<void(GameState&)>> gStepActions;

template <char Name>
void RecordingStep(GameStatePtr gs) {
  gStepCalls.push_back({Name, gs->phase.get(), gs->step.get()});
  auto action = gStepActions.find({Name, gs->phase.get()});
  if (action != gStepActions.end()) action->second(*gs);
}

inline constexpr GuestFunctionDef kStepFunctions[] = {
    GUEST_FUNCTION(RecordingStep<'A'>), GUEST_FUNCTION(RecordingStep<'B'>),
    GUEST_FUNCTION(RecordingStep<'C'>), GUEST_FUNCTION(RecordingStep<'D'>)};

template <char Name>
uint32_t StepHandlerAddress() {
  return GuestAddressOf<&RecordingStep<Name>>();
}

class GameSequenceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    LoadTitleImage();
    static const GuestFunctionTable table = TitleFunctionsWith(kStepFunctions);
    InstallGuestFunctionTable(table);
  }

  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    player::gPlayerModuleState->flags = 0;
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    *roster::gRosterReadyCount = 0;
    *roster::gRosterEntryCount = 0;
    std::memset(static_cast<void*>(gGameState.get()), 0, sizeof(GameState));
    std::memset(static_cast<void*>(settings::gRunStats.get()), 0, sizeof(settings::RunStats));
    GameStepTable->fill(be_u32{0});
    gStepCalls.clear();
    gStepActions.clear();
  }

  void TearDown() override {
    tasks::DestroyAllTasks();
    GameStepTable->fill(be_u32{0});
  }

  static GameState& State() { return *gGameState; }
  static void SetStep(int32_t step, uint32_t handler) { (*GameStepTable)[static_cast<size_t>(step)] = handler; }

  // Task 37 created and its first pass run: init, then step 0 entered.
  void StartSequence() {
    CreateGameSequenceTask();
    tasks::RunTaskPass();
    ASSERT_EQ(State().step, 0);
  }

  // One pass, returning the step calls it made.
  std::vector<StepCall> Frame() {
    gStepCalls.clear();
    tasks::RunTaskPass();
    return gStepCalls;
  }

  // Task 31 with a zeroed roster; the local entry is 0, the other entry 1.
  roster::RosterRecord& MakeRoster() {
    tasks::TaskPtr task = tasks::CreateTask(roster::kRosterTaskId, sizeof(roster::RosterRecord), 6);
    EXPECT_TRUE(task);
    auto* roster = GuestRecord<roster::RosterRecord>(tasks::FindTaskWorkArea(roster::kRosterTaskId));
    std::memset(static_cast<void*>(roster), 0, sizeof(roster::RosterRecord));
    return *roster;
  }
  // The roster open and, when `final`, in its final phase with two entries.
  static void SetRosterPhase(roster::RosterRecord& roster, bool final) {
    roster.active = 1;
    *roster::gRosterEntryCount = 2;
    *roster::gRosterReadyCount = final ? 2 : 0;
    roster.phase = 3;
    roster.final_word = 1;
    roster.final_flag = 1;
  }

 private:
  GuestThreadContext thread_;
};

}  // namespace korvend::flow::test
