#pragma once
// A blocking message box for start-up errors. Without a display (no X11 or
// Wayland display, or SDL's dummy or offscreen video driver) the text goes to
// standard error instead, so nothing waits for a click that cannot come.

#include <string_view>

namespace vela {

enum class MessageBoxType : int {
  kInformation = 0,
  kWarning = 1,
  kError = 2,
};

void ShowSimpleMessageBox(MessageBoxType type, std::string_view message);

}  // namespace vela
