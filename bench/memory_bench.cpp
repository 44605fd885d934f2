// The game's allocators: the small-block pool against the general heap for the
// same small sizes, and the inline-header heap under a realistic live set.

#include "game/core/memory_api.h"
#include "game/core/small_block_pool.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace korvend::core {
namespace {

constexpr uint32_t kGameSlot = 4;

// The image is loaded before the thread context (which needs guest memory);
// the pool after it (building it calls through the guest hooks). Another
// benchmark may have installed a table of its own meanwhile.
void LoadTitleFunctions() { InstallGuestFunctionTable(LoadTitleImage().functions); }

void BuildPoolOnce() {
  if (gSmallBlockHooks->alloc != GuestAddressOf<&SmallBlockPoolAlloc>()) SmallBlockPool();
}

// Through the hook words, as the standard library's code reaches the pool.
void BM_SmallBlockPair(benchmark::State& bench) {
  LoadTitleFunctions();
  GuestThreadContext thread;
  BuildPoolOnce();
  uint32_t size = static_cast<uint32_t>(bench.range(0));
  for (auto _ : bench) {
    uint32_t block = SmallBlockAlloc(size);
    benchmark::DoNotOptimize(block);
    SmallBlockFree(block);
  }
}
BENCHMARK(BM_SmallBlockPair)->Arg(16)->Arg(64)->Arg(128);

// The pool's own routines, without the indirect call through the hooks.
void BM_SmallBlockPoolPair(benchmark::State& bench) {
  LoadTitleFunctions();
  GuestThreadContext thread;
  BuildPoolOnce();
  uint32_t size = static_cast<uint32_t>(bench.range(0));
  for (auto _ : bench) {
    uint32_t block = SmallBlockPoolAlloc(size);
    benchmark::DoNotOptimize(block);
    SmallBlockPoolFree(block);
  }
}
BENCHMARK(BM_SmallBlockPoolPair)->Arg(16)->Arg(64)->Arg(128);

// What the same requests cost without the pool.
void BM_GameHeapPair(benchmark::State& bench) {
  LoadTitleFunctions();
  GuestThreadContext thread;
  BuildPoolOnce();
  uint32_t size = static_cast<uint32_t>(bench.range(0));
  for (auto _ : bench) {
    uint32_t block = AllocFromHeap(kGameSlot, size, 0, 0);
    benchmark::DoNotOptimize(block);
    FreeToHeap(kGameSlot, block);
  }
}
BENCHMARK(BM_GameHeapPair)->Arg(16)->Arg(64)->Arg(128);

// Sizes from 16 bytes to 64 KiB, evenly spread on a logarithmic scale, as a
// game's mix of strings, records and buffers roughly is.
class MixedSizes {
 public:
  explicit MixedSizes(uint32_t seed) : random_(seed) {}
  uint32_t Next() { return static_cast<uint32_t>(std::exp2(exponent_(random_))); }

 private:
  std::mt19937 random_;
  std::uniform_real_distribution<double> exponent_{4.0, 16.0};
};

// Each iteration frees one of 10,000 live blocks, chosen at random, and puts
// a block of a new size in its place, so the free list stays fragmented.
void BM_GameHeapMixedChurn(benchmark::State& bench) {
  constexpr size_t kLiveBlocks = 10000;
  LoadTitleFunctions();
  GuestThreadContext thread;
  BuildPoolOnce();
  MixedSizes sizes(1);
  std::mt19937 pick(2);
  std::vector<uint32_t> live(kLiveBlocks);
  for (uint32_t& block : live) block = AllocFromHeap(kGameSlot, sizes.Next(), 0, 0);
  for (auto _ : bench) {
    uint32_t& block = live[pick() % kLiveBlocks];
    FreeToHeap(kGameSlot, block);
    block = AllocFromHeap(kGameSlot, sizes.Next(), 0, 0);
    if (block == 0) {
      bench.SkipWithError("the game heap ran out of memory");
      break;
    }
  }
  for (uint32_t block : live) {
    if (block) FreeToHeap(kGameSlot, block);
  }
}
BENCHMARK(BM_GameHeapMixedChurn);

}  // namespace
}  // namespace korvend::core
