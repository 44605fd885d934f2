#pragma once
// What the settings tests share: the title image, a guest thread, both
// settings blocks reset, no active user, the system values zero and the
// game outside its play mode.

#include "game/core/app_state.h"
#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/app_modes/app_mode_record.h"
#include "game/flow/game_state.h"
#include "game/settings/settings_block.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::settings::test {

class SettingsFixture : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    *core::gSystemState = core::SystemState{};
    *core::gActivePadIndex = -1;
    *flow::gGameState = flow::GameState{};
    SetModes(0, 0);
    ResetAllSettings();
  }

  static void SetModes(int32_t app_mode, int32_t front_end_mode) {
    app_modes::gAppModeRecord->current_mode = app_mode;
    *ui::gFrontEndMode = front_end_mode;
  }
  static SettingsBlock& A() { return *gSettingsBlockA; }
  static SettingsBlock& B() { return *gSettingsBlockB; }

  GuestThreadContext thread_;
};

}  // namespace korvend::settings::test
