/*
 * Formats each log message and stores it in a ring that overwrites its oldest line once full.
 */
#include "platform/runtime/log_capture_sink.h"

#include <spdlog/fmt/fmt.h>

namespace vela {

void LogCaptureSink::sink_it_(const spdlog::details::log_msg& message) {
  std::string logger_name(message.logger_name.data(), message.logger_name.size());
  fmt::basic_memory_buffer<char, 250> formatted;
  formatter_->format(message, formatted);
  std::string text(formatted.data(), formatted.size());
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();

  // Taken only after formatting, so a reader holding up the ring is not made to wait for that
  // work.
  std::lock_guard guard(capture_mutex);
  CapturedLogLine& slot = ring[write_index];
  slot.level = static_cast<int32_t>(message.level);
  slot.logger_name = std::move(logger_name);
  slot.text = std::move(text);
  // The mask wraps 2047 to 0, which needs a power-of-two capacity.
  write_index = (write_index + 1) & (kCapacity - 1);
  if (line_count < kCapacity) ++line_count;
  ++total_lines;
}

}  // namespace vela
