/*
 * Reads the host's wall clock, converts it to 100-nanosecond intervals and moves the epoch from
 * 1970 back to 1601, so guest code gets the count in the console's own form.
 */
#include "platform/kernel/system_time.h"

#include <chrono>

namespace korvend::kernel {
namespace {

// 100-nanosecond intervals between 1601-01-01 and the host's 1970-01-01 epoch.
constexpr int64_t kIntervalsFrom1601To1970 = 116'444'736'000'000'000;

using Interval = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

}  // namespace

int64_t CurrentSystemTime() {
  auto since_1970 = std::chrono::duration_cast<Interval>(std::chrono::system_clock::now().time_since_epoch());
  return kIntervalsFrom1601To1970 + since_1970.count();
}

void KeQuerySystemTime(GuestPtr<be_i64> time) {
  if (time) *time = CurrentSystemTime();
}

}  // namespace korvend::kernel
