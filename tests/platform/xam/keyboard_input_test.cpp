// The keyboard of the attached window and SDL game controllers, as the
// guest's controller calls see them.
#include "platform/runtime/system/input_system.h"
#include "platform/runtime/ui/window.h"
#include "tests/platform/runtime/ui/sdl_test_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace vela::input {
namespace {

using KeyboardInputTest = ui::testing::SdlTest;

// Fields not set here keep their empty defaults, so two events built this way differ only in
// window, key and direction.
ui::KeyEvent Key(ui::Window* window, SDL_Keycode key, bool pressed) {
  ui::KeyEvent event{};
  event.window = window;
  event.key_code = key;
  event.pressed = pressed;
  return event;
}

// Hands the event straight to the input system without passing through SDL's event queue, so the
// key counts by the next reading with no pumping. Pass false as the last argument to let the key
// go.
void Press(DefaultInputSystem& input, ui::Window* window, SDL_Keycode key, bool pressed = true) {
  ui::KeyEvent event = Key(window, key, pressed);
  input.OnKeyEvent(event);
}

// Takes a real reading, so it also uses up a tap waiting to be shown. With no controller it
// records a failure but lets the test run on; 0xFFFF matches no button mask the tests expect, so
// the caller's comparison fails too, even one against 0.
uint16_t Controller0Buttons(InputSystem& input) {
  std::optional<ControllerReading> reading = input.ReadController(0);
  EXPECT_TRUE(reading.has_value());
  return reading ? reading->gamepad.buttons : 0xFFFF;
}

TEST_F(KeyboardInputTest, EachMappedKeyHoldsItsButtonOnController0) {
  auto window = ui::Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  auto input = CreateDefaultInputSystem(false);
  input->AttachWindow(window.get());
  ui::UIEvent focus{window.get()};
  // Focus has to come before the first key, since keys that arrive without it are not counted.
  input->OnFocusGained(focus);

  // Two keys may share a button, as Return and keypad Enter do for Start. The rows with 0 are keys
  // that must set no button bit: F3 has no mapping, and A pushes the left stick instead of a
  // button.
  const std::pair<SDL_Keycode, uint16_t> kKeys[] = {
      {SDLK_UP, buttons::kDpadUp},       {SDLK_DOWN, buttons::kDpadDown},      {SDLK_LEFT, buttons::kDpadLeft},
      {SDLK_RIGHT, buttons::kDpadRight}, {SDLK_RETURN, buttons::kStart},       {SDLK_KP_ENTER, buttons::kStart},
      {SDLK_BACKSPACE, buttons::kBack},  {SDLK_z, buttons::kA},                {SDLK_SPACE, buttons::kA},
      {SDLK_x, buttons::kB},             {SDLK_ESCAPE, buttons::kB},           {SDLK_c, buttons::kX},
      {SDLK_v, buttons::kY},             {SDLK_q, buttons::kLeftShoulder},     {SDLK_e, buttons::kRightShoulder},
      {SDLK_F3, 0},                      {SDLK_a, 0},
  };
  // The reading between press and release matters: without it the tap would still show in the
  // reading that expects 0. Letting each key go before the next press also keeps the masks exact,
  // so z gives kA alone and then 0.
  for (const auto& [key, button] : kKeys) {
    Press(*input, window.get(), key);
    EXPECT_EQ(Controller0Buttons(*input), button) << SDL_GetKeyName(key);
    Press(*input, window.get(), key, false);
    EXPECT_EQ(Controller0Buttons(*input), 0) << SDL_GetKeyName(key);
  }
}

TEST_F(KeyboardInputTest, KeysCountOnlyWhileTheAttachedWindowHasFocus) {
  auto window = ui::Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  auto input = CreateDefaultInputSystem(false);
  EXPECT_FALSE(input->ReadController(0)) << "no window, no keyboard controller";

  input->AttachWindow(window.get());
  ui::UIEvent focus{window.get()};
  // Sent although focus was never gained here, so the test does not depend on how a freshly
  // attached window starts out.
  input->OnFocusLost(focus);
  Press(*input, window.get(), SDLK_z);
  EXPECT_EQ(Controller0Buttons(*input), 0) << "connected, but keys of an unfocused window do not count";

  input->OnFocusGained(focus);
  // Z and Space both hold A, so three counted keys give two bits, kA and kDpadUp. The Return that
  // follows names no window and must not add kStart.
  Press(*input, window.get(), SDLK_z);
  Press(*input, window.get(), SDLK_SPACE);
  Press(*input, window.get(), SDLK_UP);
  Press(*input, nullptr, SDLK_RETURN);  // not the attached window
  EXPECT_EQ(Controller0Buttons(*input), buttons::kA | buttons::kDpadUp);

  // Keys are tracked one by one, not as button bits: clearing kA on this release would drop the A
  // that Space still holds.
  Press(*input, window.get(), SDLK_z, false);
  EXPECT_EQ(Controller0Buttons(*input), buttons::kA | buttons::kDpadUp) << "Space still holds A";

  // Space and Up are still down at this point and get no release event. Losing focus must clear
  // them by itself, and gaining it again must not bring them back.
  input->OnFocusLost(focus);
  EXPECT_EQ(Controller0Buttons(*input), 0) << "losing focus releases every key";
  input->OnFocusGained(focus);
  EXPECT_EQ(Controller0Buttons(*input), 0);
  // The keyboard fills slot 0 only; an attached window does not make the other slots connected.
  EXPECT_FALSE(input->ReadController(1));
}

TEST_F(KeyboardInputTest, SdlKeyAndFocusEventsOfTheWindowReachController0) {
  auto window = ui::Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  auto input = CreateDefaultInputSystem(true);
  input->AttachWindow(window.get());
  // SDL events name their window by number, not by pointer, so the pushed events need the id of
  // the attached window to be taken as its own.
  uint32_t window_id = SDL_GetWindowID(window->sdl_window());

  // The focus event goes in ahead of the key, and the order counts, because a key handled before
  // the focus gain would be ignored.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = window_id;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = window_id;
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDLK_DOWN;
  SDL_PushEvent(&key);
  // Nothing pumps events between the push and this call, so a reading must by itself reflect what
  // has been pushed so far. It also has to come before the release below, to see the key while it
  // is down.
  EXPECT_EQ(Controller0Buttons(*input), buttons::kDpadDown);

  // SDL_PushEvent copies the event, so the same struct can be altered and pushed again.
  key.type = SDL_KEYUP;
  key.key.state = SDL_RELEASED;
  SDL_PushEvent(&key);
  EXPECT_EQ(Controller0Buttons(*input), 0);
}

// A neutral pad with only these buttons held; the fields left out keep their defaults, so
// comparing whole states also catches a stray stick or trigger.
GamepadState Buttons(uint16_t bits) { return GamepadState{.buttons = bits}; }

// A key that goes down and up between two readings, as a quick tap of a
// player does between two frames: the next reading holds it, the one after
// has let it go. Asking whether the controller is connected (as setting the
// motors does) takes no reading.
TEST_F(KeyboardInputTest, AKeyTappedBetweenTwoReadingsIsHeldInTheNextReadingOnly) {
  auto window = ui::Window::Create(context_.get(), "korvend", 320, 200);
  ASSERT_NE(window, nullptr);
  auto input = CreateDefaultInputSystem(true);
  input->AttachWindow(window.get());
  uint32_t window_id = SDL_GetWindowID(window->sdl_window());
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = window_id;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);

