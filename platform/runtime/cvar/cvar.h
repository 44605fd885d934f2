#pragma once
// The flag system: every setting of the process is a named flag with a text
// value. Values come, from weakest to strongest, from the flag's default, the
// configuration file, the environment (VELA_<NAME>, upper case) and the
// command line (--name=value or --name value; a lone --name sets a bool flag).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vela::cvar {

enum class FlagType : uint32_t {
  kBool = 0,
  kInt32 = 1,
  kUInt32 = 2,
  kInt64 = 3,
  kUInt64 = 4,
  kDouble = 5,
  kString = 6,
};

// 0: read once at start-up, a change takes effect on the next start.
// 1: may change while the program runs.
enum class Lifecycle : uint32_t {
  kStartup = 0,
  kLive = 1,
};

struct FlagEntry {
  std::string name;
  FlagType type = FlagType::kString;
  std::string group;
  std::string default_text;
  Lifecycle lifecycle = Lifecycle::kLive;
  std::string description;
  std::function<bool(std::string_view text)> set;  // false: text refused, value unchanged
  std::function<std::string()> get;
  std::function<void()> on_reset;  // may be empty
};

// Where a flag's current value came from; a weaker source never overrides a stronger one.
enum class Source : uint32_t {
  kDefault = 0,
  kConfigFile = 1,
  kEnvironment = 2,
  kCommandLine = 3,
  kRuntime = 4,
};

// True when registered; false when the name is taken or the entry has no setter or getter.
bool RegisterFlag(FlagEntry entry);
void UnregisterFlag(std::string_view name);

// Options applied to an entry as it is registered.
class FlagRegistrar {
 public:
  using Option = std::function<void(FlagEntry&)>;
  static Option lifecycle(Lifecycle value);
  // Applies an option to a registered flag; false when the flag does not exist.
  static bool apply_(std::string_view name, const Option& option);
};

// Parses the command line (argv[0] is the program). Returns the positional
// arguments. Unknown flags and flags whose value is refused are reported on
// standard error and skipped.
std::vector<std::string> Init(int argc, const char* const* argv);

// Applies VELA_<NAME> environment variables to flags not set on the command line.
void ApplyEnvironment();

// Reads a TOML file: keys at the top level or in a table named after the
// flag's group set flags not set from the environment or the command line.
// Returns false when the file cannot be parsed; its flags then keep their
// values. What is wrong with the file is kept as reports (below), since the
// file is read before the log is open.
bool LoadConfig(const std::filesystem::path& path);

// A problem LoadConfig found: a file that is not valid TOML (an error: the
// whole file is ignored), or a key it could not apply (a warning: that flag
// keeps its value).
struct ConfigReport {
  bool is_error = false;
  std::string text;
};
// The reports kept since the last call, oldest first; start-up logs them once
// logging is set up.
std::vector<ConfigReport> TakeConfigReports();

// Sets a flag while the program runs (settings dialog, tests). False when the
// flag is unknown, refused the text, or holds a value from a stronger source.
bool SetFlag(std::string_view name, std::string_view text, Source source = Source::kRuntime);
std::optional<std::string> GetFlag(std::string_view name);
// Puts every flag back to its default text as from its default source, the
// change callbacks running as for any change: a process that starts the shell
// more than once (the shell's tests) starts each time from the defaults.
void ResetFlags();

using ChangeCallback = std::function<void(std::string_view name, std::string_view text)>;
// Called after every change of the named flag's value, with the new text.
uint64_t RegisterChangeCallback(std::string_view name, ChangeCallback callback);
void UnregisterChangeCallback(uint64_t id);

struct FlagInfo {
  std::string name;
  std::string group;
  std::string description;
  std::string value;
  std::string default_text;
  FlagType type;
  Lifecycle lifecycle;
  Source source;
};
// Every registered flag, sorted by group then name.
std::vector<FlagInfo> ListFlags();

// The bool reading of a flag text: exactly "1", "yes" or "true".
bool ParseBool(std::string_view text);

}  // namespace vela::cvar
