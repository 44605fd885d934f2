// Task 11's placement and scroll: the tile matrices and view culling of a
// full 25 x 25 layer (at most 0.2 us a tile), a one-tile grid scroll on
// both axes (at most 80 us) and the cycle-of-eight and built-in map set-up
// routines on a full grid (at most 100 us each); the drawing of a full layer
// with base and tile sprites through the sprite queue (at most 0.4 us a
// tile, null backend).

#include "bench/bench_sprite_package.h"
#include "bench/kept_gl_matrices.h"
#include "game/object_pool/ground/pool_layer_draw.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"

#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/object_pool/ground/pool_culling.h"
#include "game/object_pool/ground/pool_grid_scroll.h"
#include "game/object_pool/ground/pool_layer_setup.h"
#include "game/object_pool/ground/pool_layout_routines.h"
#include "game/object_pool/ground/pool_placement.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <benchmark/benchmark.h>

namespace korvend::object_pool {
namespace {

// A full grid of 8-unit tiles, no view current (every corner passes).
struct FullLayer {
  FullLayer() {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    layer = GuestRecord<PoolLayer>(core::OperatorNew(sizeof(PoolLayer)));
    ClearPoolLayer(*layer);
    layer->gridColumns = layer->gridRows = layer->shownColumns = layer->shownRows = kPoolGridSize;
    layer->pitchX = layer->pitchZ = 8.0f;
    for (be_f32& s : layer->scale) s = 1.0f;
  }
  ~FullLayer() {
    core::OperatorDelete(GuestPtrTo(layer).address());
    tasks::DestroyAllTasks();
  }
  PoolLayer* layer = nullptr;
};

void BM_PlaceAndCullFullLayer(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  FullLayer b;
  for (auto _ : state) {
    ComputeLayerTileMatrices(*b.layer);
    CullPoolLayerTiles(*b.layer);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoolTileCount);
}
BENCHMARK(BM_PlaceAndCullFullLayer);

void BM_ScrollFullGridOneTileBothAxes(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  FullLayer b;
  b.layer->columnStep = 1;
  b.layer->rowStep = -1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ScrollLayerGrid(*b.layer));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScrollFullGridOneTileBothAxes);

void BM_LayoutRoutineOnFullGrid(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  FullLayer b;
  void (*const routine)(uint32_t) = state.range(0) == 0 ? InitCycleEightLayer : InitBuiltinMapLayer;
  const uint32_t address = GuestPtrTo(b.layer).address();
  for (auto _ : state) {
    routine(address);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_LayoutRoutineOnFullGrid)->Arg(0)->Arg(1);

// Every tile placed, with a base and a tile sprite of sprite package 0; the
// GL matrices the tiles load are put back after.
void BM_DrawFullLayerWithBaseAndTileSprites(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  const bench::KeptGlMatrices matrices;
  const sprites::BenchBlockScope blocks;
  FullLayer b;
  sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
  sprites::LoadBenchSpritePackage("BM_DrawFullLayerWithBaseAndTileSprites", 2);
  b.layer->flags = kLayerInUse | kLayerDrawn | kLayerTilesDrawn;
  ComputeLayerTileMatrices(*b.layer);
  for (PoolTile& tile : b.layer->tiles) {
    tile.baseSpriteId = 0;
    tile.spriteId = 1;
  }
  for (auto _ : state) {
    DrawPoolLayer(*b.layer);
    sprites::SpriteResetQueue();
  }
  state.SetItemsProcessed(state.iterations() * kPoolTileCount);
}
BENCHMARK(BM_DrawFullLayerWithBaseAndTileSprites);

}  // namespace
}  // namespace korvend::object_pool
