#pragma once
// Task 'GSCT' over a fresh task manager, scene objects and player record 0,
// with the screen's bank installed (decision_scene_bank.h).

#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_state.h"
#include "game/flow/gsct_task.h"
#include "game/flow/image_constants_sequence_screens.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/player/player_records.h"
#include "game/figures/task47_entries.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/settings/settings_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/decision_scene_bank.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/screen_task_modules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::flow::test {

using korvend::test::DecisionBank;
using korvend::test::kDecisionBank;
using korvend::test::Text;

inline constexpr float kFramesPerSecond = korvend::test::kScreenFramesPerSecond;
// PlayerRecord states that PlayerGetModeSign reads as +1 and -1.
inline constexpr int32_t kDecidedYes = 3;
inline constexpr int32_t kDecidedNo = 4;

// Public: the scripted cases drive it from outside.
class GsctTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { LoadTitleImage(); }

  void SetUp() override {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    korvend::test::ResetScreenTaskModules();
    settings::gSettingsBlockA->options.bytes[0] = 0;
    SetVariant(0);
    figures::ClearTask47Entries();
    banks_.Install(kDecisionBank, DecisionBank());
  }

  void TearDown() override { tasks::DestroyAllTasks(); }

  void Start() {
    ASSERT_NE(CreateGsctTask(), 0u);
    tasks::RunTaskPass();  // init and the first update
  }

  // The variant flag follows the uses left in the run.
  static void SetVariant(int32_t v) { *settings::gRemainingCount = v; }
  static player::PlayerRecord& Player() { return *player::PlayerRecordAt(0); }

  GsctWorkPtr WorkPtr() const { return GsctWorkPtr(tasks::GetTaskWorkArea(tasks::FindTaskByTag(kGsctTag))); }
  GsctWork& Work() const { return *WorkPtr(); }
  SequenceObjectSlot& Slot(int k) const { return Work().slots[k]; }
  int32_t State(int k) const { return Slot(k).state; }
  bool Shown(int k) const { return Slot(k).object.address() != 0; }
  // The start marker of the slot's current range; empty without an object or range.
  std::string Range(int k) const {
    const scene::SceneObjectHandle object = Slot(k).object;
    if (!object || !object->start_label) return {};
    return Text(object->start_label->name);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) tasks::RunTaskPass();
  }
  // Runs updates until slot 9's intro has played.
  void ReachWaiting() {
    for (int i = 0; i < 20 && Work().phase != kGsctWaiting; ++i) tasks::RunTaskPass();
    ASSERT_EQ(Work().phase, kGsctWaiting);
  }
  void Decide(int32_t state) {
    Player().result_mode = state;
    tasks::RunTaskPass();
    ASSERT_EQ(Work().phase, kGsctDecided);
  }

 private:
  GuestThreadContext thread_;
  korvend::test::InstalledSceneBanks banks_;
};

}  // namespace korvend::flow::test
