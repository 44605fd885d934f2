// The ground's track search and tile effects: the nearest-track search over
// 8 tracks of 600 frames (at most 20 us); the tile effect update of a 9 x 25
// shown window with one list a tile, a blink-point group of 8 points (at
// most 40 us), and its draw through the effect queue (at most 60 us, null
// backend).

#include <benchmark/benchmark.h>

#include "bench/bench_sprite_data.h"
#include "bench/gl_bench_device.h"
#include "bench/open_sprite_batch.h"
#include "game/effects/effect_manager_records.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/object_pool/ground/blink_point_groups.h"
#include "game/object_pool/ground/pool_layer_setup.h"
#include "game/object_pool/ground/pool_records.h"
#include "game/object_pool/ground/pool_tile_effects.h"
#include "game/object_pool/ground/track_search.h"
#include "game/score/view_settings.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_manager.h"
#include "game/views/view_table.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/task11_tracks.h"

namespace korvend::object_pool {
namespace {

// Times three pieces of ground work: the nearest-track search, the tile effect update and the tile
// effect draw. The search builds its own tracks and guest stack scratch. The update and the draw
// each build a BlinkGround, whose constructor ends with one effect update, so the timed loops work
// on groups that already exist. The draw also empties the sprite batch and queue between passes,
// because both outlive a single pass.
constexpr const char* kBench = "ground effects bench";
constexpr int32_t kShownColumns = 9;
constexpr int32_t kShownRows = 25;
constexpr uint32_t kPointsPerGroup = 8;

// The block belongs to the BenchBlockScope open at the time of the call, so callers don't free it.
uint32_t Physical(uint32_t size) { return sprites::BenchZeroedBlock(kBench, size); }

void BM_FindNearestTrackPointEightTracks(benchmark::State& state) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
  korvend::test::Task11Tracks tracks(600);
  // The lane offsets run from 0 in steps of 10, so the query's 33 falls between the lanes at 30
  // and 40 and is nearer the one at 30.
  for (int32_t i = 0; i < kMaxStageTracks; ++i) tracks.SetLane(i, 10.0f * static_cast<float>(i), 0.0f);
  // Six floats in one scratch: the first three are the query point, and the result goes 12 bytes
  // in, just past them, so the search never writes over its own input.
  GuestStackScratch scratch(6 * sizeof(be_f32));
  be_f32* p = scratch.as<be_f32>();
  p[0] = 33.0f;
  p[1] = 0.0f;
  p[2] = -123.4f;
  const GuestPtr<be_f32> point(scratch.address()), out(scratch.address() + 12);
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindNearestTrackPoint(&tracks.Work(), point, -1, out));
  }
  // Runs while the guest thread and the tracks still exist, since locals are destroyed only at the
  // closing brace.
  tasks::DestroyAllTasks();
}
BENCHMARK(BM_FindNearestTrackPointEightTracks);

// A 9 x 25 window of tiles, each with one list of one bouncing blink-point
// group of 8 points, in front of the view; the effect manager's built-in
// entries over the live sprite batch. Made for each benchmark and taken down
// after it.
struct BlinkGround {
  // Members initialise in declaration order, and the comma expressions use that to run set-up
  // calls between them: the image is loaded before the thread is made, and the device and heaps
  // are ready before the batch is constructed. Reordering these members changes the set-up order.
  bool image_loaded = (LoadTitleImage(), true);
  GuestThreadContext thread;
  bool device_ready = (render::EnsureGlBenchDevice(), core::InitHeapSet(), true);
  // Declared ahead of the batch, so it is destroyed after it and the blocks outlast the batch.
  sprites::BenchBlockScope blocks;
  bench::OpenSpriteBatch batch;
  PoolLayer* layer = nullptr;

