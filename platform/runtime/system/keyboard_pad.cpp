/*
 * Turns a list of held keys into a controller state. Buttons come from a key table, sticks and
 * triggers from separate tests for single keys, and IsPadKey joins both groups to tell whether a
 * key matters at all.
 */
#include "platform/runtime/system/keyboard_pad.h"

#include <algorithm>
#include <cstdint>

namespace vela::input {
namespace {

constexpr int16_t kStickUp = 32767;   // full deflection up or right
constexpr int16_t kStickDown = -32768;
constexpr uint8_t kTriggerFull = 255;

}  // namespace

uint16_t PadButtonForKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return buttons::kDpadUp;
    case SDLK_DOWN: return buttons::kDpadDown;
    case SDLK_LEFT: return buttons::kDpadLeft;
    case SDLK_RIGHT: return buttons::kDpadRight;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return buttons::kStart;
    case SDLK_BACKSPACE: return buttons::kBack;
    case SDLK_z:
    case SDLK_SPACE: return buttons::kA;
    case SDLK_x:
    case SDLK_ESCAPE: return buttons::kB;
    case SDLK_c: return buttons::kX;
    case SDLK_v: return buttons::kY;
    case SDLK_q: return buttons::kLeftShoulder;
    case SDLK_e: return buttons::kRightShoulder;
    // 0 doubles as "not a button key", which IsPadKey relies on.
    default: return 0;
  }
}

namespace {

// Has to list the same keys that KeyboardPadState tests with down(), or IsPadKey would deny a key
// that has an effect.
bool IsAxisKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_w:
    case SDLK_a:
    case SDLK_s:
    case SDLK_d:
    case SDLK_RSHIFT:
    case SDLK_RCTRL: return true;
    default: return false;
  }
}

// Full deflection one way or the other, nothing for both or neither.
int16_t StickAxis(bool negative, bool positive) {
  if (negative == positive) return 0;
  return positive ? kStickUp : kStickDown;
}

}  // namespace

bool IsPadKey(SDL_Keycode key) { return PadButtonForKey(key) != 0 || IsAxisKey(key); }

GamepadState KeyboardPadState(std::span<const SDL_Keycode> held) {
  auto down = [held](SDL_Keycode key) { return std::find(held.begin(), held.end(), key) != held.end(); };
  GamepadState state;
  // Keys for one button share its bit: Up, Z and Space give 0x0001 | 0x1000 = 0x1001, and A stays
  // down until both Z and Space are up.
  for (SDL_Keycode key : held) state.buttons |= PadButtonForKey(key);
  state.thumb_lx = StickAxis(down(SDLK_a), down(SDLK_d));
  // S is the negative side because positive Y is up: S alone gives -32768, S with W gives 0.
  state.thumb_ly = StickAxis(down(SDLK_s), down(SDLK_w));
  state.right_trigger = down(SDLK_RSHIFT) ? kTriggerFull : 0;
  state.left_trigger = down(SDLK_RCTRL) ? kTriggerFull : 0;
  return state;
}

}  // namespace vela::input
