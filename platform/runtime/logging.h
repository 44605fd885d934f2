#pragma once
// Category loggers over spdlog. A category is registered once by name and
// addressed by its small integer id afterwards, so a hot path only pays for
// an array read and a level check.

#include <spdlog/logger.h>
#include <spdlog/sinks/sink.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace vela {

constexpr int kMaxLogCategories = 256;

// Returns the id of the named category, creating its logger on first use.
int RegisterLogCategory(std::string_view name);

// The category's logger, or null for an id that was never handed out.
spdlog::logger* GetLoggerRaw(int category);

// Every category logger, existing and future, writes to the sink too.
void AddSink(spdlog::sink_ptr sink);
void RemoveSink(const spdlog::sink_ptr& sink);

// The level a category logs at; new categories start at the default level.
void SetLogLevel(int category, spdlog::level::level_enum level);
void SetDefaultLogLevel(spdlog::level::level_enum level);

// Logging to standard error at info level until InitLogging runs.
void InitLoggingEarly();

// The [log_levels] table of a TOML file: category name to level name
// ("trace", "debug", "info", "warn", "error", "critical", "off"). Empty when
// the file or the table is missing.
std::map<std::string, std::string> ParseCategoryLevelsFromConfig(const std::filesystem::path& path);

struct LogConfig {
  std::string log_file;  // empty: <log_directory>/<app_name>.log
  std::string level;     // default level of every category
  std::map<std::string, std::string> category_levels;
  std::string app_name;
  std::string log_directory;
};

LogConfig BuildLogConfig(const char* log_file, std::string_view level,
                         std::map<std::string, std::string> category_levels);

// Adds the log file sink (creating its folder) and applies the levels.
void InitLogging(const LogConfig& config);

// Makes later changes of the log_level flag re-level every category.
void RegisterLogLevelCallback();

void FlushLogging();

// Last words of a dying process: written as critical "core" to every sink but
// standard error (which the caller already wrote to), then flushed.
void LogFatalAndFlush(std::string_view message);

}  // namespace vela

// Logs in a named category with the call site's location. The category is
// registered on the first use at each site and its id kept in a static; the
// message is formatted only when the category logs at that level.
#define VELA_LOG(category, level, ...)                                                               \
  do {                                                                                               \
    static const int vela_log_category_ = ::vela::RegisterLogCategory(category);                    \
    spdlog::logger* vela_logger_ = ::vela::GetLoggerRaw(vela_log_category_);                         \
    if (vela_logger_ && vela_logger_->should_log(level)) {                                           \
      vela_logger_->log(spdlog::source_loc{__FILE__, __LINE__, SPDLOG_FUNCTION}, level, __VA_ARGS__); \
    }                                                                                                \
  } while (0)
