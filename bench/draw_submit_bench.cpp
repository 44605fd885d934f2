// A frame's worth of submissions: the pool's 1,024 entries filled from one
// item spread over the 19 layers, after the per-pass reset. Half the items
// carry one chained item, as text and layered sprites do.

#include "game/draw/asset_slots.h"
#include "game/draw/draw_item.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/draw/draw_submit.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::draw {
namespace {

constexpr int kSubmissions = kDrawLayerEntryCount;

void BuildDrawModule() {
  ConstructDrawLayerEntryPool(GuestPtrTo(gDrawLayerEntryPool.get()));
  ConstructDrawAssetModule(GuestPtrTo(gDrawAssetModule.get()));
}

// Single items: one entry each.
void BM_Submit1024Items(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  BuildDrawModule();
  GuestStackScratch scratch(sizeof(DrawItem));
  const GuestPtr<DrawItem> item(scratch.address());
  InitDrawItem(item);
  item->flags = kDrawSourceSet;
  for (auto _ : bench) {
    ResetDrawLayers();
    for (int i = 0; i < kSubmissions; ++i) {
      item->layer = static_cast<float>(i % kDrawLayerCount);
      SubmitDrawItem(item);
    }
  }
  bench.SetItemsProcessed(bench.iterations() * kSubmissions);
}
BENCHMARK(BM_Submit1024Items)->Unit(benchmark::kMicrosecond);

// Items of two with their source resolved from an unloaded bank: 512
// submissions fill the pool.
void BM_Submit512Chains(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  BuildDrawModule();
  GuestStackScratch scratch(2 * sizeof(DrawItem));
  const GuestPtr<DrawItem> item(scratch.address());
  const GuestPtr<DrawItem> sub(scratch.address() + sizeof(DrawItem));
  InitDrawItem(item);
  InitDrawItem(sub);
  item->image_id = 0x00040001;
  AppendDrawSubItem(item, sub);
  for (auto _ : bench) {
    ResetDrawLayers();
    for (int i = 0; i < kSubmissions / 2; ++i) {
      item->layer = static_cast<float>(i % kDrawLayerCount);
      SubmitDrawItem(item);
    }
  }
  bench.SetItemsProcessed(bench.iterations() * kSubmissions);
}
BENCHMARK(BM_Submit512Chains)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::draw
