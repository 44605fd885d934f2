#pragma once
// Task 'GSWT' on the recording graphics device over a fresh task manager,
// scene objects with the demo data's
// loading-screen bank in slot 5, player record 0 current, the input map with
// no controller and 60 frames a second. The task is made with the real
// update, exit and draw handlers but an empty init, so no load starts; a test
// holds the set-up by marking a load as pending. Every marker range of the
// bank lasts ten advances.

#include "game/audio/sound_calls.h"
#include "game/controllers/controller_polling.h"
#include "game/controllers/controller_state.h"
#include "game/core/service_manager.h"
#include "game/data/load_request.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_state.h"
#include "game/flow/gswt_task.h"
#include "game/flow/image_constants_sequence_screens.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/models/model_package_data.h"
#include "game/player/player_records.h"
#include "game/collision/collision_block.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/sprites/sprite_package_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/input_map.h"
#include "game/tasks/pad_input.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/menu_result_screen.h"
#include "game/ui/menu_select_screen.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/game/render/gl/gl_device_fixture.h"
#include "tests/support/collision_groups.h"
#include "tests/support/installed_scene_banks.h"
#include "tests/support/screen_task_modules.h"
#include "tools/model_package_writer.h"
#include "platform/xapi/physical_memory.h"
#include "tests/support/music_slots.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace korvend::flow::test {

inline constexpr float kFramesPerSecond = korvend::test::kScreenFramesPerSecond;
inline constexpr uint32_t kHoldButtonHeld = 0x400;  // TestPadButton code 5
inline constexpr uint32_t kChoiceButton = 0x1;
inline constexpr int32_t kTravelFrames = 30;  // half a second

class GswtTest : public render::test::GlDeviceFixture {
 protected:
  void SetUp() override {
    GlDeviceFixture::SetUp();
    math::ConstructMatrixStack();
    korvend::test::ResetScreenTaskModules();
    std::memset(static_cast<void*>(tasks::PadStateSlot(0).get()), 0, sizeof(tasks::PadInput));
    core::ConstructControllerTable(GuestPtrTo(&tasks::gInputMap->controllers));
    tasks::InitInputMap();
    std::memset(static_cast<void*>(ui::gMenuResult.get()), 0, sizeof(ui::MenuResultRecord));
    *ui::gFrontEndMode = 0;
    *core::gServiceManagerRefs = 0;
    *core::gServiceManager = GuestPtr<core::ServiceManager>();
    ui::MenuSelectScreenConstruct(ui::MenuSelectScreenPtr(ui::gMenuSelectScreen.address()));
    *gGswtPathFlags = 0;
    for (int32_t package : kGswtSpritePackages) {
      sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(package)).references = 0;
    }
    music_.emplace();
    korvend::test::ResetCueRequests();
    banks_.Install(kGswtSceneBankSlot, tools::DemoSceneBanks()[kGswtSceneBankSlot].second);
    ServeDemoModels();
    korvend::test::ClearCollisionBlock();
    korvend::test::InstallResidentCollisionGroup();
    task_ = StartTask();
  }

  void TearDown() override {
    EndTasks();
    music_.reset();
    data::LoadRequestAt(models::gModelPackageRequest.address()) = data::LoadRequest{};
    xapi::XPhysicalFree(model_file_);
    GlDeviceFixture::TearDown();
  }

  // The demo stage model file as the loaded model package, for the registry
  // the set-up creates (the hold effects' models are in it).
  void ServeDemoModels() {
    const std::vector<uint8_t> bytes = tools::BuildModelPackage(tools::DemoModelPackage()).bytes;
    model_file_ = xapi::XPhysicalAlloc(static_cast<uint32_t>(bytes.size()), 0, 0, 0x20000404);
    std::memcpy(GuestRecord<uint8_t>(model_file_), bytes.data(), bytes.size());
    data::LoadRequest& request = data::LoadRequestAt(models::gModelPackageRequest.address());
    request.state = data::kLoadComplete;
    request.data = model_file_;
    request.size = static_cast<uint32_t>(bytes.size());
  }

  // The exit handler would release references that the empty init never took.
  static void EndTasks() {
    for (tasks::TaskPtr task = tasks::FindTaskByTag(kGswtTag); task; task = tasks::FindTaskByTag(kGswtTag)) {
      const uint32_t none = GuestAddressOf<&tasks::NullTaskHandler>();
      tasks::SetTaskHandlers(task, none, none, none, none);
      tasks::KillTask(task);
      tasks::RunTaskPass();
    }
    tasks::DestroyAllTasks();
  }

  static tasks::TaskPtr StartTask() {
    tasks::TaskPtr task = tasks::CreateTaggedTask(kGswtTag, sizeof(GswtWork), 5);
    EXPECT_TRUE(task);
    tasks::SetTaskHandlers(task, GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&GswtTaskUpdate>(),
                           GuestAddressOf<&GswtExit>(), GuestAddressOf<&GswtDraw>());
    return task;
  }

  // A fresh task on the same run (the path records stay as they are).
  void Restart() {
    EndTasks();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    task_ = StartTask();
  }

  GswtWork& Work() const { return *GuestRecord<GswtWork>(tasks::GetTaskWorkArea(task_)); }
  GswtFigure& Figure(int32_t i) const { return Work().figures[i]; }
  // The transform slot of figure i's instance, or null without one; the
  // instance's update places it at the figure's matrix (has_matrix 1).
  const collision::TransformSlot* FigureSlot(int32_t i) const {
    const GswtFigure& f = Figure(i);
    if (!f.model) return nullptr;
    for (int32_t k = 0; k < collision::TransformSlotCount(); ++k) {
      if (collision::SlotAt(k).key == f.model->transform_slot) return &collision::SlotAt(k);
    }
    return nullptr;
  }
  bool FigureUpdated(int32_t i) const {
    const collision::TransformSlot* slot = FigureSlot(i);
    return slot != nullptr && slot->has_matrix != 0u;
  }
  bool TaskAlive() const { return tasks::IsTaggedTaskAlive(kGswtTag) != 0; }
  scene::SceneHandlePtr Slot(int32_t k) const { return SlotHandle(Work().slots[k]); }
  bool SlotHeld(int32_t k) const { return Work().slots[k].object.address() != 0; }

  // One update pass with button 5 held or the choice button newly pressed.
  void Frame(bool hold = false, bool choice = false) {
    tasks::PadStateSlot(0)->held = hold ? kHoldButtonHeld : 0u;
    core::ControllerState& pad = tasks::gInputMap->controllers.controllers[0];
    pad.connected = 1;
    pad.pressed = choice ? kChoiceButton : 0u;
    tasks::RunTaskPass();
    tasks::PadStateSlot(0)->held = 0u;
    pad.pressed = 0u;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  static void SetRosterPlay(bool on) {
    gGameState->flags = on ? gGameState->flags | kGameFlagRosterPlay : gGameState->flags & ~kGameFlagRosterPlay;
  }
  static void SetPlayer(int32_t id, int32_t type, int32_t variant) {
    player::PlayerRecordAt(0)->index = id;
    player::PlayerRecordAt(0)->type = type;
    player::PlayerRecordAt(0)->variant = variant;
  }

  static size_t SoundCount(uint32_t cue) {
    const std::vector<uint32_t> cues = korvend::test::PlayedCues();
    return static_cast<size_t>(std::count(cues.begin(), cues.end(), cue));
  }

 private:
  korvend::test::InstalledSceneBanks banks_;
  std::optional<korvend::test::MusicSlots> music_;
  uint32_t model_file_ = 0;
  tasks::TaskPtr task_;
};

}  // namespace korvend::flow::test
