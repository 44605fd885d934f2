#include "platform/xapi/host_counter.h"

#include "platform/xapi/performance_counter.h"

#include <chrono>
#include <fstream>
#include <string>

#if defined(__x86_64__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace korvend::xapi {
namespace {

using std::chrono::steady_clock;
using Tick = std::chrono::duration<int64_t, std::ratio<1, kPerformanceFrequency>>;

// Long enough that the uncertainty of each end's sample (tens of
// nanoseconds) is a few parts in a hundred thousand of the interval.
constexpr auto kCalibrationTime = std::chrono::milliseconds(2);

struct HostCounter {
  steady_clock::time_point start;
  bool tsc = false;
  uint64_t tsc_start = 0;
  uint64_t ticks_per_cycle_q32 = 0;  // 50 MHz ticks per TSC cycle, 32.32 fixed point
};

#if defined(__x86_64__)
bool HasInvariantTsc() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  return __get_cpuid(0x80000007, &eax, &ebx, &ecx, &edx) && (edx & (1u << 8)) != 0;
}

bool KernelKeepsTimeWithTsc() {
  std::ifstream source("/sys/devices/system/clocksource/clocksource0/current_clocksource");
  std::string name;
  return static_cast<bool>(source >> name) && name == "tsc";
}

struct Sample {
  uint64_t tsc;
  steady_clock::time_point time;
};

// A TSC reading and the steady clock's time at that moment: of a few tries,
// the one whose bracketing clock reads lie closest together, so that a
// preemption between the reads cannot skew the rate.
Sample TightSample() {
  Sample best{};
  auto best_width = steady_clock::duration::max();
  for (int i = 0; i < 8; ++i) {
    auto before = steady_clock::now();
    uint64_t tsc = __rdtsc();
    auto after = steady_clock::now();
    if (after - before < best_width) {
      best_width = after - before;
      best = {tsc, before + (after - before) / 2};
    }
  }
  return best;
}

HostCounter MakeHostCounter() {
  HostCounter counter;
  if (!HasInvariantTsc() || !KernelKeepsTimeWithTsc()) {
    counter.start = steady_clock::now();
    return counter;
  }
  Sample first = TightSample();
  while (steady_clock::now() - first.time < kCalibrationTime) {
  }
  Sample last = TightSample();
  double ticks = std::chrono::duration<double, Tick::period>(last.time - first.time).count();
  double cycles = static_cast<double>(last.tsc - first.tsc);
  counter.start = first.time;
  counter.tsc = true;
  counter.tsc_start = first.tsc;
  counter.ticks_per_cycle_q32 = static_cast<uint64_t>(ticks / cycles * 4294967296.0);
  return counter;
}
#else
HostCounter MakeHostCounter() { return HostCounter{steady_clock::now()}; }
#endif

const HostCounter& Counter() {
  static const HostCounter counter = MakeHostCounter();
  return counter;
}

}  // namespace

int64_t HostCounterTicks() {
  const HostCounter& counter = Counter();
#if defined(__x86_64__)
  if (counter.tsc) {
    unsigned __int128 cycles = __rdtsc() - counter.tsc_start;
    return static_cast<int64_t>((cycles * counter.ticks_per_cycle_q32) >> 32);
  }
#endif
  return std::chrono::duration_cast<Tick>(steady_clock::now() - counter.start).count();
}

}  // namespace korvend::xapi
