#pragma once
// Task 49 over a fresh task manager, scene objects, draw layers and player
// records. The task is made with the real update, exit and draw handlers but
// an empty init, so no load starts; a test holds the set-up by marking asset
// slot 8 or scene bank 6 as loading. The animation markers resolve to short
// ranges so that intro and outro end within a few frames.

#include "game/audio/sound_calls.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_state.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/name_entry/image_constants_name_entry.h"
#include "game/name_entry/name_entry_task.h"
#include "game/player/player_records.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/guest_string.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/music_slots.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <optional>

namespace korvend::name_entry::test {

inline constexpr float kFramesPerSecond = 60.0f;
inline constexpr uint32_t kPadSelect = 0x100;
inline constexpr uint32_t kPadFinish = 0x1;
inline constexpr uint32_t kPadDown = 0x80;
inline constexpr uint32_t kPadUp = 0x40;

// Bank 6 as the demo data folder has it, every node carrying the screen's
// labels: intro 0..6, loop 6..12, outro 12..18, so each range lasts six
// advances.
inline tools::ScenePackageSpec NameEntryBank() {
  const auto Name = [](const auto& text) { return std::string(ReadGuestString(text.address())); };
  const std::vector<tools::LabelSpec> labels = {{0.0f, Name(kIntroStart)},   {6.0f, Name(kIntroEnd)},
                                                {6.0f, Name(kLoopStart)},    {12.0f, Name(kLoopEnd)},
                                                {12.0f, Name(kOutroStart)}, {18.0f, Name(kOutroEnd)}};
  tools::ScenePackageSpec spec = tools::DemoSceneBanks()[kNameEntrySceneBank].second;
  for (tools::SceneModelSpec& model : spec.models) {
    for (tools::NodeListSpec& list : model.lists) {
      for (tools::NodeSpec& node : list.nodes) node.labels = labels;
    }
  }
  return spec;
}

class NameEntryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }

  void SetUp() override {
    core::InitHeapSet();
    math::ConstructMatrixStack();  // the scene objects draw through it
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    tasks::gFrameTimer->step_factor = kFramesPerSecond;
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    std::memset(static_cast<void*>(tasks::PadStateSlot(0).get()), 0, sizeof(tasks::PadInput));
    std::memset(static_cast<void*>(flow::gGameState.get()), 0, sizeof(flow::GameState));
    flow::gGameState->requested_step = kNameEntryStep;
    flow::gGameState->step = kNameEntryStep;
    korvend::test::ResetCueRequests();
    music_.emplace();
    banks_.Install(kNameEntrySceneBank, NameEntryBank());
    task_ = tasks::CreateTask(kNameEntryTaskId, sizeof(NameEntryTask), kNameEntryGroup);
    ASSERT_TRUE(task_);
    tasks::SetTaskHandlers(task_, GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&Task49Update>(),
                           GuestAddressOf<&Task49Exit>(), GuestAddressOf<&Task49Draw>());
  }

  // The exit handler would release references that the empty init never
  // took; its own test takes them.
  void TearDown() override {
    if (tasks::TaskPtr task = tasks::FindLiveTask(kNameEntryTaskId)) {
      const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
      tasks::SetTaskHandlers(task, none, none, none, none);
    }
    tasks::DestroyAllTasks();
    music_.reset();
  }

  // A fresh start for each case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }

  NameEntryPtr WorkPtr() const { return NameEntryPtr(tasks::FindTaskWorkArea(kNameEntryTaskId)); }
  NameEntryTask& Work() const { return *WorkPtr(); }
  bool TaskAlive() const { return tasks::IsTaskAlive(kNameEntryTaskId) != 0; }

  // One update pass with the pad record's words for that frame.
  void Frame(uint32_t held = 0, uint32_t pressed = 0) {
    tasks::PadInput& pad = *tasks::PadStateSlot(0);
    pad.held = held;
    pad.pressed = pressed;
    tasks::RunTaskPass();
    pad.held = 0;
    pad.pressed = 0;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Set-up, then the intro: the entry state's first frame has run.
  void ReachEntry() {
    Frame();
    ASSERT_EQ(Work().set_up, 1);
    while (Work().state == kIntro) Frame();
    ASSERT_EQ(Work().state, kEntry);
    ASSERT_EQ(Work().frame, 121);
  }
  // Runs frames until the wheel rests.
  void Settle() {
    for (int i = 0; i < 400 && Work().wheel_position != Work().wheel_target; ++i) Frame();
    ASSERT_EQ(Work().wheel_position, Work().wheel_target);
  }
  void PutWheelAt(int32_t index) {
    Work().wheel_position = index;
    Work().wheel_target = index;
  }

  static size_t SoundCount(uint32_t cue) {
    const std::vector<uint32_t> cues = korvend::test::PlayedCues();
    return static_cast<size_t>(std::count(cues.begin(), cues.end(), static_cast<uint32_t>(cue)));
  }
  static std::string StoredName() { return std::string(player::PlayerRecordAt(0)->short_text); }
  scene::SceneHandlePtr Slot(int32_t i) const { return NameEntrySlotHandle(WorkPtr(), i); }
  korvend::test::InstalledSceneBanks& Banks() { return banks_; }
  bool SlotHeld(int32_t i) const { return Work().slots[i].handle.address() != 0; }

  static int32_t WheelIndex(uint8_t c) {
    const auto& wheel = *NameWheelTable;
    return static_cast<int32_t>(std::find(wheel.begin(), wheel.begin() + kWheelSize, c) - wheel.begin());
  }

 private:
  GuestThreadContext thread_;
  std::optional<korvend::test::MusicSlots> music_;
  korvend::test::InstalledSceneBanks banks_;
  tasks::TaskPtr task_;
};

}  // namespace korvend::name_entry::test
