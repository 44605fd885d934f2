/*
 * Defines the runtime's built-in settings and reads them back as typed values. The builder
 * functions make entries whose setter and getter share one heap value, RegisterAll hands these to
 * the registry, and EnsureRegistered makes that happen once. The accessors at the end keep
 * nothing: each call looks its flag up by name and parses the text if a bool or number is wanted,
 * so a change shows at the next call.
 */
#include "platform/runtime/cvar/runtime_flags.h"

#include "platform/runtime/cvar/cvar.h"

#include <charconv>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace vela::cvar::flags {
namespace {

constexpr uint32_t kDefaultHeapSizeMb = 256;

// The whole text must be a decimal number in range: from_chars skips no blanks and takes no sign
// or 0x prefix, and the end check refuses trailing characters. "512" gives 512; "512MB" stops at
// the M, "4294967296" overflows and "" has no digits, so those three give nullopt.
std::optional<uint32_t> ParseUInt32(std::string_view text) {
  uint32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Leaves set and get empty; the caller must fill both, because RegisterFlag refuses an entry
// without them.
FlagEntry Entry(std::string name, FlagType type, std::string group, std::string default_text, Lifecycle lifecycle,
                std::string description) {
  FlagEntry entry;
  entry.name = std::move(name);
  entry.type = type;
  entry.group = std::move(group);
  entry.default_text = std::move(default_text);
  entry.lifecycle = lifecycle;
  entry.description = std::move(description);
  return entry;
}

// The values live in the entries' functions; the registry's lock guards them.
FlagEntry StringFlag(std::string name, std::string group, std::string default_text, Lifecycle lifecycle,
                     std::string description) {
  // default_text is copied here, not moved, because it is still needed below as the starting
  // value.
  FlagEntry entry = Entry(std::move(name), FlagType::kString, std::move(group), default_text, lifecycle,
                          std::move(description));
  // Setter and getter each hold a reference to the same string, so it lives as long as either
  // function does.
  auto value = std::make_shared<std::string>(std::move(default_text));
  entry.set = [value](std::string_view text) {
    *value = text;
    return true;
  };
  entry.get = [value] { return *value; };
  return entry;
}

FlagEntry BoolFlag(std::string name, std::string group, Lifecycle lifecycle, std::string description) {
  FlagEntry entry = Entry(std::move(name), FlagType::kBool, std::move(group), "false", lifecycle,
                          std::move(description));
  auto value = std::make_shared<bool>(false);
  // Refuses nothing: a text ParseBool does not know, such as "on", stores false and still counts
  // as set.
  entry.set = [value](std::string_view text) {
    *value = ParseBool(text);
    return true;
  };
  // Gives one fixed spelling, so a flag set with "1" or "yes" reads back as "true".
  entry.get = [value] { return std::string(*value ? "true" : "false"); };
  return entry;
}

FlagEntry UInt32Flag(std::string name, std::string group, uint32_t default_value, Lifecycle lifecycle,
                     std::string description) {
  FlagEntry entry = Entry(std::move(name), FlagType::kUInt32, std::move(group), std::to_string(default_value),
                          lifecycle, std::move(description));
  auto value = std::make_shared<uint32_t>(default_value);
  entry.set = [value](std::string_view text) {
    std::optional<uint32_t> parsed = ParseUInt32(text);
    // A refused text leaves the old number in place.
    if (parsed) *value = *parsed;
    return parsed.has_value();
  };
  entry.get = [value] { return std::to_string(*value); };
  return entry;
}

void RegisterAll() {
  constexpr Lifecycle kStartup = Lifecycle::kStartup;
  constexpr Lifecycle kLive = Lifecycle::kLive;
  FlagEntry entries[] = {
      StringFlag("game_data_root", "Storage", "", kStartup,
                 "Folder holding the title's game files (the game: device). Required."),
      StringFlag("user_data_root", "Storage", "", kStartup,
                 "Folder for saves and profiles. Empty: <user folder>/<application name>."),
      StringFlag("update_data_root", "Storage", "", kStartup, "Folder holding a title update. Empty: none."),
      StringFlag("cache_root", "Storage", "", kStartup,
                 "Folder for shader and other caches. Empty: <user data>/cache."),
      StringFlag("metadata_root", "Storage", "", kStartup, "Folder for title metadata. Empty: none."),
      StringFlag("log_file", "Logging", "", kStartup,
                 "File to write the log to. Empty: logs/<application name>.log next to the executable."),
      StringFlag("log_level", "Logging", "info", kLive,
                 "Default log level: trace, debug, info, warn, error, critical or off."),
      BoolFlag("log_verbose", "Logging", kStartup, "Log at trace level when log_level is left at info."),
      BoolFlag("fullscreen", "UI", kLive, "Start in full screen."),
      BoolFlag("show_debug_overlay", "UI", kLive, "Show the frame-time and statistics overlay."),
      UInt32Flag("velacrt_heap_size_mb", "Kernel", kDefaultHeapSizeMb, kStartup,
                 "Size in MiB of the guest C run-time heap, for titles that ask the runtime to create it."),
  };
  for (FlagEntry& entry : entries) RegisterFlag(std::move(entry));
}

// The fallback serves only when the registry has no such flag; a flag holding an empty text
// returns that empty text.
std::string Text(std::string_view name, std::string_view fallback) {
  return GetFlag(name).value_or(std::string(fallback));
}

}  // namespace

void EnsureRegistered() {
  // The local static runs RegisterAll once, and other threads wait until it has finished.
  // RegisterFlag must not come back here during that call, since re-entering the initialisation of
  // a static is undefined.
  static const bool registered = (RegisterAll(), true);
  (void)registered;
}

std::string game_data_root() { return Text("game_data_root", ""); }
std::string user_data_root() { return Text("user_data_root", ""); }
std::string update_data_root() { return Text("update_data_root", ""); }
std::string cache_root() { return Text("cache_root", ""); }
std::string metadata_root() { return Text("metadata_root", ""); }
std::string log_file() { return Text("log_file", ""); }
std::string log_level() { return Text("log_level", "info"); }
bool log_verbose() { return ParseBool(Text("log_verbose", "false")); }
bool fullscreen() { return ParseBool(Text("fullscreen", "false")); }
bool show_debug_overlay() { return ParseBool(Text("show_debug_overlay", "false")); }
uint32_t velacrt_heap_size_mb() {
  // The empty fallback does not parse, so a missing flag ends at 256, while "0" parses and is
  // returned as 0.
  return ParseUInt32(Text("velacrt_heap_size_mb", "")).value_or(kDefaultHeapSizeMb);
}

}  // namespace vela::cvar::flags
