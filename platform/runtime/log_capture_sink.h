#pragma once
// Keeps the last 2,048 log lines for the console overlay.

#include <spdlog/sinks/base_sink.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <string>

namespace vela {

struct CapturedLogLine {
  int32_t level = 2;  // spdlog level; info in a slot never written
  std::string logger_name;
  std::string text;
};

class LogCaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  static constexpr uint64_t kCapacity = 2048;

  ~LogCaptureSink() override = default;

  // Readers hold capture_mutex. The oldest line is in slot
  // (write_index - line_count) mod kCapacity, the newest in (write_index - 1).
  std::array<CapturedLogLine, kCapacity> ring;
  uint64_t write_index = 0;
  uint64_t line_count = 0;
  uint64_t total_lines = 0;
  std::mutex capture_mutex;

 protected:
  // Runs with the base sink's mutex held; takes capture_mutex after it.
  void sink_it_(const spdlog::details::log_msg& message) override;
  void flush_() override {}
};

}  // namespace vela
