/*
 * Keeps a table of category loggers that all write through one shared distributing sink, so adding
 * or removing an output touches a single place. Registration and level changes take the table's
 * lock, while looking a logger up by id is one atomic read. InitLogging turns a LogConfig into
 * levels and a file sink, and the log_level callback later re-applies the default. Bad level names
 * and file errors are collected as warnings and logged in "core" after the lock is released.
 */
#include "platform/runtime/logging.h"

#include "platform/runtime/cvar/cvar.h"
#include "platform/runtime/filesystem.h"
#include "platform/runtime/log_file_sink.h"

#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace vela {
namespace {

constexpr char kLogPattern[] = "[%Y-%m-%d %H:%M:%S.%e] [%l] [%n] %v";

using Level = spdlog::level::level_enum;

// A category's id is its index in names, owners and loggers alike. Entries are only ever appended,
// and owners keeps each logger alive, so a raw pointer read from loggers stays valid.
struct CategoryTable {
  std::mutex lock;
  std::vector<std::string> names;
  std::vector<std::shared_ptr<spdlog::logger>> owners;
  std::array<std::atomic<spdlog::logger*>, kMaxLogCategories> loggers{};
  std::shared_ptr<spdlog::sinks::dist_sink_mt> sinks = MakeSinks();
  std::atomic<spdlog::level::level_enum> default_level{spdlog::level::info};
  // Levels the configuration gave by category name, also for categories not registered yet.
  std::map<std::string, Level, std::less<>> category_levels;
  spdlog::sink_ptr file_sink;

  static std::shared_ptr<spdlog::sinks::dist_sink_mt> MakeSinks() {
    auto sinks = std::make_shared<spdlog::sinks::dist_sink_mt>();
    sinks->add_sink(std::make_shared<spdlog::sinks::stderr_sink_mt>());
    return sinks;
  }
};

CategoryTable& Table() {
  // Never destroyed: loggers stay usable from threads that outlive static teardown.
  static CategoryTable* table = new CategoryTable();
  return *table;
}

Level LevelFor(const CategoryTable& table, std::string_view name) {
  // A level configured by name wins over the default: with default warn and "audio" set to debug,
  // "audio" logs at debug and the rest at warn.
  auto found = table.category_levels.find(name);
  return found != table.category_levels.end() ? found->second : table.default_level.load();
}

// Caller holds table.lock.
void ApplyLevels(CategoryTable& table) {
  for (size_t i = 0; i < table.names.size(); ++i) table.owners[i]->set_level(LevelFor(table, table.names[i]));
}

std::optional<Level> LevelFromName(std::string_view name) {
  std::string lower(name);
  // Folds ASCII letters only, whatever the locale, so "Warning" matches "warning".
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  if (lower == "trace") return spdlog::level::trace;
  if (lower == "debug") return spdlog::level::debug;
  if (lower == "info") return spdlog::level::info;
  if (lower == "warn" || lower == "warning") return spdlog::level::warn;
  if (lower == "error") return spdlog::level::err;
  if (lower == "critical") return spdlog::level::critical;
  if (lower == "off") return spdlog::level::off;
  return std::nullopt;
}

void WarnInCore(const std::vector<std::string>& warnings) {
  // Registering takes table.lock, which is not recursive, so a caller still holding it would
  // deadlock.
  spdlog::logger* core = GetLoggerRaw(RegisterLogCategory("core"));
  if (!core) return;
  for (const std::string& warning : warnings) core->warn("{}", warning);
}

// Unknown names fall back to info; the warning is collected for the caller to
// log once the levels are in place.
Level LevelOrInfo(std::string_view name, std::string_view what, std::vector<std::string>& warnings) {
  if (std::optional<Level> level = LevelFromName(name)) return *level;
  warnings.push_back(fmt::format("Unknown log level '{}' for {}; using info", name, what));
  return spdlog::level::info;
}

std::filesystem::path LogFilePath(const LogConfig& config) {
  // An explicit log_file wins over the other fields. With everything empty the result is
  // logs/vela.log beside the executable; app_name "demo" and log_directory "out" give
  // out/demo.log.
  if (!config.log_file.empty()) return utf8_to_path(config.log_file);
  std::filesystem::path folder = config.log_directory.empty() ? filesystem::GetExecutableFolder() / "logs"
                                                              : utf8_to_path(config.log_directory);
  return folder / utf8_to_path((config.app_name.empty() ? std::string("vela") : config.app_name) + ".log");
}

// Null (with the reason in warnings) when the file cannot be created.
spdlog::sink_ptr OpenLogFile(const std::filesystem::path& path, std::vector<std::string>& warnings) {
  // Keeps create_directories from throwing. Its result is not looked at, since a folder that could
  // not be made shows up as a failed open just below.
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  std::string failure;
  std::shared_ptr<LogFileSink> sink = LogFileSink::Create(path, failure);
  if (!sink) {
    warnings.push_back(failure);
    return nullptr;
  }
  sink->set_pattern(kLogPattern);
  return sink;
}

}  // namespace

