#pragma once
// The "ui" log category of the window, the message loop and the overlays.

#include "platform/runtime/logging.h"

namespace vela::ui {

// Null only when the category table is full.
inline spdlog::logger* UiLog() {
  static const int category = RegisterLogCategory("ui");
  return GetLoggerRaw(category);
}

}  // namespace vela::ui
