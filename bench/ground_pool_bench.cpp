// Task 11's layers: a full 25 x 25 layer set up and released, a layer copy
// (205 KB), and the tile effect update over 625 tiles with one entry each
// (a kind without handlers).

#include "game/collision/collision_block.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/object_pool/ground/pool_layer_setup.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::object_pool {
namespace {

// Stage 0's layout: a full grid.
constexpr uint32_t kFullLayout = 0;
// A kind no handler stands for: the update only walks the lists.
constexpr int32_t kStubKind = kTileEffectKindCount - 1;

// The title loaded and a guest thread made by the caller. The layers and
// the list go back to the heap, and the group references and the layout
// entry it sets are put back, when it ends.
struct GroundBench {
  PoolLayoutEntry saved_layout = (*kPoolLayoutTable)[kFullLayout];

  GroundBench() {
    core::InitHeapSet();
    for (int32_t g = 0; g < collision::kCollisionGroupCount; ++g) {
      saved_references[g] = collision::GroupAt(g).references;
      collision::GroupAt(g).references = 1;
    }
    // No packages, so the loop measures the layer itself.
    for (be_i32& slot : (*kPoolLayoutTable)[kFullLayout].spritePackages) slot = kPoolNoPackage;
    layers = GuestRecord<PoolLayer>(core::OperatorNew(2 * sizeof(PoolLayer)));
    list = core::OperatorNew(sizeof(TileEffectList) + sizeof(TileEffectEntry));
    TileEffectEntry* entry = GuestRecord<TileEffectEntry>(list + sizeof(TileEffectList));
    *entry = {be_i32{kStubKind}, be_u32{0}, be_u32{0}};
    *GuestRecord<TileEffectList>(list) = {be_i32{1}, GuestPtr<TileEffectEntry>(list + sizeof(TileEffectList))};
  }
  ~GroundBench() {
    core::OperatorDelete(list);
    core::OperatorDelete(GuestPtrTo(layers).address());
    (*kPoolLayoutTable)[kFullLayout] = saved_layout;
    for (int32_t g = 0; g < collision::kCollisionGroupCount; ++g) collision::GroupAt(g).references = saved_references[g];
  }
  GroundBench(const GroundBench&) = delete;
  GroundBench& operator=(const GroundBench&) = delete;
  PoolLayer* layers = nullptr;
  uint32_t list = 0;
  int32_t saved_references[collision::kCollisionGroupCount] = {};
};

void BM_SetUpAndReleaseFullLayer(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  GroundBench b;
  const GuestPtr<PoolLayoutEntry> entry = PoolLayoutEntryAt(kFullLayout);
  for (auto _ : state) {
    SetUpPoolLayer(b.layers[0], entry, 1);
    ReleasePoolLayer(b.layers[0]);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SetUpAndReleaseFullLayer);

void BM_CopyPoolLayer(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  GroundBench b;
  SetUpPoolLayer(b.layers[1], PoolLayoutEntryAt(kFullLayout), 1);
  for (auto _ : state) {
    CopyPoolLayer(b.layers[0], b.layers[1]);
    benchmark::ClobberMemory();
  }
  ReleasePoolLayer(b.layers[1]);
}
BENCHMARK(BM_CopyPoolLayer);

void BM_UpdateLayerTileEffects(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  GroundBench b;
  PoolLayer& layer = b.layers[0];
  SetUpPoolLayer(layer, PoolLayoutEntryAt(kFullLayout), 1);
  layer.shownRows = kPoolGridSize;
  for (PoolTile& tile : layer.tiles) tile.objectTable = b.list;
  for (auto _ : state) {
    UpdateLayerTileEffects(layer);
    benchmark::ClobberMemory();
  }
  for (PoolTile& tile : layer.tiles) tile.objectTable = 0;
  ReleasePoolLayer(layer);
}
BENCHMARK(BM_UpdateLayerTileEffects);

}  // namespace
}  // namespace korvend::object_pool
