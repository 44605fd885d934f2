#pragma once
// The input map as start-up leaves it, over a freshly constructed controller
// table with no controller connected, no active user and the default button
// layout; a guest context on the test thread for guest-side scratch records.

#include "game/core/app_state.h"
#include "game/controllers/controller_polling.h"
#include "game/controllers/controller_state.h"
#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/tasks/input_map.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace korvend::tasks::test {

class InputMapFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    ResetShared();
    core::ConstructControllerTable(GuestPtrTo(&gInputMap->controllers));
    InitInputMap();
  }
  void TearDown() override { ResetShared(); }

  static core::ControllerState& Pad(int index) { return gInputMap->controllers.controllers[index]; }
  static InputSource& Source(int index) { return gInputMap->sources[index]; }

  // Controller `index` connected, with these edges and held buttons this poll.
  static void Press(int index, uint32_t pressed, uint32_t repeat_events = 0, uint32_t held = 0) {
    core::ControllerState& pad = Pad(index);
    pad.connected = 1;
    pad.pressed = pressed;
    pad.repeat_events = repeat_events;
    pad.buttons = held;
  }

  GuestThreadContext thread_;

 private:
  static void ResetShared() {
    *core::gActivePadIndex = core::kNoActivePad;
    core::gSystemState->layout_flag = 0;
    core::gAppState->watched_mask = 0u;
  }
};

}  // namespace korvend::tasks::test