  BlinkGround() {
    math::ConstructMatrixStack();
    if (!batch.open()) sprites::BenchFail(kBench, "the batch did not open");
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    tasks::InitTaskManager(0, 0);
    score::SetViewSize(1280.0f, 720.0f);
    views::ViewManagerInit(0);
    for (views::ViewRecord& view : views::gViewTable->views) {
      // Indices 0, 5, 10 and 15 are the diagonal of a 4 x 4 matrix, so every view gets the
      // identity.
      for (int i = 0; i < 16; ++i) view.view_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
    }
    tasks::gGameClock->rate = 1.0f;
    const uint32_t work = Physical(sizeof(effects::EffectManagerWork));
    auto& w = *GuestRecord<effects::EffectManagerWork>(work);
    for (int32_t k = 0; k < effects::kBuiltinEffectCount; ++k) {
      w.entry_refs[k] = Physical(sizeof(effects::EffectEntryValue));
      // Each entry owns 64 bytes of the area inside the work block, split into two 32-byte slots.
      // Entry 2, for example, starts 128 bytes in, with its slots at 128 and 160.
      const uint32_t area = work + offsetof(effects::EffectManagerWork, uv_areas) + 64 * static_cast<uint32_t>(k);
      w.uv_slots[k][0] = area;
      w.uv_slots[k][1] = area + 32;
    }
    *effects::gActiveEffectManager = work;
    auto* points = GuestRecord<BlinkPoint>(Physical(kPointsPerGroup * sizeof(BlinkPoint)));
    for (uint32_t i = 0; i < kPointsPerGroup; ++i) {
      points[i].index = static_cast<int32_t>(i);
      points[i].mode = kBlinkBounce;
      // Positions run from -4 to 3 and phases from 0 to 7, so no two points share a place or a
      // phase.
      points[i].position[0] = static_cast<float>(i) - 4.0f;
      points[i].drawParams[0] = points[i].drawParams[1] = 0.5f;
      points[i].phase = static_cast<float>(i);
    }
    auto* entry = GuestRecord<TileEffectEntry>(Physical(sizeof(TileEffectEntry)));
    *entry = {be_i32{kTileEffectBlinkGroupKind}, be_u32{kPointsPerGroup}, be_u32{GuestPtrTo(points).address()}};
    auto* list = GuestRecord<TileEffectList>(Physical(sizeof(TileEffectList)));
    *list = {be_i32{1}, GuestPtrTo(entry)};
    // Taken from the guest heap and not from the block scope, so the destructor has to give it
    // back itself.
    layer = GuestRecord<PoolLayer>(core::OperatorNew(sizeof(PoolLayer)));
    ClearPoolLayer(*layer);
    layer->gridColumns = layer->shownColumns = kShownColumns;
    layer->gridRows = layer->shownRows = kShownRows;
    for (int32_t c = 0; c < kShownColumns; ++c) {
      for (int32_t r = 0; r < kShownRows; ++r) {
        PoolTile& tile = TileAt(*layer, c, r);
        // All 225 tiles point at the same list, entry and points; only their matrices differ.
        tile.objectTable = GuestPtrTo(list).address();
        tile.rowValueA = 1.0f;
        for (int i = 0; i < 16; ++i) tile.matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
        // The integer division gives 4, so columns 0 to 8 land at -32 to 32, centred on zero. Rows
        // run from -20 down to -212.
        tile.matrix[3] = 8.0f * static_cast<float>(c - kShownColumns / 2);
        tile.matrix[11] = -20.0f - 8.0f * static_cast<float>(r);
      }
    }
    UpdateLayerTileEffects(*layer);  // every group made
  }
  // The body runs before the members are destroyed, so the heap call still has its guest thread.
  // The manager pointer is cleared here because the work block it names goes back with the block
  // scope straight after.
  ~BlinkGround() {
    core::OperatorDelete(GuestPtrTo(layer).address());
    *effects::gActiveEffectManager = 0u;
  }
  BlinkGround(const BlinkGround&) = delete;
  BlinkGround& operator=(const BlinkGround&) = delete;
  // Static because it touches only the live batch and the global queue; a batch must be open when
  // it is called.
  static void ResetFrame() {
    effects::LiveSpriteBatch()->vertex_count = 0;
    sprites::SpriteResetQueue();
  }
};

void BM_BlinkGroupUpdateNineByTwentyFive(benchmark::State& state) {
  BlinkGround g;
  for (auto _ : state) {
    UpdateLayerTileEffects(*g.layer);
    benchmark::ClobberMemory();
  }
  // One item is one tile, 225 a pass.
  state.SetItemsProcessed(state.iterations() * kShownColumns * kShownRows);
}
BENCHMARK(BM_BlinkGroupUpdateNineByTwentyFive);

void BM_BlinkGroupDrawNineByTwentyFive(benchmark::State& state) {
  BlinkGround g;
  // Gives the first pass the same empty batch and queue that later passes get.
  BlinkGround::ResetFrame();
  for (auto _ : state) {
    DrawLayerTileEffects(*g.layer);
    // The reset is kept out of the measured time, which covers the draw alone.
    state.PauseTiming();
    BlinkGround::ResetFrame();
    state.ResumeTiming();
  }
  // Here an item is one blink point: 225 tiles of 8 points make 1800 a pass.
  state.SetItemsProcessed(state.iterations() * kShownColumns * kShownRows * kPointsPerGroup);
}
BENCHMARK(BM_BlinkGroupDrawNineByTwentyFive);

}  // namespace
}  // namespace korvend::object_pool
