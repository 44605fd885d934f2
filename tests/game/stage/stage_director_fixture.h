#pragma once
// Task 16 over a fresh task manager, run pass by pass, with its data ready:
// scene banks 6 and 7 hold a (fake) model table, every sprite package slot is
// held and loaded, the pad demo reads as loaded, the frame factor is 60.
// A test holds a package as loading or the demo as not loaded to make the
// director wait.

#include "game/audio/sound_calls.h"
#include "game/memory/heap_set.h"
#include "game/object_pool/ground/stage_sprite_packages.h"
#include "game/player/player_records.h"
#include "game/scene/scene_bank.h"
#include "game/sprites/sprite_package_records.h"
#include "game/stage/image_constants_stage_director.h"
#include "game/stage/stage_director.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/music_slots.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>
#include <optional>

namespace korvend::stage::test {

class StageDirectorTest : public ::testing::Test {
 protected:
  static constexpr int32_t kBaseReferences = 2;
  static constexpr uint32_t kFakeModelTable = 0x40002000;

  static void SetUpTestSuite() { LoadTitleImage(); }

  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    tasks::gFrameTimer->step_factor = 60.0f;
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    *object_pool::gHeldPackageStage = object_pool::gHeldPackageStage.value();
    sprites::gSpritePackageHeader->queue_head = 0;
    for (int32_t slot = 0; slot < sprites::kSpritePackageSlotCount; ++slot) {
      sprites::SpritePackageSlot& package = Package(slot);
      package.references = kBaseReferences;
      package.loaded = 1;
      package.option = 1;
    }
    for (int32_t bank : {6, 7}) {
      scene::SceneDataBank& slot = scene::gSceneBankModule->slots[bank];
      slot.models = kFakeModelTable;
      slot.count = 0;  // no model: objects are made without one
      slot.references = 1;
      slot.state = 0;
    }
    tasks::gPadInputModule->demo_loaded = 1;
    music_.emplace();
    korvend::test::ResetCueRequests();
    saved_states_ = *kDirectorStartupStates;
    saved_duration_ = *kDemoStageDuration;
  }

  void TearDown() override {
    tasks::DestroyAllTasks();
    music_.reset();
    *kDirectorStartupStates = saved_states_;
    *kDemoStageDuration = saved_duration_;
    tasks::SetTaskHold(0);
  }

  static sprites::SpritePackageSlot& Package(int32_t slot) {
    return sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(slot));
  }
  static StageDirectorWork& Work() { return *FindStageDirector(); }
  static tasks::TaskPtr Director() { return tasks::FindTaskById(kStageDirectorTaskId); }
  static DirectorPtr WorkPtr() { return DirectorPtr(tasks::FindTaskWorkArea(kStageDirectorTaskId)); }
  // Not killed: the update has not ended the presentation.
  static bool Alive() { return tasks::IsTaskAlive(kStageDirectorTaskId) != 0u; }

  // The handlers run as the task's own pass would run them, with the
  // director current (so the stage tasks become its children), but the
  // passes themselves are left out: the stage tasks' own handlers need the
  // whole running title.
  template <typename Handler>
  static void AsDirector(Handler handler) {
    tasks::gTaskManager->current = Director();
    handler(WorkPtr());
    tasks::gTaskManager->current = tasks::TaskPtr();
  }
  // Started and initialised, with its pad demo (if any) loaded at once.
  static void Start(int32_t code) {
    StartStageDirector(code);
    AsDirector(StageDirectorInit);
    tasks::gPadInputModule->demo_loaded = 1;
  }
  static void Update() { AsDirector(StageDirectorUpdate); }
  static void Exit() { AsDirector(StageDirectorExit); }
  // Updates until the director ends itself or `limit` ran; how many ran.
  static int32_t UpdatesUntilEnded(int32_t limit) {
    int32_t updates = 0;
    while (Alive() && updates < limit) {
      Update();
      ++updates;
    }
    return updates;
  }
  // Keys of the director's children in creation order: the id, or the tag.
  static std::vector<uint32_t> ChildKeys() {
    std::vector<uint32_t> keys;
    const tasks::TaskPtr director = tasks::FindTaskById(kStageDirectorTaskId);
    if (!director) return keys;
    for (tasks::TaskPtr c = director->first_child; c; c = c->next_sibling) keys.push_back(c->key2);
    return keys;
  }
  static std::vector<uint32_t> Sounds() { return korvend::test::PlayedCues(); }

 private:
  GuestThreadContext thread_;
  std::optional<korvend::test::MusicSlots> music_;
  std::array<be_i32, kDirectorStartupStateCount> saved_states_{};
  be_f32 saved_duration_{};
};

}  // namespace korvend::stage::test