  // Expected values are whole pad states, since W, A, S, D and the right Ctrl and Shift keys move
  // sticks and triggers. A stick key goes to the end of the signed 16-bit range, which is uneven:
  // W gives 32767 but S gives -32768.
  const std::pair<SDL_Keycode, GamepadState> kTaps[] = {
      {SDLK_UP, Buttons(buttons::kDpadUp)},
      {SDLK_DOWN, Buttons(buttons::kDpadDown)},
      {SDLK_LEFT, Buttons(buttons::kDpadLeft)},
      {SDLK_RIGHT, Buttons(buttons::kDpadRight)},
      {SDLK_RETURN, Buttons(buttons::kStart)},
      {SDLK_KP_ENTER, Buttons(buttons::kStart)},
      {SDLK_BACKSPACE, Buttons(buttons::kBack)},
      {SDLK_z, Buttons(buttons::kA)},
      {SDLK_SPACE, Buttons(buttons::kA)},
      {SDLK_x, Buttons(buttons::kB)},
      {SDLK_ESCAPE, Buttons(buttons::kB)},
      {SDLK_c, Buttons(buttons::kX)},
      {SDLK_v, Buttons(buttons::kY)},
      {SDLK_q, Buttons(buttons::kLeftShoulder)},
      {SDLK_e, Buttons(buttons::kRightShoulder)},
      {SDLK_w, GamepadState{.thumb_ly = 32767}},
      {SDLK_s, GamepadState{.thumb_ly = -32768}},
      {SDLK_a, GamepadState{.thumb_lx = -32768}},
      {SDLK_d, GamepadState{.thumb_lx = 32767}},
      {SDLK_RCTRL, GamepadState{.left_trigger = 255}},
      {SDLK_RSHIFT, GamepadState{.right_trigger = 255}},
  };
  for (const auto& [key, held] : kTaps) {
    // Marks the start of the interval: the tap must fall between this reading and the next. In the
    // first round it also follows the pushed focus event.
    ASSERT_TRUE(input->ReadController(0));
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = window_id;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
    // By the time of the next reading the key is already up, so looking only at the current key
    // state would miss the tap; the press has to be remembered.
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    // Must not use up the remembered press, or the reading below would come back neutral.
    EXPECT_TRUE(input->IsConnected(0));
    std::optional<ControllerReading> tapped = input->ReadController(0);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->gamepad, held) << SDL_GetKeyName(key) << ": the tap shows in the next reading";
    std::optional<ControllerReading> after = input->ReadController(0);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->gamepad, GamepadState{}) << SDL_GetKeyName(key) << ": and only in that one";
    // The release is a change of state as well, and a title that skips states with an unchanged
    // packet number would otherwise keep the button held.
    EXPECT_NE(after->packet_number, tapped->packet_number);
  }
}

