/*
 * Defines three command flags, holds their values and removes them again at exit. A static
 * initializer registers them before main, so they exist when HostEntry parses the arguments. The
 * flag system writes and reads each value through the entry's set and get functions, and the rest
 * of the program reads the same storage through the accessors at the end.
 */
#include "app/program_flags.h"

#include "platform/runtime/cvar/cvar.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace korvend::flags {
namespace {

namespace cvar = vela::cvar;

// The static is built on first use, so the value is ready even when it is reached during static
// initialization.
std::string& WindowTitleValue() {
  static std::string value;
  return value;
}

std::string& GpuPluginValue() {
  static std::string value;
  return value;
}

bool g_window_title_build_stamp = false;

// Never destroyed: the exit handlers below read it, and a sanitizer's run-time
// may order them after the static destructors of a shared object.
std::vector<std::string>& RegisteredNames() {
  static auto* names = new std::vector<std::string>();
  return *names;
}

// Any text is accepted, the empty one included. The value is passed as an accessor function, which
// both lambdas call when they run.
cvar::FlagEntry StringFlag(const char* name, const char* group, std::string& (*value)(), const char* description) {
  cvar::FlagEntry entry;
  entry.name = name;
  entry.type = cvar::FlagType::kString;
  entry.group = group;
  entry.default_text = "";
  entry.lifecycle = cvar::Lifecycle::kLive;
  entry.description = description;
  entry.set = [value](std::string_view text) {
    value() = std::string(text);
    return true;
  };
  entry.get = [value] { return value(); };
  return entry;
}

cvar::FlagEntry BuildStampFlag() {
  cvar::FlagEntry entry;
  entry.name = "window_title_build_stamp";
  entry.type = cvar::FlagType::kBool;
  entry.group = "UI";
  entry.default_text = "false";
  entry.lifecycle = cvar::Lifecycle::kLive;
  entry.description =
      "Append the SDK build stamp to the window title. Useful while bringing a title up and telling two builds "
      "apart; noise in anything handed to a player, so off by default.";
  entry.set = [](std::string_view text) {
    g_window_title_build_stamp = cvar::ParseBool(text);
    return true;
  };
  // Returns the parsed state, so the text read back is "true" or "false" however the value was
  // written.
  entry.get = [] { return std::string(g_window_title_build_stamp ? "true" : "false"); };
  return entry;
}

// Each call removes one name, the newest first. With all three registered, gpu_plugin goes first
// and window_title last.
void UnregisterAtExit() {
  std::vector<std::string>& names = RegisteredNames();
  if (names.empty()) return;
  cvar::UnregisterFlag(names.back());
  names.pop_back();
}

void Register(cvar::FlagEntry entry) {
  // Copied now because the entry is moved away on the next line.
  std::string name = entry.name;
  // A refused flag gets neither a stored name nor an exit handler, which keeps the two in step.
  if (!cvar::RegisterFlag(std::move(entry))) return;
  RegisteredNames().push_back(name);
  std::atexit(UnregisterAtExit);
}

bool RegisterProgramFlags() {
  Register(StringFlag("window_title", "UI", WindowTitleValue,
                      "Text for the window title bar. Empty (the default) uses the title's own name. A bundle that "
                      "ships to someone else wants the game's real name here, not the project slug."));
  Register(BuildStampFlag());
  Register(StringFlag("gpu_plugin", "GPU", GpuPluginValue,
                      "GPU emulation plugin to load at startup (e.g. 'xenos'); empty disables GPU emulation"));
  // StringFlag marks its entry as live; this applies the start-up lifecycle by name, so it must
  // come after the registration.
  cvar::FlagRegistrar::apply_("gpu_plugin", cvar::FlagRegistrar::lifecycle(cvar::Lifecycle::kStartup));
  return true;
}

// The variable exists for its initializer, which performs the registration.
[[maybe_unused]] const bool g_registered = RegisterProgramFlags();

}  // namespace

const std::string& window_title() { return WindowTitleValue(); }
bool window_title_build_stamp() { return g_window_title_build_stamp; }
const std::string& gpu_plugin() { return GpuPluginValue(); }

#ifndef KORVEND_BUILD_CONFIG
// The value must be a string literal, because it is joined to its neighbours at compile time.
#define KORVEND_BUILD_CONFIG "unknown"
#endif
const char* const kSdkBuildStamp = "[Vela SDK 0.1.0, build 1, " KORVEND_BUILD_CONFIG "]";

}  // namespace korvend::flags
