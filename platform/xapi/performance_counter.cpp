/*
 * Serves the console's clock calls from the host counter, so that the counter and the tick count
 * share one start. The reported frequency is kept apart and changes neither of them.
 */
#include "platform/xapi/performance_counter.h"

#include "platform/xapi/call_failure.h"
#include "platform/xapi/host_counter.h"

#include <atomic>

namespace korvend::xapi {
namespace {

std::atomic<int64_t> gReportedFrequency{kPerformanceFrequency};

}  // namespace

uint32_t QueryPerformanceCounter(GuestPtr<be_i64> count) {
  if (!count) return FailWith(kErrorInvalidParameter);
  *count = HostCounterTicks();
  return 1;
}

uint32_t QueryPerformanceFrequency(GuestPtr<be_i64> frequency) {
  if (!frequency) return FailWith(kErrorInvalidParameter);
  *frequency = gReportedFrequency.load(std::memory_order_relaxed);
  return 1;
}

uint32_t GetTickCount() {
  // There are 50,000 ticks to a millisecond, so 125,000 ticks read as 2; the cast keeps the low 32
  // bits.
  return static_cast<uint32_t>(HostCounterTicks() / (kPerformanceFrequency / 1000));
}

void SetReportedPerformanceFrequency(int64_t frequency) {
  gReportedFrequency.store(frequency != 0 ? frequency : kPerformanceFrequency, std::memory_order_relaxed);
}

}  // namespace korvend::xapi
