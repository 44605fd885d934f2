#pragma once
// The keyboard as controller 0: keys for the buttons, W, A, S, D for the
// left stick at full deflection (opposite keys cancel) and Right Shift and
// Right Ctrl for the right and left trigger.

#include "platform/runtime/system/input_system.h"

#include <span>

namespace vela::input {

// The controller button a key stands for, or 0 (stick and trigger keys too).
uint16_t PadButtonForKey(SDL_Keycode key);
// True for every key the keyboard pad reads.
bool IsPadKey(SDL_Keycode key);
// The controller state of the keys held.
GamepadState KeyboardPadState(std::span<const SDL_Keycode> held);

}  // namespace vela::input
