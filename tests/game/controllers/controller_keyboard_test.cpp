// Keys of the game window reach the game's controller 0 through the runtime's
// input system and the controller poll.
#include "game/controllers/controller_polling.h"

#include "game/core/app_state.h"
#include "game/controllers/controller_state.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/system/input_system.h"
#include "platform/runtime/ui/window.h"
#include "tests/platform/runtime/ui/sdl_test_context.h"

#include <gtest/gtest.h>

namespace korvend::core {
namespace {

// Feeds key events to the runtime's input system and checks what the controller poll then writes
// to controller 0. The fixture loads the title image before it creates the guest thread and
// constructs the controller table, while the test itself creates the window and input system,
// attaches one to the other and gives the window focus before it sends a key. Each poll compares
// the held keys with those of the poll before, so the steps of the test build on one another.
class ControllerKeyboardTest : public vela::ui::testing::SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    LoadTitleImage();
    thread_ = std::make_unique<GuestThreadContext>();
    gAppState->system_ui_showing = 0u;
    gAppState->signin_ui_requested = 0u;
    ConstructControllerTable(GuestPtrTo(&Controllers()));
  }
  // The guest thread goes first, before the base class takes its own set-up down.
  void TearDown() override {
    thread_.reset();
    SdlTest::TearDown();
  }

  void Key(SDL_Keycode key, bool pressed) {
    vela::ui::KeyEvent event{};
    event.window = window_.get();
    event.key_code = key;
    event.pressed = pressed;
    input_->OnKeyEvent(event);
  }

  std::unique_ptr<GuestThreadContext> thread_;
  std::unique_ptr<vela::ui::Window> window_;
  // Declared after the window, so it is destroyed before the window it is attached to.
  std::unique_ptr<vela::input::DefaultInputSystem> input_;
};

TEST_F(ControllerKeyboardTest, HeldKeysShowAsButtonsOfController0) {
  window_ = vela::ui::Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window_, nullptr);
  input_ = vela::input::CreateDefaultInputSystem(false);
  input_->AttachWindow(window_.get());
  vela::ui::UIEvent focus{window_.get()};
  input_->OnFocusGained(focus);

  Key(SDLK_RETURN, true);
  Key(SDLK_DOWN, true);
  PollControllers(GuestPtrTo(&Controllers()));
  // A reference into the table, so the later checks see the results of each new poll.
  const ControllerState& pad = Controllers().controllers[0];
  EXPECT_EQ(pad.connected, 1);
  EXPECT_EQ(pad.buttons.get(), uint32_t{PadStart | PadDown});
  EXPECT_EQ(pad.pressed.get(), uint32_t{PadStart | PadDown});
  // Start is held as well but is not in the table's repeat mask, so only the direction gives a
  // repeat event.
  EXPECT_EQ(pad.repeat_events.get(), uint32_t{PadDown});
  EXPECT_EQ(Controllers().controllers[1].connected, 0);

  Key(SDLK_RETURN, false);
  Key(SDLK_z, true);
  PollControllers(GuestPtrTo(&Controllers()));
  EXPECT_EQ(pad.buttons.get(), uint32_t{PadA | PadDown});
  // Down is still held from the first step and therefore shows in the buttons but not as a new
  // press.
  EXPECT_EQ(pad.pressed.get(), uint32_t{PadA});
  EXPECT_EQ(pad.released.get(), uint32_t{PadStart});

  // No key-up event is sent for z or Down; losing the focus alone must let go of them, or they
  // would stay held.
  input_->OnFocusLost(focus);
  PollControllers(GuestPtrTo(&Controllers()));
  EXPECT_EQ(pad.buttons.get(), 0u);
  EXPECT_EQ(pad.released.get(), uint32_t{PadA | PadDown});
}

}  // namespace
}  // namespace korvend::core
