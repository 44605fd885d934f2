#pragma once
// The stage results over the element library: settings reset with block A
// owned by the signed-in user 0 (so saves and award bits reach it), the
// ranking host, the game overlay, the results and the collection screens
// built by their rows, and the game sequence's step word to script.

#include "tests/game/ui/ui_elements_fixture.h"

#include "game/draw/draw_layers.h"
#include "game/flow/game_state.h"
#include "game/services/save/save_storage_start.h"
#include "game/services/online/online_operation_service.h"
#include "game/settings/settings_block.h"
#include "game/settings/user_settings_io.h"
#include "game/tasks/frame_timer.h"
#include "game/ui/collection_screen.h"
#include "game/ui/game_overlay.h"
#include "game/ui/image_constants_results.h"
#include "game/ui/ranking_service.h"
#include "game/ui/results_screen.h"
#include "platform/crt/exit_handlers.h"
#include "tests/game/draw/draw_layer_fixture.h"
#include "tests/support/content_task_frames.h"
#include "tests/support/scripted_board.h"

#include <vector>

namespace korvend::ui::test {

class StageResultsFixture : public UiElementsFixture {
 protected:
  void SetUp() override {
    UiElementsFixture::SetUp();
    ResetSettings();
    korvend::test::LeaveOnline();
    services::ConstructOnlineOperationService();
    ConstructRankingService();
    InitGameOverlayRow();
    InitResultsScreenRow();
    InitCollectionScreenRow();
    *core::gActivePadIndex = 0;
    core::gAppState->signed_in_mask = 0x1u;
    korvend::test::PrepareContentTask();
    flow::gGameState->step = 0;
    tasks::gFrameTimer->step_factor = 60.0f;
    tasks::gFrameTimer->rate_factor = 1.0f / 60.0f;
  }
  // Defaults, block A owned by user 0 with saves on.
  static void ResetSettings() {
    settings::ResetAllSettings();
    settings::gSettingsState->owner_a = 0;
    settings::gSettingsBlockA->save_enabled = 1u;
  }
  void TearDown() override {
    korvend::test::LeaveOnline();
    crt::RunExitHandlers();
    SettleSaves();
    UiElementsFixture::TearDown();
  }

  static void Pump(int frames = 1) {
    for (int i = 0; i < frames; ++i) core::UpdateServices();
  }
  static void SettleSaves() {
    korvend::test::FinishContentTask();
  }
  static bool Listed(uint32_t service) { return core::IsServiceListed(service); }
  static ResultRecord& Best() { return *settings::GetSettingsRecordB(); }
  static GameOverlay& Overlay() { return *gGameOverlay; }
  static ResultsScreenPtr Results() { return ResultsScreenPtr(gResultsScreen.address()); }
  static CollectionScreenPtr Collection() { return CollectionScreenPtr(gCollectionScreen.address()); }

  // The overlay started and collecting a stage (game step 8).
  static void OverlayCollecting() {
    GameOverlayStart();
    Pump(2);
    flow::gGameState->step = 8;
    Pump();
    ASSERT_EQ(Overlay().state, kOverlayCollecting);
  }

  // The sprite ids queued with the overlay flag on a layer, in order.
  static std::vector<uint32_t> Sprites(int32_t layer) {
    std::vector<uint32_t> ids;
    for (auto entry : draw::test::LayerEntries(layer)) ids.push_back(entry->item.image_id);
    return ids;
  }
};

}  // namespace korvend::ui::test
