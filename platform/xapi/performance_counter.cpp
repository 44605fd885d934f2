#include "platform/xapi/performance_counter.h"

#include "platform/xapi/call_failure.h"

#include <chrono>

namespace korvend::xapi {
namespace {

using Tick = std::chrono::duration<int64_t, std::ratio<1, kPerformanceFrequency>>;

std::chrono::steady_clock::duration SinceStart() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::steady_clock::now() - start;
}

}  // namespace

uint32_t QueryPerformanceCounter(GuestPtr<be_i64> count) {
  if (!count) return FailWith(kErrorInvalidParameter);
  *count = std::chrono::duration_cast<Tick>(SinceStart()).count();
  return 1;
}

uint32_t QueryPerformanceFrequency(GuestPtr<be_i64> frequency) {
  if (!frequency) return FailWith(kErrorInvalidParameter);
  *frequency = kPerformanceFrequency;
  return 1;
}

uint32_t GetTickCount() {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(SinceStart()).count());
}

}  // namespace korvend::xapi
