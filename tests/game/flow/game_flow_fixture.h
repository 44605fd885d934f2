#pragma once
// The whole game flow on the stand-ins: task 37 made by the gameplay mode and
// stepped frame by frame through full task passes over a fresh task manager.
// Every sprite package slot is held and loaded and the selection and
// loading-screen assets are held, so no acquisition starts a load; scene
// bank 5 holds the demo data's loading-screen models and bank 2 a model for
// every id the end show asks for. The frame rate is 60; the stand-in tasks
// report two frames after they start.

#include "tests/game/nodes/node_data_install.h"
#include "game/app_modes/app_mode_record.h"
#include "game/app_modes/mode_handlers.h"
#include "game/audio/sound_calls.h"
#include "game/audio/sound_player_task.h"
#include "game/controllers/controller_polling.h"
#include "game/controllers/controller_state.h"
#include "game/core/system_state.h"
#include "game/draw/asset_slots.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_module.h"
#include "game/flow/game_sequence_task.h"
#include "game/flow/game_state.h"
#include "game/flow/gswt_task.h"
#include "game/flow/step_handlers.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/player/player_records.h"
#include "game/stage_events/stage_event_status.h"
#include "game/settings/save_image.h"
#include "game/settings/save_work_area.h"
#include "game/object_pool/ground/stage_sprite_packages.h"
#include "game/scene/scene_bank.h"
#include "game/sprites/sprite_package_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/input_map.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/menu_result_screen.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"
#include "tools/scene_package_writer.h"
#include "tests/support/music_slots.h"
#include "tests/support/cue_requests.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace korvend::flow::test {

// Enough for the slowest step (the loading screen's figure leaving).
inline constexpr int32_t kFlowStepFrameLimit = 2000;

// Bank 2: a short animated model for every id up to the end show's.
inline tools::ScenePackageSpec EndShowBank() {
  tools::SceneModelSpec model;
  model.end_time = 3.0f;
  tools::NodeSpec node = tools::MakeNode("root");
  node.end_time = model.end_time;
  model.lists.push_back({{node}});
  return {std::vector<tools::SceneModelSpec>(0x10, model)};
}

class GameFlowTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { LoadTitleImage(); }

  void SetUp() override {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    tasks::gFrameTimer->step_factor = 60.0f;
    tasks::gFrameTimer->catch_up_count = 0;
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    draw::gDrawAssetModule->shared_factor = 1.0f;
    for (uint32_t slot : {5u, static_cast<uint32_t>(kGswtAssetSlot)}) draw::AssetSlotAt(slot).references = 1;
    std::memset(static_cast<void*>(scene::gSceneBankModule.get()), 0, sizeof(scene::SceneBankModule));
    const auto demo = tools::DemoSceneBanks();
    for (int32_t slot : {4, kGswtSceneBankSlot}) {
      banks_.Install(slot, demo[static_cast<size_t>(slot)].second);
      scene::gSceneBankModule->slots[slot].references = 1;
    }
    banks_.Install(2, EndShowBank());
    scene::gSceneBankModule->slots[2].references = 1;
    sprites::gSpritePackageHeader->queue_head = 0;
    for (int32_t slot = 0; slot < sprites::kSpritePackageSlotCount; ++slot) {
      sprites::SpritePackageSlot& package = sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(slot));
      package.references = 2;
      package.loaded = 1;
      package.option = 1;
    }
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    std::memset(static_cast<void*>(gGameState.get()), 0, sizeof(GameState));
    std::memset(static_cast<void*>(ui::gMenuResult.get()), 0, sizeof(ui::MenuResultRecord));
    music_.emplace();
    *ui::gFrontEndMode = 0;
    *object_pool::gHeldPackageStage = object_pool::gHeldPackageStage.value();
    stage_events::ResetStageEventStatus();
    core::ConstructControllerTable(GuestPtrTo(&tasks::gInputMap->controllers));
    tasks::InitInputMap();
    tasks::gInputMap->controllers.controllers[0].connected = 1;
    // Empty ranking tables and no result: the scene-layer wait passes the
    // name entry until a test gives the current player a score.
    settings::InitSaveImage(GuestPtrTo(settings::gSaveWorkImage.get()));
    for (int i = 0; i < player::kPlayerRecordCount; ++i) player::PlayerRecordAt(i)->score_block.place = -1;
    korvend::test::ResetCueRequests();
    app_ = GuestPtrTo(app_modes::gAppModeRecord.get());
    app_->requested_mode = app_modes::kNoMode;
    // Every stage's node script one empty record: it ends at the first frame.
    tools::NodeDataSpec nodes;
    nodes.scripts = {tools::NodeScriptSpec{{tools::NodeRecordSpec{0x1, 0, {}}}}};
    nodes.stage_scripts.assign(38, 0);
    korvend::nodes::test::InstallNodeData(nodes);
  }

  void TearDown() override {
    music_.reset();
    tasks::DestroyAllTasks();
    *korvend::nodes::gNodeData = 0u;
  }

  static GameState& State() { return *gGameState; }

  // The gameplay mode's enter: task 37 made; its first pass enters step 0.
  void EnterGameplay() {
    app_modes::EnterGameplayMode(app_);
    State().step = -1;
    Frame();
  }

  // One frame's update passes; records every step the machine switches to.
  // Controller 0 presses confirm in every frame of the selection (step 5),
  // which takes it once its choice is open.
  void Frame() {
    const int32_t before = State().step;
    const uint32_t confirm = core::GetLayoutFlag() != 0u ? core::PadB : core::PadA;
    tasks::gInputMap->controllers.controllers[0].pressed = State().step == kStepSelection ? confirm : 0u;
    tasks::RunFrameTasks();
    // The exit handler's zeroed record (no handler) is no step.
    if (State().step != before && State().step_handler != 0u) steps_.push_back(State().step);
  }

  // Frames until task 37 is in `step` (or gone); false past the limit.
  bool RunUntilStep(int32_t step) {
    for (int32_t i = 0; i < kFlowStepFrameLimit; ++i) {
      if (State().step == step || IsGameSequenceAlive() == 0u) return State().step == step;
      Frame();
    }
    return false;
  }
  bool RunUntilEnded() {
    for (int32_t i = 0; i < kFlowStepFrameLimit && IsGameSequenceAlive() != 0u; ++i) Frame();
    return IsGameSequenceAlive() == 0u;
  }

  app_modes::AppModePtr app_;
  std::vector<int32_t> steps_;

 private:
  GuestThreadContext thread_;
  korvend::test::InstalledSceneBanks banks_;
  std::optional<korvend::test::MusicSlots> music_;
};

}  // namespace korvend::flow::test
