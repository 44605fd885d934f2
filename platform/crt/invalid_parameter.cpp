/*
 * Holds the current hook in one atomic pointer that any thread may swap or call through. The
 * pointer is never null, since null is replaced by the logging default, so reporting needs no
 * check.
 */
#include "platform/crt/invalid_parameter.h"

#include "platform/runtime/logging.h"

#include <atomic>

namespace korvend::crt {
namespace {

void LogInvalidParameter(const char* function, const char* problem) {
  VELA_LOG("crt", spdlog::level::warn, "invalid parameter trap in {}: {}", function, problem);
}

std::atomic<InvalidParameterHook> gHook{&LogInvalidParameter};

}  // namespace

InvalidParameterHook SetInvalidParameterHook(InvalidParameterHook hook) {
  return gHook.exchange(hook ? hook : &LogInvalidParameter);
}

void ReportInvalidParameter(const char* function, const char* problem) { gHook.load()(function, problem); }

}  // namespace korvend::crt
