/*
 * Gives code a level-checked way to write to the "core" log category.
 */
#pragma once
// Logging in the shell's category "core", with the call site's location.

#include "platform/runtime/logging.h"

#include <spdlog/logger.h>

namespace vela {

// The static registers the category once, on the first call; the logger is looked up again on each
// call.
inline spdlog::logger* CoreLogger() {
  static const int category = RegisterLogCategory("core");
  return GetLoggerRaw(category);
}

}  // namespace vela

// The message arguments are evaluated only when the level is enabled, so they must have no needed
// side effects.
#define KORVEND_LOG_CORE(level, ...)                                                               \
  do {                                                                                             \
    spdlog::logger* core_logger_ = ::vela::CoreLogger();                                           \
    if (core_logger_ && core_logger_->should_log(level)) {                                         \
      core_logger_->log(spdlog::source_loc{__FILE__, __LINE__, SPDLOG_FUNCTION}, level, __VA_ARGS__); \
    }                                                                                              \
  } while (0)
