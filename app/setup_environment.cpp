/*
 * Settles the paths, configuration and logging that the later start-up steps rely on. Paths come
 * first, from flags and defaults, because they include the configuration file's location. That
 * file is loaded before the log opens, so its log settings can take effect, and its problems are
 * held back and logged afterwards. The results stay in members that ConstructRuntime and the
 * dialogs use.
 */
#include "app/vela_app.h"
#include "platform/runtime/cvar/cvar.h"
#include "platform/runtime/cvar/runtime_flags.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/logging.h"

#include <system_error>

namespace vela {
namespace {

// Anything present at the path counts, even a folder. A missing file has a known status too, so it
// needs the second test; a status that cannot be determined counts as absent.
bool ConfigFileExists(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  return std::filesystem::status_known(status) && status.type() != std::filesystem::file_type::not_found;
}

// With the name "korvend" and no flags set, user data goes to "korvend" in the user folder, the
// cache to "cache" below that, and the configuration is "korvend.toml" beside the executable. The
// game, update and metadata paths have no default and may stay empty.
PathConfig PathsFromFlags(const std::string& app_name, const std::filesystem::path& executable_folder) {
  PathConfig paths;
  paths.game_data_root = utf8_to_path(cvar::flags::game_data_root());
  paths.user_data_root = utf8_to_path(cvar::flags::user_data_root());
  if (paths.user_data_root.empty()) paths.user_data_root = filesystem::GetUserFolder() / utf8_to_path(app_name);
  paths.update_data_root = utf8_to_path(cvar::flags::update_data_root());
  paths.cache_root = utf8_to_path(cvar::flags::cache_root());
  // Must follow the user data default, since it builds on the final value.
  if (paths.cache_root.empty()) paths.cache_root = paths.user_data_root / "cache";
  paths.metadata_root = utf8_to_path(cvar::flags::metadata_root());
  paths.config_path = executable_folder / utf8_to_path(app_name + ".toml");
  return paths;
}

void InitLoggingFromFlags(const std::string& app_name, const std::filesystem::path& executable_folder,
                          const std::filesystem::path& config_path) {
  std::string log_file = cvar::flags::log_file();
  std::string level = cvar::flags::log_level();
  // The verbose flag raises only "info"; another level, such as "warn", is kept.
  if (cvar::flags::log_verbose() && level == "info") level = "trace";
  LogConfig config = BuildLogConfig(log_file.empty() ? nullptr : log_file.c_str(), level,
                                    ParseCategoryLevelsFromConfig(config_path));
  // With no log file named, the application name and a "logs" folder beside the executable are
  // supplied instead.
  if (log_file.empty()) {
    config.app_name = app_name;
    config.log_directory = path_to_utf8(executable_folder / "logs");
  }
  InitLogging(config);
  RegisterLogLevelCallback();
}

// These lines are written at debug level, so a higher log level hides them. Optional paths are
// left out when empty.
void LogStartingLines(const std::string& app_name, const PathConfig& paths) {
  VELA_LOG("core", spdlog::level::debug, "{} starting", app_name);
  if (!paths.game_data_root.empty()) {
    VELA_LOG("core", spdlog::level::debug, "  Game directory: {}", path_to_utf8(paths.game_data_root));
  }
  if (!paths.user_data_root.empty()) {
    VELA_LOG("core", spdlog::level::debug, "  User data:      {}", path_to_utf8(paths.user_data_root));
  }
  if (!paths.update_data_root.empty()) {
    VELA_LOG("core", spdlog::level::debug, "  Update data:    {}", path_to_utf8(paths.update_data_root));
  }
  VELA_LOG("core", spdlog::level::debug, "  Cache root:     {}", path_to_utf8(paths.cache_root));
  if (!paths.metadata_root.empty()) {
    VELA_LOG("core", spdlog::level::debug, "  Metadata root:  {}", path_to_utf8(paths.metadata_root));
  }
}

}  // namespace

bool VelaApp::SetupEnvironment() {
  std::filesystem::path executable_folder = filesystem::GetExecutableFolder();
  PathConfig built = PathsFromFlags(name_, executable_folder);
  // The application may change any path here, including that of the configuration file, so the
  // members are copied only afterwards.
  AdjustPaths(built);

  game_data_root = built.game_data_root;
  user_data_root = built.user_data_root;
  update_data_root = built.update_data_root;
  cache_root = built.cache_root;
  metadata_root = built.metadata_root;
  config_path = built.config_path;
  paths = built;

  bool config_exists = ConfigFileExists(config_path);
  if (config_exists) cvar::LoadConfig(config_path);

  InitLoggingFromFlags(name_, executable_folder, config_path);
  // The same sink is later handed to the console dialog, which is why the application keeps a
  // shared reference.
  log_sink = std::make_shared<LogCaptureSink>();
  AddSink(log_sink);
  OnLoggingReady();
  // The file was read before the log was open; what was wrong with it goes
  // into the log now.
  for (const cvar::ConfigReport& report : cvar::TakeConfigReports()) {
    VELA_LOG("core", report.is_error ? spdlog::level::err : spdlog::level::warn, "{}", report.text);
  }

  // Uses the result from before the load, so the message matches what was done even if the file
  // has changed since.
  if (config_exists) {
    VELA_LOG("core", spdlog::level::debug, "Loaded config: {}", path_to_utf8(config_path.filename()));
  }
  LogStartingLines(name_, paths);
  return true;
}

}  // namespace vela
