#pragma once
// Keeps every log line of every category while it lives, so that a test can
// check what was logged, in which category and at which level. Lines may come
// from any thread.

#include "platform/runtime/logging.h"

#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace korvend::test {

struct LogLine {
  std::string category;
  spdlog::level::level_enum level;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

inline void PrintTo(const LogLine& line, std::ostream* os) {
  auto level = spdlog::level::to_string_view(line.level);
  *os << line.category << ' ' << std::string_view(level.data(), level.size()) << " \"" << line.text << '"';
}

class LogRecorder {
 public:
  LogRecorder() { vela::AddSink(sink_); }
  ~LogRecorder() { vela::RemoveSink(sink_); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  // Every line, in the order logged.
  std::vector<LogLine> Lines() const { return sink_->Lines(); }

  // The lines of every category at exactly `level`.
  std::vector<LogLine> LinesAt(spdlog::level::level_enum level) const {
    std::vector<LogLine> lines;
    for (LogLine& line : Lines()) {
      if (line.level == level) lines.push_back(std::move(line));
    }
    return lines;
  }

  // The texts of the lines of `category` at exactly `level`.
  std::vector<std::string> Texts(std::string_view category, spdlog::level::level_enum level) const {
    std::vector<std::string> texts;
    for (LogLine& line : Lines()) {
      if (line.category == category && line.level == level) texts.push_back(std::move(line.text));
    }
    return texts;
  }

  // The texts of the lines of every category at `level` or above.
  std::vector<std::string> TextsAtOrAbove(spdlog::level::level_enum level) const {
    std::vector<std::string> texts;
    for (LogLine& line : Lines()) {
      if (line.level >= level) texts.push_back(std::move(line.text));
    }
    return texts;
  }

  // Whether some line's text is exactly `text`.
  bool Contains(std::string_view text) const {
    for (const LogLine& line : Lines()) {
      if (line.text == text) return true;
    }
    return false;
  }

  // Forgets the lines logged so far.
  void Clear() { sink_->Clear(); }

 private:
  class Sink final : public spdlog::sinks::base_sink<std::mutex> {
   public:
    std::vector<LogLine> Lines() {
      std::lock_guard guard(mutex_);
      return lines_;
    }
    void Clear() {
      std::lock_guard guard(mutex_);
      lines_.clear();
    }

   protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
      lines_.push_back({std::string(msg.logger_name.data(), msg.logger_name.size()), msg.level,
                        std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

   private:
    std::vector<LogLine> lines_;
  };

  std::shared_ptr<Sink> sink_ = std::make_shared<Sink>();
};

}  // namespace korvend::test
