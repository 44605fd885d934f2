#pragma once
// The "gpu" log category of the built-in GPU plug-ins.

#include "platform/runtime/logging.h"

namespace vela::system {

// Null only when the category table is full.
inline spdlog::logger* GpuLog() {
  static const int category = RegisterLogCategory("gpu");
  return GetLoggerRaw(category);
}

}  // namespace vela::system