// SDL's virtual joysticks stand in for a game controller plugged in: each
// test starts with one attached and seen as controller 0.
class SdlControllerTest : public testing::Test {
 protected:
  // The device gets as many axes and buttons as SDL's controller layout, so the tests can use
  // SDL_CONTROLLER_ constants directly as axis and button indexes. The input system, a member,
  // already exists when the device is attached, so the last check also shows that a controller
  // plugged in later is found. An ASSERT that fails here skips the test body, but TearDown still
  // runs.
  void SetUp() override {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    ASSERT_TRUE(input->ReadController(0)) << "the controller was added";
  }
  // Unplugs the controller, if still plugged.
  void TearDown() override {
    // Each exchange leaves the empty value behind, so a second call closes and detaches nothing.
    // The joystick is closed before its device is detached.
    if (joystick != nullptr) SDL_JoystickClose(std::exchange(joystick, nullptr));
    if (device >= 0) SDL_JoystickDetachVirtual(std::exchange(device, -1));
    SDL_PumpEvents();
  }

  std::unique_ptr<DefaultInputSystem> input = CreateDefaultInputSystem(true);
  // -1 means no device, as SDL's device indexes start at 0.
  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlControllerTest, APluggedControllerTakesController0UntilUnplugged) {

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  // SDL counts down as positive and the pad counts up as positive, so the sign flips. Plain
  // negation of -32768 gives 32768, which does not fit 16 bits; the expected result is 32767.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  // The top of SDL's axis range has to reach the top of the 8-bit trigger, 255.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  // The setters only store values on the virtual device; SDL takes them over when it next updates
  // its joysticks, which pumping does.
  SDL_PumpEvents();
  std::optional<ControllerReading> reading = input->ReadController(0);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->gamepad.buttons, buttons::kA);
  EXPECT_EQ(reading->gamepad.thumb_ly, 32767) << "stick pushed up";
  EXPECT_EQ(reading->gamepad.right_trigger, 255);

  // Called early to unplug the controller in mid-test; the call the framework makes later finds
  // nothing left to close. With no window attached, no keyboard takes over slot 0.
  TearDown();
  EXPECT_FALSE(input->ReadController(0));
}

// A controller's button pressed and let go between two readings, as a quick
// tap between two frames: the next reading holds it, the one after has let
// it go, and a button held across readings is held in each.
TEST_F(SdlControllerTest, AButtonTappedBetweenTwoReadingsIsHeldInTheNextReadingOnly) {

  const std::pair<SDL_GameControllerButton, uint16_t> kTaps[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, buttons::kDpadDown},
      {SDL_CONTROLLER_BUTTON_A, buttons::kA},
      {SDL_CONTROLLER_BUTTON_START, buttons::kStart},
  };
  for (const auto& [button, bit] : kTaps) {
    SDL_JoystickSetVirtualButton(joystick, button, SDL_PRESSED);
    // Without this pump the release would overwrite the stored press before SDL saw it, and there
    // would be no tap to report.
    SDL_PumpEvents();
    SDL_JoystickSetVirtualButton(joystick, button, SDL_RELEASED);
    SDL_PumpEvents();
    std::optional<ControllerReading> tapped = input->ReadController(0);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->gamepad.buttons, bit) << "button " << button << ": the tap shows in the next reading";
    std::optional<ControllerReading> after = input->ReadController(0);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->gamepad.buttons, 0) << "button " << button << ": and only in that one";
    EXPECT_NE(after->packet_number, tapped->packet_number);
  }

  // The counterpart of a tap: with no release in between, a second reading must not drop the
  // button as if it had been shown once already.
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  SDL_PumpEvents();
  for (int read = 0; read < 2; ++read) EXPECT_EQ(Controller0Buttons(*input), buttons::kB) << "read " << read;
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_RELEASED);
  SDL_PumpEvents();
  EXPECT_EQ(Controller0Buttons(*input), 0) << "a held button lets go with its release";
}

}  // namespace
}  // namespace vela::input
