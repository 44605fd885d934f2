/*
 * Shows a titled text in an SDL message box when a display seems usable, and prints it to standard
 * error when there is none or SDL reports a failure.
 */
#include "platform/runtime/message_box.h"

#include "platform/runtime/message_box_child.h"

#include <SDL.h>
#include <fmt/core.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vela {
namespace {

bool IsHeadlessDriver(const char* name) {
  return name && (SDL_strcasecmp(name, "dummy") == 0 || SDL_strcasecmp(name, "offscreen") == 0);
}

// An empty value counts as unset, so "DISPLAY=" is the same as no DISPLAY at all.
bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

bool HasDisplay() {
  if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) return false;
  if (IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
  // SDL names no driver before its video is initialised; IsHeadlessDriver takes that null as not
  // headless, so the environment alone decides.
  return !IsHeadlessDriver(SDL_GetCurrentVideoDriver());
}

const char* TypeName(MessageBoxType type) {
  switch (type) {
    case MessageBoxType::kInformation: return "Information";
    case MessageBoxType::kWarning: return "Warning";
    case MessageBoxType::kError: return "Error";
  }
  return "Message";
}

Uint32 SdlFlag(MessageBoxType type) {
  switch (type) {
    case MessageBoxType::kInformation: return SDL_MESSAGEBOX_INFORMATION;
    case MessageBoxType::kWarning: return SDL_MESSAGEBOX_WARNING;
    case MessageBoxType::kError: return SDL_MESSAGEBOX_ERROR;
  }
  return SDL_MESSAGEBOX_ERROR;
}

}  // namespace

void ShowSimpleMessageBox(MessageBoxType type, std::string_view message) {
  // SDL needs a terminated string, which a string_view does not promise.
  std::string text(message);
  if (HasDisplay()) {
    ScopedMessageBoxChild child;
    if (SDL_ShowSimpleMessageBox(SdlFlag(type), TypeName(type), text.c_str(), nullptr) == 0) return;
  }
  fmt::print(stderr, "{}: {}\n", TypeName(type), message);
  std::fflush(stderr);
}

}  // namespace vela