int RegisterLogCategory(std::string_view name) {
  CategoryTable& table = Table();
  std::lock_guard guard(table.lock);
  for (size_t i = 0; i < table.names.size(); ++i) {
    // A known name returns its existing id, so several call sites can share a category.
    if (table.names[i] == name) return static_cast<int>(i);
  }
  // With the table full the id is -1, for which GetLoggerRaw returns null and VELA_LOG drops the
  // line.
  if (table.names.size() == kMaxLogCategories) return -1;
  auto logger = std::make_shared<spdlog::logger>(std::string(name), table.sinks);
  logger->set_level(LevelFor(table, name));
  // Lines at warn or above flush the sinks at once; lower ones wait for a sink's own flushing or
  // FlushLogging.
  logger->flush_on(spdlog::level::warn);
  int id = static_cast<int>(table.names.size());
  table.names.emplace_back(name);
  table.owners.push_back(logger);
  // Published last with release order, so a thread that reads the pointer without the lock sees a
  // finished logger.
  table.loggers[id].store(logger.get(), std::memory_order_release);
  return id;
}

spdlog::logger* GetLoggerRaw(int category) {
  if (category < 0 || category >= kMaxLogCategories) return nullptr;
  return Table().loggers[category].load(std::memory_order_acquire);
}

void AddSink(spdlog::sink_ptr sink) {
  // The distributing sink passes its pattern on only to sinks it holds at that moment, so one
  // added later must be given it here.
  sink->set_pattern(kLogPattern);
  Table().sinks->add_sink(std::move(sink));
}

void RemoveSink(const spdlog::sink_ptr& sink) { Table().sinks->remove_sink(sink); }

void SetLogLevel(int category, spdlog::level::level_enum level) {
  // Changes the logger alone, not category_levels, so the next ApplyLevels overwrites it.
  if (spdlog::logger* logger = GetLoggerRaw(category)) logger->set_level(level);
}

// Existing loggers keep their level until ApplyLevels next runs; categories registered from now on
// start with this one.
void SetDefaultLogLevel(spdlog::level::level_enum level) { Table().default_level.store(level); }

void InitLoggingEarly() {
  CategoryTable& table = Table();
  table.sinks->set_pattern(kLogPattern);
  std::lock_guard guard(table.lock);
  table.default_level.store(spdlog::level::info);
  ApplyLevels(table);
}

void InitLogging(const LogConfig& config) {
  std::vector<std::string> warnings;
  Level default_level = LevelOrInfo(config.level, "the default", warnings);
  std::map<std::string, Level, std::less<>> category_levels;
  for (const auto& [category, level_name] : config.category_levels) {
    category_levels[category] = LevelOrInfo(level_name, "category " + category, warnings);
  }
  // Opened before the lock is taken, so other threads can register categories while the disk is
  // busy.
  spdlog::sink_ptr file_sink = OpenLogFile(LogFilePath(config), warnings);
  CategoryTable& table = Table();
  {
    std::lock_guard guard(table.lock);
    // A second call replaces the file rather than writing to both.
    if (table.file_sink) table.sinks->remove_sink(table.file_sink);
    // May be null when the open failed; an earlier file is detached even so, and lines still reach
    // the remaining sinks.
    table.file_sink = file_sink;
    if (file_sink) table.sinks->add_sink(file_sink);
    table.category_levels = std::move(category_levels);
    table.default_level.store(default_level);
    ApplyLevels(table);
  }
  // Logged after the block, both because the lock must be free and so that the warnings reach the
  // new file.
  WarnInCore(warnings);
}

void RegisterLogLevelCallback() {
  // Once per process, however often start-up code asks.
  static const uint64_t callback = cvar::RegisterChangeCallback("log_level", [](std::string_view, std::string_view text) {
    std::vector<std::string> warnings;
    Level level = LevelOrInfo(text, "the default", warnings);
    CategoryTable& table = Table();
    {
      std::lock_guard guard(table.lock);
      // Only the default changes: categories with a level of their own in category_levels keep it
      // through ApplyLevels.
      table.default_level.store(level);
      ApplyLevels(table);
    }
    WarnInCore(warnings);
  });
  (void)callback;
}

void FlushLogging() {
  CategoryTable& table = Table();
  std::vector<std::shared_ptr<spdlog::logger>> loggers;
  {
    std::lock_guard guard(table.lock);
    // Copied so that the flushing, which may wait on the disk, runs without the lock.
    loggers = table.owners;
  }
  for (const auto& logger : loggers) logger->flush();
}

void LogFatalAndFlush(std::string_view message) {
  // The caller already wrote to standard error; the other sinks still need the line.
  CategoryTable& table = Table();
  std::vector<spdlog::sink_ptr> others;
  for (auto& sink : table.sinks->sinks()) {
    if (!std::dynamic_pointer_cast<spdlog::sinks::stderr_sink_mt>(sink)) others.push_back(sink);
  }
  // A temporary logger starts at info level, so the message gets out even when the registered
  // "core" category is set to off. It also needs neither registration nor table.lock.
  spdlog::logger last_words("core", others.begin(), others.end());
  last_words.critical("{}", message);
  last_words.flush();
}

}  // namespace vela
