/*
 * Holds the process's flags in one registry and sets them from text taken from the command line,
 * the environment, the TOML file or a direct call. Each path ends in Assign, which compares the
 * new source with the one that last set the flag, so a weaker source applied later does not undo a
 * stronger one. Faults on the command line and in the environment are printed at once, while those
 * in the file are kept until TakeConfigReports collects them. The registry's lock is not
 * recursive: code that holds it must not call a function that takes it.
 */
#include "platform/runtime/cvar/cvar.h"

#include "platform/runtime/cvar/config_file.h"
#include "platform/runtime/cvar/runtime_flags.h"
#include "platform/runtime/filesystem.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

namespace vela::cvar {
namespace {

// Per-category log levels share the configuration file but are not flags.
constexpr std::string_view kLogLevelsTable = "log_levels";

struct Flag {
  FlagEntry entry;
  // The source of the last accepted set, even one that left the value as it was; Assign ranks new
  // sources against it.
  Source source = Source::kDefault;
};

struct Callback {
  std::string flag_name;
  ChangeCallback function;
};

// The transparent comparison lets a string_view find a flag without building a string. Callback
// ids count up, so the map runs callbacks in the order they were registered.
struct Registry {
  std::mutex lock;
  std::map<std::string, Flag, std::less<>> flags;
  std::map<uint64_t, Callback> callbacks;
  uint64_t next_callback_id = 1;
  std::vector<ConfigReport> config_reports;
};

Registry& GetRegistry() {
  // Never destroyed: exit handlers unregister flags after static destructors may have run.
  static Registry* registry = new Registry();
  return *registry;
}

// SetFlag counts kUnchanged as success. AssignAndReport prints nothing for kOutranked, since a
// stronger source holding the flag is no mistake.
enum class Outcome { kChanged, kUnchanged, kUnknown, kRefused, kOutranked };

void KeepConfigReport(bool is_error, std::string text) {
  Registry& registry = GetRegistry();
  std::lock_guard guard(registry.lock);
  registry.config_reports.push_back(ConfigReport{is_error, std::move(text)});
}

std::string RefusalText(std::string_view origin, std::string_view name, std::string_view text,
                        std::string_view reason) {
  // GetFlag takes the registry's lock, so the text is built only after Assign has returned. A flag
  // that has gone by then shows an empty value.
  std::string kept = GetFlag(name).value_or("");
  return fmt::format("{}: flag '{}' refused the value '{}'{}; it keeps '{}'", origin, name, text, reason, kept);
}

// Sets the flag unless a stronger source already did; callbacks run after the
// lock is released so that they may read or set flags themselves.
Outcome Assign(std::string_view name, std::string_view text, Source source) {
  Registry& registry = GetRegistry();
  std::vector<ChangeCallback> to_call;
  std::string new_text;
  {
    std::lock_guard guard(registry.lock);
    auto found = registry.flags.find(name);
    if (found == registry.flags.end()) return Outcome::kUnknown;
    Flag& flag = found->second;
    // Equal sources pass, so of two settings of one flag on the command line the later wins.
    if (source < flag.source) return Outcome::kOutranked;
    std::string old_text = flag.entry.get();
    // The entry's get and set run under the lock and must not call back into the registry. A
    // refused text returns before the source is written, so the flag keeps its rank as well as its
    // value.
    if (!flag.entry.set(text)) return Outcome::kRefused;
    flag.source = source;
    new_text = flag.entry.get();
    // Both texts come from get(), not from the caller, so another spelling of the same value need
    // not count as a change.
    if (new_text == old_text) return Outcome::kUnchanged;
    for (const auto& [id, callback] : registry.callbacks) {
      // The functions are copied because the map may change once the lock is gone. A callback
      // unregistered in that gap can therefore still run once more.
      if (callback.flag_name == name) to_call.push_back(callback.function);
    }
  }
  for (const ChangeCallback& callback : to_call) callback(name, new_text);
  return Outcome::kChanged;
}

std::optional<FlagEntry> EntryCopy(std::string_view name) {
  Registry& registry = GetRegistry();
  std::lock_guard guard(registry.lock);
  auto found = registry.flags.find(name);
  if (found == registry.flags.end()) return std::nullopt;
  // Returns a copy, so callers can use the entry without the lock. The flag may be unregistered
  // meanwhile; a later Assign then answers kUnknown.
  return found->second.entry;
}

// A bool flag takes one of the texts that read plainly as one; anything else
// ("maybe", 2) would silently read as false.
bool IsBoolText(std::string_view text) {
  for (std::string_view word : {"1", "yes", "true", "0", "no", "false"}) {
    if (text == word) return true;
  }
  return false;
}

// Sets the flag and reports on standard error why it could not be set.
void AssignAndReport(std::string_view origin, std::string_view name, std::string_view text, Source source) {
  std::optional<FlagEntry> entry = EntryCopy(name);
  // An unknown flag has no entry and skips this test, so that Assign below finds it missing and
  // the report is made once.
  if (entry && entry->type == FlagType::kBool && !IsBoolText(text)) {
    fmt::print(stderr, "{}\n", RefusalText(origin, name, text, " (not true or false)"));
    return;
  }
  switch (Assign(name, text, source)) {
    case Outcome::kUnknown:
      fmt::print(stderr, "{}: unknown flag '{}'\n", origin, name);
      break;
    case Outcome::kRefused:
      fmt::print(stderr, "{}\n", RefusalText(origin, name, text, ""));
      break;
    default:
      break;
  }
}

std::vector<std::string> FlagNames() {
  Registry& registry = GetRegistry();
  std::lock_guard guard(registry.lock);
  // The names are copied out because ApplyEnvironment assigns while it walks them, and Assign
  // takes the lock itself.
  std::vector<std::string> names;
  for (const auto& [name, flag] : registry.flags) names.push_back(name);
  return names;
}

std::string EnvironmentName(std::string_view flag_name) {
  std::string name = "VELA_";
  // Only ASCII lower-case letters change, whatever the locale: `frame_limit2` becomes
  // `VELA_FRAME_LIMIT2`.
  for (char c : flag_name) name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return name;
}

// The text of a command-line flag: after '=', or implied for a lone bool
// flag, or else the next argument (advancing index past it).
std::optional<std::string> CommandLineValue(std::string_view name, int argc, const char* const* argv, int& index) {
  std::optional<FlagEntry> entry = EntryCopy(name);
  if (!entry) {
    fmt::print(stderr, "command line: unknown flag '--{}'\n", name);
    return std::nullopt;
  }
  // A lone bool flag never takes the next argument: in `--flag no` the flag becomes true and `no`
  // is left as a positional argument. Turning it off needs `--flag=no`.
  if (entry->type == FlagType::kBool) return "true";
  if (index + 1 >= argc) {
    fmt::print(stderr, "command line: flag '--{}' needs a value\n", name);
    return std::nullopt;
  }
  // Moves the caller's loop index too, so the value is not read again as an argument. The value is
  // taken as it stands, even when it starts with `--`.
  ++index;
  return argv[index] ? argv[index] : "";
}

// A bool flag in the file takes a TOML bool, or a text or number that reads
// plainly as one.
bool IsBoolValue(const toml::node& node, std::string_view text) { return node.is_boolean() || IsBoolText(text); }

// Turns a scalar into the text that Assign expects, so a number 2 becomes "2" and is judged like
// the same text from the command line. Arrays and tables give nothing.
std::optional<std::string> ConfigValueText(const toml::node& node) {
  if (const auto* text = node.as_string()) return text->get();
  if (const auto* flag = node.as_boolean()) return flag->get() ? "true" : "false";
  if (const auto* number = node.as_integer()) return std::to_string(number->get());
  if (const auto* number = node.as_floating_point()) return fmt::format("{}", number->get());
  return std::nullopt;
}

// group is empty for a key at the top level of the file.
void ApplyConfigValue(const std::string& origin, std::string_view group, std::string_view key,
                      const toml::node& node) {
  std::optional<FlagEntry> entry = EntryCopy(key);
  // Inside a table the flag must belong to the group of that name; a key at the top level is
  // matched by name alone.
  if (!entry || (!group.empty() && entry->group != group)) {
    KeepConfigReport(false, fmt::format("{}: unknown flag '{}' in [{}]", origin, key, group));
    return;
  }
  std::optional<std::string> text = ConfigValueText(node);
  if (!text) {
    KeepConfigReport(false, fmt::format("{}: flag '{}' has a value that is not a string, bool or number; it keeps '{}'",
                                        origin, key, entry->get()));
    return;
  }
  if (entry->type == FlagType::kBool && !IsBoolValue(node, *text)) {
    KeepConfigReport(false, RefusalText(origin, key, *text, " (not true or false)"));
    return;
  }
  // Only a refusal is reported. A flag already set by a stronger source keeps its value without a
  // word.
  if (Assign(key, *text, Source::kConfigFile) == Outcome::kRefused) {
    KeepConfigReport(false, RefusalText(origin, key, *text, ""));
  }
}

// The [log_levels] table is read by the logging set-up, which takes level
// names only; anything else would be dropped without a word.
void CheckLogLevels(const std::string& origin, const toml::table& table) {
  for (const auto& [category, node] : table) {
    // Only the kind of value is checked here, so a string that names no level passes.
    if (node.is_string()) continue;
    std::optional<std::string> text = ConfigValueText(node);
    std::string value = text ? "'" + *text + "'" : node.is_array() ? "an array" : "a table";
    KeepConfigReport(false, fmt::format("{}: [{}] category '{}' refused {} (not a level name); it keeps the default "
                                        "level",
                                        origin, kLogLevelsTable, category.str(), value));
  }
}

}  // namespace

bool RegisterFlag(FlagEntry entry) {
  if (entry.name.empty() || !entry.set || !entry.get) return false;
  Registry& registry = GetRegistry();
  std::lock_guard guard(registry.lock);
  // The name is copied first because the entry is moved from in the same call that uses the key.
  // When the name is taken, try_emplace keeps the earlier flag and the result is false.
  std::string name = entry.name;
  return registry.flags.try_emplace(std::move(name), Flag{std::move(entry)}).second;
}

void UnregisterFlag(std::string_view name) {
  Registry& registry = GetRegistry();
  std::lock_guard guard(registry.lock);
  auto found = registry.flags.find(name);
  if (found != registry.flags.end()) registry.flags.erase(found);
}

FlagRegistrar::Option FlagRegistrar::lifecycle(Lifecycle value) {
  return [value](FlagEntry& entry) { entry.lifecycle = value; };
}

bool FlagRegistrar::apply_(std::string_view name, const Option& option) {
  Registry& registry = GetRegistry();
  std::lock_guard guard(registry.lock);
  auto found = registry.flags.find(name);
  if (found == registry.flags.end()) return false;
  // The option edits the stored entry under the lock, so it must not call back into the registry.
  option(found->second.entry);
  return true;
}

std::vector<std::string> Init(int argc, const char* const* argv) {
  flags::EnsureRegistered();
  std::vector<std::string> positional;
  bool flags_ended = false;
  for (int index = 1; index < argc; ++index) {
    std::string_view argument = argv[index] ? argv[index] : "";
    // After a bare `--` every argument is positional, even one that starts with dashes.
    if (flags_ended || !argument.starts_with("--")) {
      positional.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      flags_ended = true;
      continue;
    }
    argument.remove_prefix(2);
    size_t equals = argument.find('=');
    // Without '=' the position is npos and substr takes the whole argument. Only the first '='
    // splits: `--name=a=b` gives the value `a=b`.
    std::string_view name = argument.substr(0, equals);
    std::optional<std::string> value = equals != std::string_view::npos
                                           ? std::optional<std::string>(argument.substr(equals + 1))
                                           : CommandLineValue(name, argc, argv, index);
    // No value means CommandLineValue has already printed the reason. An empty value, as in
    // `--name=`, is still assigned.
    if (value) AssignAndReport("command line", name, *value, Source::kCommandLine);
  }
  return positional;
}

void ApplyEnvironment() {
  flags::EnsureRegistered();
  for (const std::string& name : FlagNames()) {
    std::string variable = EnvironmentName(name);
    // An empty text from getenv is still assigned; a bool flag refuses it.
    if (const char* value = std::getenv(variable.c_str())) {
      AssignAndReport("environment " + variable, name, value, Source::kEnvironment);
    }
  }
}

bool LoadConfig(const std::filesystem::path& path) {
  flags::EnsureRegistered();
  std::string origin = "config file " + path_to_utf8(path);
  // Anything else (a folder, a pipe that would block the start-up) is no
  // configuration file.
  std::error_code error_code;
  // A path where nothing exists passes this test, and ReadConfigFileText then refuses it with the
  // system's reason.
  if (!std::filesystem::is_regular_file(path, error_code) && std::filesystem::exists(path, error_code)) {
    KeepConfigReport(true, fmt::format("{} is not a regular file; it is ignored and defaults are used", origin));
    return false;
  }
  ConfigFileText file = ReadConfigFileText(path);
  if (!file.text) {
    KeepConfigReport(true, fmt::format("{} {}; the file is ignored and defaults are used", origin, file.refusal));
    return false;
  }
  toml::table root;
  try {
    // The whole text is parsed before the first flag is touched, so a syntax error anywhere leaves
    // all flags as they were.
    root = toml::parse(*file.text, path_to_utf8(path));
  } catch (const toml::parse_error& error) {
    // A file that cannot be opened has no position to name.
    const toml::source_position& at = error.source().begin;
    std::string what = at.line ? fmt::format("is not valid TOML at line {}, column {}", at.line, at.column)
                               : std::string("cannot be read");
    KeepConfigReport(true, fmt::format("{} {}: {}; the file is ignored and defaults are used", origin, what,
                                       error.description()));
    return false;
  }
  // Entries are applied one by one: a bad one is reported and the rest still count, and the result
  // is true even then.
  for (const auto& [key, node] : root) {
    const toml::table* group = node.as_table();
    if (!group) {
      ApplyConfigValue(origin, "", key.str(), node);
    } else if (key.str() == kLogLevelsTable) {
      CheckLogLevels(origin, *group);
    } else {
      for (const auto& [inner_key, inner_node] : *group) ApplyConfigValue(origin, key.str(), inner_key.str(), inner_node);
    }
  }
  return true;
}

std::vector<ConfigReport> TakeConfigReports() {
  Registry& registry = GetRegistry();
  std::lock_guard guard(registry.lock);
  // Leaves the list empty, so each report is handed out once.
  return std::exchange(registry.config_reports, {});
}

bool SetFlag(std::string_view name, std::string_view text, Source source) {
  flags::EnsureRegistered();
  Outcome outcome = Assign(name, text, source);
  // False covers an unknown flag, a refused text and a flag held by a stronger source; the caller
  // cannot tell them apart.
  return outcome == Outcome::kChanged || outcome == Outcome::kUnchanged;
}

std::optional<std::string> GetFlag(std::string_view name) {
  flags::EnsureRegistered();
  Registry& registry = GetRegistry();
  std::lock_guard guard(registry.lock);
  auto found = registry.flags.find(name);
  if (found == registry.flags.end()) return std::nullopt;
  return found->second.entry.get();
}

void ResetFlags() {
  flags::EnsureRegistered();
  std::vector<std::pair<std::string, std::string>> defaults;
  {
    Registry& registry = GetRegistry();
    std::lock_guard guard(registry.lock);
    for (auto& [name, flag] : registry.flags) {
      // The rank must drop before the second pass, or Assign would turn the default away as
      // outranked. The values are set after the lock is released, because Assign takes it and runs
      // the change callbacks.
      flag.source = Source::kDefault;
      defaults.emplace_back(name, flag.entry.default_text);
    }
  }
  for (const auto& [name, text] : defaults) Assign(name, text, Source::kDefault);
}

uint64_t RegisterChangeCallback(std::string_view name, ChangeCallback callback) {
  Registry& registry = GetRegistry();
  std::lock_guard guard(registry.lock);
  // The name is not checked, so a callback may be registered before its flag exists.
  uint64_t id = registry.next_callback_id++;
  registry.callbacks.emplace(id, Callback{std::string(name), std::move(callback)});
  return id;
}

void UnregisterChangeCallback(uint64_t id) {
  Registry& registry = GetRegistry();
  std::lock_guard guard(registry.lock);
  // An id that is not in the map is ignored.
  registry.callbacks.erase(id);
}

std::vector<FlagInfo> ListFlags() {
  flags::EnsureRegistered();
  std::vector<FlagInfo> list;
  {
    Registry& registry = GetRegistry();
    std::lock_guard guard(registry.lock);
    for (const auto& [name, flag] : registry.flags) {
      const FlagEntry& entry = flag.entry;
      list.push_back(FlagInfo{entry.name, entry.group, entry.description, entry.get(), entry.default_text, entry.type,
                              entry.lifecycle, flag.source});
    }
  }
  // The registry is ordered by name alone; this puts groups together, with flags of an empty group
  // first.
  std::sort(list.begin(), list.end(), [](const FlagInfo& a, const FlagInfo& b) {
    return std::tie(a.group, a.name) < std::tie(b.group, b.name);
  });
  return list;
}

// Must accept the same true words as IsBoolText, which tells a plain "no" from a text that is
// neither. Case counts: "True" reads as false.
bool ParseBool(std::string_view text) { return text == "1" || text == "yes" || text == "true"; }

}  // namespace vela::cvar
