#include "platform/runtime/logging.h"

#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vela {
namespace {

struct CategoryTable {
  std::mutex lock;
  std::vector<std::string> names;
  std::vector<std::shared_ptr<spdlog::logger>> owners;
  std::array<std::atomic<spdlog::logger*>, kMaxLogCategories> loggers{};
  std::shared_ptr<spdlog::sinks::dist_sink_mt> sinks = MakeSinks();
  std::atomic<spdlog::level::level_enum> default_level{spdlog::level::info};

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

}  // namespace

int RegisterLogCategory(std::string_view name) {
  CategoryTable& table = Table();
  std::lock_guard guard(table.lock);
  for (size_t i = 0; i < table.names.size(); ++i) {
    if (table.names[i] == name) return static_cast<int>(i);
  }
  if (table.names.size() == kMaxLogCategories) return -1;
  auto logger = std::make_shared<spdlog::logger>(std::string(name), table.sinks);
  logger->set_level(table.default_level.load());
  int id = static_cast<int>(table.names.size());
  table.names.emplace_back(name);
  table.owners.push_back(logger);
  table.loggers[id].store(logger.get(), std::memory_order_release);
  return id;
}

spdlog::logger* GetLoggerRaw(int category) {
  if (category < 0 || category >= kMaxLogCategories) return nullptr;
  return Table().loggers[category].load(std::memory_order_acquire);
}

void AddSink(spdlog::sink_ptr sink) { Table().sinks->add_sink(std::move(sink)); }

void RemoveSink(const spdlog::sink_ptr& sink) { Table().sinks->remove_sink(sink); }

void SetLogLevel(int category, spdlog::level::level_enum level) {
  if (spdlog::logger* logger = GetLoggerRaw(category)) logger->set_level(level);
}

void SetDefaultLogLevel(spdlog::level::level_enum level) { Table().default_level.store(level); }

void LogFatalAndFlush(std::string_view message) {
  // The caller already wrote to standard error; the other sinks still need the line.
  CategoryTable& table = Table();
  std::vector<spdlog::sink_ptr> others;
  for (auto& sink : table.sinks->sinks()) {
    if (!std::dynamic_pointer_cast<spdlog::sinks::stderr_sink_mt>(sink)) others.push_back(sink);
  }
  spdlog::logger last_words("core", others.begin(), others.end());
  last_words.critical("{}", message);
  last_words.flush();
}

}  // namespace vela
