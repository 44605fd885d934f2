/*
 * Writes formatted log lines to a C file stream and stops for good at the first failure. Both the
 * line and flush paths end in Fail, which sets the flag they test first.
 */
#include "platform/runtime/log_file_sink.h"

#include "platform/runtime/filesystem.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace vela {

std::shared_ptr<LogFileSink> LogFileSink::Create(const std::filesystem::path& path, std::string& error) {
  std::string name = path_to_utf8(path);
  // Mode "wb" empties an existing file, so each run starts a new log.
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (!file) {
    error = fmt::format("Cannot open log file {}: {}", name, std::strerror(errno));
    return nullptr;
  }
  // The constructor is private, so make_shared could not call it.
  return std::shared_ptr<LogFileSink>(new LogFileSink(file, std::move(name)));
}

LogFileSink::~LogFileSink() { std::fclose(file_); }

void LogFileSink::sink_it_(const spdlog::details::log_msg& message) {
  if (failed_) return;
  spdlog::memory_buf_t line;
  formatter_->format(message, line);
  // A short write skips the flush, leaving errno from fwrite for Fail to report.
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) Fail();
}

void LogFileSink::flush_() {
  if (!failed_ && std::fflush(file_) != 0) Fail();
}

void LogFileSink::Fail() {
  failed_ = true;
  // Standard error is the one place left to say it; the log's own sinks
  // would take the line back here.
  std::fprintf(stderr, "korvend: the log file %s cannot be written (%s); later lines go to standard error only\n",
               name_.c_str(), std::strerror(errno));
  std::fflush(stderr);
}

}  // namespace vela
