#pragma once
// The log file: every line goes to the file as it is logged, so that a user
// who watches the file sees the run as it goes and a process that ends at
// once (_exit, abort) leaves every line logged before. A file that cannot be
// written (a full disc, /dev/full) is said so on standard error once; its
// later lines are dropped.

#include <spdlog/sinks/base_sink.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace vela {

class LogFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  // Null, with the reason in `error`, when the file cannot be created.
  static std::shared_ptr<LogFileSink> Create(const std::filesystem::path& path, std::string& error);
  ~LogFileSink() override;
  LogFileSink(const LogFileSink&) = delete;
  LogFileSink& operator=(const LogFileSink&) = delete;

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override;
  void flush_() override;

 private:
  LogFileSink(std::FILE* file, std::string name) : file_(file), name_(std::move(name)) {}
  // Reports the failed write (errno still set) and stops writing.
  void Fail();

  std::FILE* file_;
  std::string name_;
  bool failed_ = false;
};

}  // namespace vela
