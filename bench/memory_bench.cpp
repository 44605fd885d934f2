// The game's allocators: the small-block pool against the general heap for the
// same small sizes, and the inline-header heap under a realistic live set.

#include "game/memory/free_block_index.h"
#include "game/memory/heap_set.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "game/memory/small_block_pool.h"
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

// Sizes from 16 bytes to 2^largest_exponent (64 KiB by default), evenly
// spread on a logarithmic scale, as a game's mix of strings, records and
// buffers roughly is.
class MixedSizes {
 public:
  explicit MixedSizes(uint32_t seed, double largest_exponent = 16.0)
      : random_(seed), exponent_(4.0, largest_exponent) {}
  uint32_t Next() { return static_cast<uint32_t>(std::exp2(exponent_(random_))); }

 private:
  std::mt19937 random_;
  std::uniform_real_distribution<double> exponent_;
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

// The same churn on the game heap's own first fit, without the heap set's
// lock, at two live-set sizes. Arguments: live blocks, log2 of the largest
// size. A hundred thousand live blocks up to 64 KiB would need about 800 MiB,
// more than the game heap's 256 MiB; their sizes stop at 8 KiB (about 130 MiB
// live), and the same sizes with 10,000 live blocks give the figure to
// compare them with.
void BM_InlineHeapMixedChurn(benchmark::State& bench) {
  const size_t live_blocks = static_cast<size_t>(bench.range(0));
  LoadTitleFunctions();
  GuestThreadContext thread;
  BuildPoolOnce();
  const uint32_t heap = (*gHeapSlots)[kGameHeapSlot];
  MixedSizes sizes(1, static_cast<double>(bench.range(1)));
  std::mt19937 pick(2);
  std::vector<uint32_t> live(live_blocks);
  for (uint32_t& block : live) block = InlineHeapAllocate(heap, sizes.Next(), 0, 0, 0);
  for (auto _ : bench) {
    uint32_t& block = live[pick() % live_blocks];
    InlineHeapFree(heap, block);
    block = InlineHeapAllocate(heap, sizes.Next(), 0, 0, 0);
    if (block == 0) {
      bench.SkipWithError("the game heap ran out of memory");
      break;
    }
  }
  for (uint32_t block : live) {
    if (block) InlineHeapFree(heap, block);
  }
}
BENCHMARK(BM_InlineHeapMixedChurn)->Args({10000, 16})->Args({10000, 13})->Args({100000, 13});

// The heap's free-block index alone, without the guest memory the heap
// touches (whose cache misses grow with the heap's footprint): a first fit
// from each end, then one free block leaves and comes back, among as many
// free blocks as the argument says.
void BM_FreeBlockIndexFits(benchmark::State& bench) {
  const uint32_t blocks = static_cast<uint32_t>(bench.range(0));
  MixedSizes sizes(3);
  std::mt19937 pick(4);
  FreeBlockIndex index;
  std::vector<uint32_t> extents(blocks);
  // 32 KiB apart, so that 100,000 of them still fit the 32-bit space.
  auto address = [](uint32_t i) { return 0x1000 + i * 0x8000; };
  for (uint32_t i = 0; i < blocks; ++i) {
    extents[i] = sizes.Next() + 32;
    index.Insert(address(i), extents[i]);
  }
  for (auto _ : bench) {
    uint32_t need = sizes.Next() + 32;
    benchmark::DoNotOptimize(index.FirstFit(0, need));
    benchmark::DoNotOptimize(index.LastFit(UINT32_MAX, need));
    uint32_t i = pick() % blocks;
    index.Erase(address(i));
    index.Insert(address(i), extents[i]);
  }
}
BENCHMARK(BM_FreeBlockIndexFits)->Arg(10000)->Arg(100000);

}  // namespace
}  // namespace korvend::core
