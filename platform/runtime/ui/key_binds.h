#pragma once
// Named key binds. Each bind is also a string flag of the same name whose
// value is the key's name ("F3", "Backtick", "A", "Enter", ...), so setting
// the flag while the bind exists rebinds it. The flag exists only from
// RegisterBind on: the command line, the environment and the configuration
// file are read before the shell registers its binds, so they cannot rebind.

#include "platform/runtime/ui/window.h"

#include <functional>
#include <string_view>

namespace vela::ui {

// False when the name is taken or the default key has no name we know.
bool RegisterBind(std::string_view name, std::string_view default_key, std::string_view description,
                  std::function<void()> action);
void UnregisterBind(std::string_view name);

// Runs the action of the bind whose key was pressed (not on release or
// repeat). True when a bind ran.
bool ProcessKeyEvent(const KeyEvent& event);

// The key code for a key name, or SDLK_UNKNOWN.
SDL_Keycode KeyCodeFromName(std::string_view name);

}  // namespace vela::ui
