/*
 * Runs every parameter-set test on guest tables that are loaded once per suite and puts back what
 * the test changed. The base SetUp saves the words that TearDown writes back, so a derived fixture
 * must call it before it changes anything. The static helpers work directly on the shared guest
 * records: some select the mode, the stages and the event, others give the sets and the working
 * copy to compare.
 */
#pragma once
// What the parameter-set tests share: the title image with the 28 sets
// completed by their initialisers, a task manager and a guest thread; the
// mode, stages, stage-event words, override and tables put back after each
// test.

#include "game/app_modes/app_mode_record.h"
#include "game/flow/game_state.h"
#include "game/globals/param_set_table.h"
#include "game/memory/heap_set.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "game/object_pool/param_sets/image_constants_param_tables.h"
#include "game/object_pool/param_sets/param_set_override.h"
#include "game/stage_events/stage_event_status.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::object_pool::test {

inline constexpr int32_t kGameplayMode = 7;

class ParamSetFixture : public testing::Test {
 protected:
  // Runs once for the whole suite, so a change that a test makes to these tables would reach the
  // next test if TearDown did not undo it.
  static void SetUpTestSuite() {
    LoadTitleImage();
    for (uint32_t set = 0; set < globals::kParamSetCount; ++set) globals::InitParamSet(set);
  }
  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    saved_mode_ = app_modes::gAppModeRecord->current_mode;
    saved_stage_ = flow::GetStageNumber();
    saved_next_ = flow::GetNextStageNumber();
    saved_event_ = *stage_events::gStageEventStatus;
    // A copy of the whole table, taken after the initialisers have run, so tests may write to any
    // set.
    saved_table_ = *globals::kParamSetTable;
    ClearParamSetOverride();
  }
  void TearDown() override {
    ClearParamSetOverride();
    RestoreTables();
    *globals::kParamSetTable = saved_table_;
    *stage_events::gStageEventStatus = saved_event_;
    app_modes::gAppModeRecord->current_mode = saved_mode_;
    flow::SetStageNumber(saved_stage_);
    flow::SetNextStageNumber(saved_next_);
    tasks::DestroyAllTasks();
  }

  static void RestoreTables() {
    // These two tables are rewritten from their initial values, so unlike the set table they need
    // no saved copy.
    kParamSetKeyTable.WriteInitialValue(reinterpret_cast<uint8_t*>(kParamSetKeyTable.get()));
    kParamSetSubTables.WriteInitialValue(reinterpret_cast<uint8_t*>(kParamSetSubTables.get()));
  }
  // Gives the table's own record, not a copy; k is not checked and must be below kParamSetCount.
  static globals::ParamSet& Set(uint32_t k) { return (*globals::kParamSetTable)[k]; }
  static ParamSetBody& Working() { return gCurrentParamSet->body; }
  // Compares bytes, so 0.0 and -0.0 count as different and any field can make it fail.
  static bool SameBody(const ParamSetBody& a, const ParamSetBody& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }
  // Covers the whole record, the key and the body address as well as the body.
  static bool PreviousFollows() {
    return std::memcmp(gPreviousParamSet.get(), gCurrentParamSet.get(), sizeof(CurrentParamSetRecord)) == 0;
  }

  // Play at `stage`, the event heading for `next` at `fade`.
  static void Play(int32_t stage, int32_t next) {
    app_modes::gAppModeRecord->current_mode = kGameplayMode;
    flow::SetStageNumber(stage);
    flow::SetNextStageNumber(next);
  }
  static void HoldStageEvent(float fade, bool flag_a) {
    stage_events::StageEventStatus& status = *stage_events::gStageEventStatus;
    // Flags are only added. A call with flag_a false does not take back an earlier DetourAhead or
    // transition step; EndStageEvent does that.
    uint32_t flags = status.flags | stage_events::StageEventFlag::Fading;
    if (flag_a) {
      flags |= stage_events::StageEventFlag::DetourAhead;
      status.transition_step = 1;
    }
    status.flags = flags;
    status.fade_level = fade;
  }
  static void EndStageEvent() {
    stage_events::StageEventStatus& status = *stage_events::gStageEventStatus;
    // Clears the two flags that HoldStageEvent may set and keeps the others; the fade level stays
    // as it was.
    status.flags = status.flags & ~(stage_events::StageEventFlag::Fading | stage_events::StageEventFlag::DetourAhead);
    status.transition_step = 0;
  }

  // As a member it is built before SetUp runs and destroyed after TearDown, so guest calls in both
  // have a thread.
  GuestThreadContext thread_;

 private:
  be_i32 saved_mode_{};
  int32_t saved_stage_ = 0;
  int32_t saved_next_ = 0;
  stage_events::StageEventStatus saved_event_{};
  globals::ParamSetTable saved_table_{};
};

}  // namespace korvend::object_pool::test
