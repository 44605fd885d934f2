#pragma once
// The stage-load and stage-start step handlers called directly, frame by
// frame, over a fresh task manager and a scripted sprite-package state: every
// package slot starts held and loaded, and a test holds one as loading
// (`HoldLoading`) for a number of frames. Player record 0 is current; the
// frame factor is 60, so the minimum loading time of 3 s is 180 frames; the
// idle hook counts the frames it is asked to idle.

#include "game/core/service_manager.h"
#include "game/core/service_object.h"
#include "game/flow/game_sequence_task.h"
#include "game/flow/game_state.h"
#include "game/flow/image_constants_sequence.h"
#include "game/memory/heap_set.h"
#include "game/player/player_records.h"
#include "game/stage_events/stage_event_status.h"
#include "game/stage_events/stage_event_table.h"
#include "game/object_pool/ground/stage_sprite_packages.h"
#include "game/settings/play_stats_records.h"
#include "game/sprites/sprite_package_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/front_end_services.h"
#include "game/ui/game_overlay.h"
#include "game/ui/menu_result_screen.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace korvend::flow::test {

inline int32_t gIdledFrames = 0;

inline int32_t CountIdledFrame(uint32_t) {
  ++gIdledFrames;
  return 0;
}

inline constexpr GuestFunctionDef kStageLoadFunctions[] = {GUEST_FUNCTION(CountIdledFrame)};

class StageLoadTest : public ::testing::Test {
 protected:
  static constexpr int32_t kStageLoadStep = 6;
  static constexpr int32_t kMinimumLoadFrames = 180;

  static void SetUpTestSuite() {
    LoadTitleImage();
    static const GuestFunctionTable table = TitleFunctionsWith(kStageLoadFunctions);
    InstallGuestFunctionTable(table);
  }

  void SetUp() override {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    tasks::gFrameTimer->step_factor = 60.0f;
    tasks::gFrameTimer->idle_hook = GuestAddressOf<&CountIdledFrame>();
    gIdledFrames = 0;
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0, sizeof(player::PlayerRecord));
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    std::memset(static_cast<void*>(gGameState.get()), 0, sizeof(GameState));
    std::memset(static_cast<void*>(settings::gRunStats.get()), 0, sizeof(settings::RunStats));
    std::memset(static_cast<void*>(ui::gMenuResult.get()), 0, sizeof(ui::MenuResultRecord));
    *ui::gFrontEndMode = 0;
    ui::gGameOverlay->state = 0;
    *core::gServiceManagerRefs = 0;
    *core::gServiceManager = GuestPtr<core::ServiceManager>();
    *object_pool::gHeldPackageStage = object_pool::gHeldPackageStage.value();
    stage_events::ResetStageEventStatus();
    saved_rows_ = *stage_events::StageEventTable;
    sprites::gSpritePackageHeader->queue_head = 0;
    for (int32_t slot = 0; slot < sprites::kSpritePackageSlotCount; ++slot) {
      sprites::SpritePackageSlot& package = Package(slot);
      package.references = kBaseReferences;
      package.loaded = 1;
      package.option = 1;
    }
    holds_.clear();
    State().step = kStageLoadStep;
    State().requested_step = kStageLoadStep;
  }

  void TearDown() override {
    tasks::DestroyAllTasks();
    tasks::gFrameTimer->idle_hook = 0;
    *stage_events::StageEventTable = saved_rows_;
    *core::gServiceManagerRefs = 0;
    *core::gServiceManager = GuestPtr<core::ServiceManager>();
  }

  // Two, so that no release in a test frees a slot that never loaded.
  static constexpr int32_t kBaseReferences = 2;

  static GameState& State() { return *gGameState; }
  static GameStatePtr StatePtr() { return GameStatePtr(gGameState.address()); }
  static sprites::SpritePackageSlot& Package(int32_t slot) {
    return sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(slot));
  }

  // The slot reads as loading (referenced, not loaded) for `frames` frames.
  void HoldLoading(int32_t slot, int32_t frames) {
    holds_[slot] = frames;
    Package(slot).loaded = 0;
  }

  // Ticks the package holds, then calls `handler` once as the step machine
  // would in the frame's first update pass.
  void Frame(void (*handler)(GameStatePtr)) {
    for (auto& [slot, frames] : holds_) {
      if (frames > 0 && --frames == 0) Package(slot).loaded = 1;
    }
    handler(StatePtr());
  }

  static void SetPlayer(int32_t type, int32_t variant) {
    player::PlayerRecordAt(0)->type = type;
    player::PlayerRecordAt(0)->variant = variant;
  }

  // Front-end mode 3 with the menu screen finished on a chosen row and variant.
  static void ChooseFromMenu(int32_t row, int32_t variant) {
    *ui::gFrontEndMode = 3;
    ui::gMenuResult->state = ui::kMenuResultShowing;
    ui::gMenuResult->primary = row;
    ui::gMenuResult->secondary = variant;
  }

  // The game overlay listed and not yet started, so it counts as busy.
  static void StartGameOverlay() {
    core::CreateServiceManager();
    const uint32_t overlay = ui::gGameOverlay.address();
    core::ConstructService(overlay);
    ASSERT_TRUE(core::StartService(overlay, overlay + offsetof(core::ServiceObject, name)));
  }

 private:
  GuestThreadContext thread_;
  stage_events::StageEventRows saved_rows_{};
  std::map<int32_t, int32_t> holds_;
};

}  // namespace korvend::flow::test
