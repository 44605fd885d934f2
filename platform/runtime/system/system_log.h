#pragma once
// Logging of the runtime's system objects in the categories "core" and "audio".

#include "platform/runtime/logging.h"

#include <spdlog/logger.h>

#include <utility>

namespace vela::system {

inline int CoreLogCategory() {
  static const int category = RegisterLogCategory("core");
  return category;
}

inline int AudioLogCategory() {
  static const int category = RegisterLogCategory("audio");
  return category;
}

template <typename... Args>
void Log(int category, spdlog::level::level_enum level, fmt::format_string<Args...> format, Args&&... args) {
  spdlog::logger* logger = GetLoggerRaw(category);
  if (logger && logger->should_log(level)) logger->log(level, format, std::forward<Args>(args)...);
}

}  // namespace vela::system
