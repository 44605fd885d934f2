// The sound engine's queues: a round of spans on both sides of a locked
// 4 KiB byte ring, an append and a take on a locked span queue in join mode,
// a wake of a synchronous worker, and the latency from queueing an item on a
// threaded worker to the item running (median and 99th percentile).

#include "bench/physical_blocks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_worker.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/stream/span_queue.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kPhysicalFlags = 0x20000404;

// A zeroed block among the benchmark's, which it gives back when it ends.
uint32_t GuestBlock(bench::PhysicalBlocks& guest, uint32_t size) { return guest.TakeZeroed(size, kPhysicalFlags); }

void LoadTitle() { InstallGuestFunctionTable(LoadTitleImage().functions); }

void BM_LockedByteRingRound(benchmark::State& bench) {
  LoadTitle();
  GuestThreadContext thread;
  bench::PhysicalBlocks guest;
  const uint32_t desc = GuestBlock(guest, sizeof(ByteRingDesc) + sizeof(EngineSpan));
  const uint32_t span = desc + sizeof(ByteRingDesc);
  *GuestRecord<ByteRingDesc>(desc) = ByteRingDesc{1u, 4096u, 512u, 16u, 0u};
  const uint32_t size = CalcSpanRingSize(desc);
  const uint32_t ring = InitByteRing(desc, GuestBlock(guest, size), size);
  for (auto _ : bench) {
    AcquireRingSpan(ring, kRingSideFree, 300, span);
    CommitRingSpan(ring, kRingSideReadable, span);
    AcquireRingSpan(ring, kRingSideReadable, 300, span);
    CommitRingSpan(ring, kRingSideFree, span);
  }
  benchmark::DoNotOptimize(GetRingAvailable(ring, kRingSideFree));
}
BENCHMARK(BM_LockedByteRingRound);

void BM_LockedJoinSpanQueueAppendTake(benchmark::State& bench) {
  LoadTitle();
  GuestThreadContext thread;
  bench::PhysicalBlocks guest;
  const uint32_t config = GuestBlock(guest, sizeof(SpanQueueConfig) + sizeof(EngineSpan));
  const uint32_t span = config + sizeof(SpanQueueConfig);
  *GuestRecord<SpanQueueConfig>(config) = SpanQueueConfig{1u, 1u, 6u};
  const uint32_t size = CalcSpanQueueSize(config);
  const uint32_t set = InitSpanQueue(config, GuestBlock(guest, size), size);
  uint32_t position = 0x10000;
  for (auto _ : bench) {
    *GuestRecord<EngineSpan>(span) = EngineSpan{position, 64u};
    AppendSpan(set, 0, span);
    TakeSpan(set, 0, 64, span);
    position += 64;
  }
  benchmark::DoNotOptimize(CountFreeSpanNodes(set));
}
BENCHMARK(BM_LockedJoinSpanQueueAppendTake);

uint32_t QueueAgain(uint32_t /*context*/) { return kWorkQueueAgain; }

std::atomic<uint32_t> gRuns{0};
uint32_t CountRun(uint32_t /*context*/) {
  gRuns.fetch_add(1, std::memory_order_release);
  return kWorkDone;
}

constexpr GuestFunctionDef kBenchItems[] = {GUEST_FUNCTION(QueueAgain), GUEST_FUNCTION(CountRun)};

uint32_t MakeWorker(bench::PhysicalBlocks& guest, uint32_t mode) {
  const uint32_t params = GuestBlock(guest, sizeof(WorkerParams));
  *GuestRecord<WorkerParams>(params) = WorkerParams{mode, 0u, 0u, 0u, 0u};
  return CreateEngineWorker(GuestBlock(guest, kEngineWorkerSize), params);
}

void LoadTitleWithItems() {
  LoadTitleImage();
  static const GuestFunctionTable table = TitleFunctionsWith(kBenchItems);
  InstallGuestFunctionTable(table);
}

// Each wake takes the item, runs it and puts it back at the front.
void BM_SynchronousWorkerWake(benchmark::State& bench) {
  LoadTitleWithItems();
  GuestThreadContext thread;
  bench::PhysicalBlocks guest;
  const uint32_t worker = MakeWorker(guest, kWorkerModeSynchronous);
  const uint32_t item = GuestBlock(guest, sizeof(EngineWorkItem));
  InitEngineWorkItem(item, 0, GuestAddressOf<&QueueAgain>(), 0u);
  QueueEngineWorkItem(worker, item);
  for (auto _ : bench) WakeEngineWorker(worker);
  DestroyEngineWorker(worker);
}
BENCHMARK(BM_SynchronousWorkerWake);

// Queue one item on a threaded worker and wait until it has run; the
// latency of each round is kept, and the median and 99th percentile are
// reported in microseconds.
void BM_ThreadedWorkerLatency(benchmark::State& bench) {
  LoadTitleWithItems();
  GuestThreadContext thread;
  bench::PhysicalBlocks guest;
  const uint32_t worker = MakeWorker(guest, kWorkerModeThreaded);
  const uint32_t item = GuestBlock(guest, sizeof(EngineWorkItem));
  std::vector<double> latencies;
  for (auto _ : bench) {
    InitEngineWorkItem(item, 0, GuestAddressOf<&CountRun>(), 0u);
    const uint32_t before = gRuns.load(std::memory_order_acquire);
    const auto start = std::chrono::steady_clock::now();
    QueueEngineWorkItem(worker, item);
    while (gRuns.load(std::memory_order_acquire) == before) std::this_thread::yield();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    latencies.push_back(took.count());
    bench.SetIterationTime(took.count() * 1e-6);
  }
  DestroyEngineWorker(worker);
  std::sort(latencies.begin(), latencies.end());
  bench.counters["median_us"] = latencies[latencies.size() / 2];
  bench.counters["p99_us"] = latencies[latencies.size() * 99 / 100];
}
BENCHMARK(BM_ThreadedWorkerLatency)->UseManualTime()->Iterations(2000);

}  // namespace
}  // namespace korvend::soundengine
