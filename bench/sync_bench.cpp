// The console's waits and signals: the uncontended paths that heap locks and
// job queues take many times a frame, and wake-up throughput when several
// threads sleep on objects of their own.

#include "platform/xapi/close_handle.h"
#include "platform/xapi/event.h"
#include "platform/xapi/mutant.h"
#include "platform/xapi/wait.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace korvend::xapi {
namespace {

void BM_MutantWaitRelease(benchmark::State& bench) {
  uint32_t mutant = CreateMutexA(0, 0, 0);
  for (auto _ : bench) {
    benchmark::DoNotOptimize(WaitForSingleObject(mutant, 0));
    ReleaseMutex(mutant);
  }
  CloseHandle(mutant);
}
BENCHMARK(BM_MutantWaitRelease);

void BM_SetEventNoWaiter(benchmark::State& bench) {
  uint32_t event = CreateEventA(0, 0, 0, 0);
  for (auto _ : bench) benchmark::DoNotOptimize(SetEvent(event));
  CloseHandle(event);
}
BENCHMARK(BM_SetEventNoWaiter);

// Eight threads each wait on an auto-reset event of their own; the benchmark's
// thread signals them in turn. A signal that finds its event still set is
// absorbed, so the figure is the wake-ups the waiters actually took.
void BM_EightWaitersSignalledInTurn(benchmark::State& bench) {
  constexpr int kWaiters = 8;
  std::array<uint32_t, kWaiters> events{};
  for (uint32_t& event : events) event = CreateEventA(0, 0, 0, 0);
  std::atomic<bool> stop{false};
  std::atomic<uint64_t> wakeups{0};
  std::vector<std::thread> waiters;
  for (uint32_t event : events) {
    waiters.emplace_back([&, event] {
      while (WaitForSingleObject(event, kInfinite) == kWaitObject0 && !stop.load(std::memory_order_relaxed)) {
        wakeups.fetch_add(1, std::memory_order_relaxed);
      }
    });
  }
  for (auto _ : bench) {
    for (uint32_t event : events) SetEvent(event);
  }
  uint64_t taken = wakeups.load();
  stop = true;
  for (uint32_t event : events) SetEvent(event);
  for (std::thread& waiter : waiters) waiter.join();
  for (uint32_t event : events) CloseHandle(event);
  bench.counters["wakeups"] = benchmark::Counter(static_cast<double>(taken), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EightWaitersSignalledInTurn)->UseRealTime();

}  // namespace
}  // namespace korvend::xapi
