/*
 * Gathers logging settings before logging is set up: one function reads category levels from a
 * TOML file, the other packs them with the command's choices into a LogConfig.
 */
#include "platform/runtime/logging.h"

#include "platform/runtime/cvar/config_file.h"
#include "platform/runtime/filesystem.h"

#include <toml++/toml.h>

#include <system_error>

namespace vela {

std::map<std::string, std::string> ParseCategoryLevelsFromConfig(const std::filesystem::path& path) {
  std::map<std::string, std::string> levels;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return levels;
  // LoadConfig reads the same file and reports what is wrong with it; one
  // report is enough.
  cvar::ConfigFileText file = cvar::ReadConfigFileText(path);
  if (!file.text) return levels;
  toml::table root;
  try {
    root = toml::parse(*file.text, path_to_utf8(path));
  } catch (const toml::parse_error&) {
    // A file that does not parse counts as one without levels.
    return levels;
  }
  const toml::table* table = root["log_levels"].as_table();
  if (!table) return levels;
  for (const auto& [category, level] : *table) {
    // Entries that are not strings are skipped; level names are not checked until InitLogging.
    if (const auto* name = level.as_string()) levels.emplace(category.str(), name->get());
  }
  return levels;
}

LogConfig BuildLogConfig(const char* log_file, std::string_view level,
                         std::map<std::string, std::string> category_levels) {
  LogConfig config;
  config.log_file = log_file ? log_file : "";
  // app_name and log_directory stay empty here, so a null log_file leads InitLogging to its
  // default path.
  config.level = level;
  config.category_levels = std::move(category_levels);
  return config;
}

}  // namespace vela
