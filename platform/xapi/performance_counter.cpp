#include "platform/xapi/performance_counter.h"

#include "platform/xapi/call_failure.h"
#include "platform/xapi/host_counter.h"

namespace korvend::xapi {

uint32_t QueryPerformanceCounter(GuestPtr<be_i64> count) {
  if (!count) return FailWith(kErrorInvalidParameter);
  *count = HostCounterTicks();
  return 1;
}

uint32_t QueryPerformanceFrequency(GuestPtr<be_i64> frequency) {
  if (!frequency) return FailWith(kErrorInvalidParameter);
  *frequency = kPerformanceFrequency;
  return 1;
}

uint32_t GetTickCount() {
  return static_cast<uint32_t>(HostCounterTicks() / (kPerformanceFrequency / 1000));
}

}  // namespace korvend::xapi
