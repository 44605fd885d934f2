// The sound engine's foundation: mixed allocations and frees in a 64 KiB
// engine heap, a block pool's allocate and free, and an engine link made
// and taken apart.

#include "bench/physical_blocks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/objects/engine_object.h"
#include "soundengine/setup/block_pool.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kHeapBytes = 64 * 1024;
constexpr uint32_t kPhysicalFlags = 0x20000404;

struct HeapStep {
  int32_t kind;
  int32_t size;
  uint32_t free_slot;  // the live slot freed after this allocation
};

// 500 allocations of 16 to 512 bytes, half from each end, each followed by
// the free of a random one of 16 live blocks: 1,000 operations a round, in a
// fresh heap. Argument 1 draws the sizes from the record sizes 16, 32, ...,
// 512, whose freed blocks are reused in place; argument 0 draws any size,
// which leaves freed low-end blocks that no later request fits, and every
// low-end search walks past them.
std::vector<HeapStep> HeapSteps(bool record_sizes) {
  std::mt19937 random(27);
  std::uniform_int_distribution<int32_t> any_size(16, 512);
  std::uniform_int_distribution<int32_t> record_size(0, 5);
  auto size = [&](std::mt19937& r) { return record_sizes ? 16 << record_size(r) : any_size(r); };
  std::uniform_int_distribution<uint32_t> slot(0, 15);
  std::vector<HeapStep> steps;
  for (int i = 0; i < 500; ++i) steps.push_back({1 + i % 2, size(random), slot(random)});
  return steps;
}

void BM_EngineHeapMixed(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  bench::PhysicalBlocks guest;
  const uint32_t buffer = guest.TakeZeroed(kHeapBytes, kPhysicalFlags);
  const std::vector<HeapStep> steps = HeapSteps(bench.range(0) != 0);
  std::array<uint32_t, 16> live{};
  uint32_t failed = 0;
  for (auto _ : bench) {
    const uint32_t heap = CreateEngineHeapInBuffer(buffer, kHeapBytes);
    for (const HeapStep& step : steps) {
      const uint32_t block = AllocateFromEngineHeap(heap, step.kind, step.size, 0u, 8);
      failed += block == 0u;
      uint32_t& slot = live[step.free_slot];
      if (slot != 0u) FreeEngineHeapBlock(heap, slot);
      slot = block;
    }
    for (uint32_t& slot : live) {
      if (slot != 0u) FreeEngineHeapBlock(heap, slot);
      slot = 0u;
    }
  }
  bench.counters["failed"] = failed;
}
BENCHMARK(BM_EngineHeapMixed)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BlockPoolPair(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  const uint32_t size = CalcBlockPoolSize(48, 100);
  bench::PhysicalBlocks guest;
  const uint32_t pool = InitBlockPool(48, 100, guest.TakeZeroed(size, kPhysicalFlags), size);
  for (int i = 0; i < 60; ++i) AllocPoolBlock(pool);
  for (auto _ : bench) {
    const uint32_t block = AllocPoolBlock(pool);
    benchmark::DoNotOptimize(block);
    FreePoolBlock(pool, block);
  }
}
BENCHMARK(BM_BlockPoolPair);

void BM_EngineLinkPair(benchmark::State& bench) {
  InstallGuestFunctionTable(LoadTitleImage().functions);
  GuestThreadContext thread;
  bench::PhysicalBlocks guest;
  const uint32_t memory = guest.TakeZeroed(kHeapBytes, kPhysicalFlags);
  const uint32_t heap = CreateEngineHeapInBuffer(memory, kHeapBytes / 2);
  const uint32_t source = memory + kHeapBytes / 2;
  const uint32_t consumer = source + sizeof(EngineObject);
  for (const uint32_t object : {source, consumer}) {
    ConstructEngineObjectBase(object);
    GuestRecord<EngineObject>(object)->allocator = heap;
  }
  // Links already on both lists, as in a built effect graph.
  for (int i = 0; i < 4; ++i) LinkEngineObjects(source, consumer);
  for (auto _ : bench) {
    const uint32_t link = LinkEngineObjects(source, consumer);
    benchmark::DoNotOptimize(link);
    UnlinkEngineObjects(source, consumer, link);
  }
}
BENCHMARK(BM_EngineLinkPair);

}  // namespace
}  // namespace korvend::soundengine
