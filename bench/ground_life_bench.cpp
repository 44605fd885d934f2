// The ground's life on a 9 x 25 window: a class-refill callback after a
// one-row scroll (at most 15 us), the tile-object drive (30 us), a depth
// fade (20 us), a transition step (5 us) and the parameter-set spot (1 us).

#include <benchmark/benchmark.h>

#include "bench/bench_sprite_data.h"
#include "game/camera/effects/flare_services.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/object_pool/ground/pool_depth_fade.h"
#include "game/object_pool/ground/pool_layer_callbacks.h"
#include "game/object_pool/ground/pool_layer_setup.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/pool_spot.h"
#include "game/object_pool/ground/pool_transition.h"
#include "game/object_pool/param_sets/current_param_set.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

namespace korvend::object_pool {
namespace {

// Times five ground routines, each on a freshly built LifeBench. Its constructor fills a zeroed
// layer with a 9 x 25 window of identical tiles, which the refill, tile-object and depth-fade
// loops then work on. The transition loop uses a work area of its own, and the spot loop reads the
// shared current parameter set and the flare table, so it sets both up and clears them afterwards.
constexpr const char* kBench = "ground life bench";
constexpr int32_t kShownColumns = 9;
constexpr int32_t kShownRows = 25;
constexpr int32_t kClassTile = 0x00280008;

// The members are initialised before the constructor body runs, so the block scope is already open
// when the layer's block is requested. The address and the pointer name the same layer, because
// some routines take a guest address and others a reference.
struct LifeBench {
  LifeBench() {
    core::InitHeapSet();
    math::ConstructMatrixStack();
    address = sprites::BenchZeroedBlock(kBench, sizeof(PoolLayer));
    layer = GuestRecord<PoolLayer>(address);
    ClearPoolLayer(*layer);
    layer->gridColumns = layer->shownColumns = kShownColumns;
    layer->gridRows = layer->shownRows = kShownRows;
    layer->pitchX = layer->pitchZ = 8.0f;
    layer->layerValue = 1.0f;
    // The overlay limits span the full 25 x 25 grid, so none of them cuts into the 9 x 25 window.
    for (PoolOverlay& o : layer->overlays) o.columnLimit = o.rowLimit = kPoolGridSize;
    for (int32_t c = 0; c < kShownColumns; ++c) {
      for (int32_t r = 0; r < kShownRows; ++r) {
        TileAt(*layer, c, r).spriteId = kClassTile;
        TileAt(*layer, c, r).rowValueB = 0.5f;
      }
    }
  }
  // The image before the thread: the guest stack lives in it.
  bool loaded = (LoadTitleImage(), true);
  GuestThreadContext thread;
  sprites::BenchBlockScope blocks;  // the layer's and the benchmark's blocks, given back at the end
  uint32_t address = 0;
  PoolLayer* layer = nullptr;
};

void BM_ClassRefillAfterARowScroll(benchmark::State& state) {
  LifeBench b;
  for (auto _ : state) {
    // Set on every pass, so each timed call starts with a one-row step whatever the previous call
    // left there.
    b.layer->rowStep = 1;
    UpdateLayerRefillByClass(b.address);
  }
}
BENCHMARK(BM_ClassRefillAfterARowScroll);

void BM_TileObjectDriveNineByTwentyFive(benchmark::State& state) {
  LifeBench b;
  for (auto _ : state) UpdateLayerTileObjects(b.address);
}
BENCHMARK(BM_TileObjectDriveNineByTwentyFive);

void BM_DepthFadeNineByTwentyFive(benchmark::State& state) {
  LifeBench b;
  for (auto _ : state) FadeOverlaysByDepth(*b.layer, DepthFade::kTuned);
}
BENCHMARK(BM_DepthFadeNineByTwentyFive);

void BM_TransitionStepWaitingForALayout(benchmark::State& state) {
  LifeBench b;
  // Requested after the LifeBench is made, since its scope is what gives this block back.
  const uint32_t work_block = sprites::BenchZeroedBlock(kBench, sizeof(PoolWorkArea));
  PoolWorkArea& work = *GuestRecord<PoolWorkArea>(work_block);
  work.pendingLayout = -1;
  // Set once before the loop, so each pass carries on from the state the previous step left.
  work.phase = work.nextPhase = 3;
  for (auto _ : state) RunPoolTransition(work);
}
BENCHMARK(BM_TransitionStepWaitingForALayout);

void BM_UpdatePoolSpot(benchmark::State& state) {
  LifeBench b;
  camera::InitFlareTable();
  // A reference to the shared set, not a copy: these writes are what the timed call sees.
  ParamSetBody& body = gCurrentParamSet->body;
  body.shade_enabled = 1;
  body.shade_vector[0] = 1.0f;
  body.shade_vector[1] = 2.0f;
  body.shade_vector[2] = -3.0f;
  for (auto _ : state) UpdatePoolSpot();
  camera::ClearFlareTable();
  // Value-initialises the shared body so that the shade settings don't carry over into a later
  // benchmark.
  body = ParamSetBody{};
}
BENCHMARK(BM_UpdatePoolSpot);

}  // namespace
}  // namespace korvend::object_pool
