// The keyboard's controller state: buttons, the left stick from W, A, S, D
// and the triggers from Right Shift and Right Ctrl.

#include "platform/runtime/system/keyboard_pad.h"

#include <gtest/gtest.h>

#include <vector>

namespace vela::input {
namespace {

TEST(KeyboardPad, KeysGiveStickTriggersAndButtons) {
  struct Case {
    const char* what;
    std::vector<SDL_Keycode> held;
    int16_t lx;
    int16_t ly;
    uint8_t lt;
    uint8_t rt;
    uint16_t buttons;
  };
  // The axis ends are not symmetric: adding -32768 and 32767 would give -1, yet opposite keys must
  // give exactly 0. \"W and D\" lists D first, so the order in which keys are held must not
  // matter.
  const Case cases[] = {
      {"nothing", {}, 0, 0, 0, 0, 0},
      {"W up", {SDLK_w}, 0, 32767, 0, 0, 0},
      {"S down", {SDLK_s}, 0, -32768, 0, 0, 0},
      {"A left", {SDLK_a}, -32768, 0, 0, 0, 0},
      {"D right", {SDLK_d}, 32767, 0, 0, 0, 0},
      {"W and D", {SDLK_d, SDLK_w}, 32767, 32767, 0, 0, 0},
      {"opposite keys cancel", {SDLK_a, SDLK_d, SDLK_w, SDLK_s}, 0, 0, 0, 0, 0},
      {"Right Shift the right trigger", {SDLK_RSHIFT}, 0, 0, 0, 255, 0},
      {"Right Ctrl the left trigger", {SDLK_RCTRL}, 0, 0, 255, 0, 0},
      {"buttons with the stick", {SDLK_SPACE, SDLK_a, SDLK_UP}, -32768, 0, 0, 0, buttons::kA | buttons::kDpadUp},
  };
  for (const Case& c : cases) {
    const GamepadState s = KeyboardPadState(c.held);
    EXPECT_EQ(s.thumb_lx, c.lx) << c.what;
    EXPECT_EQ(s.thumb_ly, c.ly) << c.what;
    EXPECT_EQ(s.left_trigger, c.lt) << c.what;
    EXPECT_EQ(s.right_trigger, c.rt) << c.what;
    EXPECT_EQ(s.buttons, c.buttons) << c.what;
    // Checked in every case: no key in the table may move the right stick sideways.
    EXPECT_EQ(s.thumb_rx, 0) << c.what;
  }
}

TEST(KeyboardPad, ReadsOnlyItsOwnKeys) {
  for (SDL_Keycode key : {SDLK_w, SDLK_a, SDLK_s, SDLK_d, SDLK_RSHIFT, SDLK_RCTRL, SDLK_z, SDLK_RETURN}) {
    EXPECT_TRUE(IsPadKey(key)) << key;
  }
  // Left Shift and Left Ctrl are refused although their right-hand twins are the triggers, so the
  // two sides must be told apart. A key refused here remains free for other uses.
  for (SDL_Keycode key : {SDLK_F3, SDLK_LSHIFT, SDLK_LCTRL, SDLK_b, SDLK_TAB}) EXPECT_FALSE(IsPadKey(key)) << key;
}

}  // namespace
}  // namespace vela::input
