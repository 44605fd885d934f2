// The sprite batch on the null backend (the program's): reserving four
// vertices (at most 10 ns), issuing 500 queued commands of one material over
// 40,000 vertices (at most 150 us: one upload, one set-up, one tear-down; the
// recorder's figure beside it, as a report only), and writing one facing
// quad (at most 40 ns), and queueing one beam quad of a built-in entry (at
// most 120 ns).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/bench_sprite_data.h"
#include "bench/gl_bench_device.h"
#include "bench/open_sprite_batch.h"
#include "game/effects/beam_quads.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/facing_quad_writers.h"
#include "game/effects/sprite_batch_issue.h"
#include "game/effects/sprite_batch_reserve.h"
#include "game/effects/sprite_batch_resources.h"
#include "game/effects/sprite_batch_task.h"
#include "game/memory/heap_set.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"
#include "platform/xapi/physical_memory.h"

namespace korvend::effects {
namespace {

constexpr uint32_t kCommands = 500;
constexpr int32_t kVertices = 40000;

constexpr const char* kBench = "sprite batch bench";

[[noreturn]] void Fail(const char* what) { sprites::BenchFail(kBench, what); }

uint32_t Physical(uint32_t size) { return sprites::BenchZeroedBlock(kBench, size); }

// Made for each benchmark and taken down after it.
struct BatchScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  bool device_ready = (render::EnsureGlBenchDevice(), core::InitHeapSet(), true);
  sprites::BenchBlockScope blocks;
  bench::OpenSpriteBatch batch;
  uint32_t streams = 0;
  uint32_t material = 0;
  uint32_t commands = 0;

  BatchScene() {
    if (!batch.open()) Fail("the batch did not open");
    streams = Physical(sizeof(BatchStreams));
    material = Physical(sizeof(EffectEntryValue));
    commands = Physical(kCommands * sizeof(SpriteBatchCommand));
    for (uint32_t i = 0; i < kCommands; ++i) {
      const uint32_t command = Command(i);
      SetBatchCommandMaterial(command, material);
      GuestRecord<SpriteBatchCommand>(command)->first = static_cast<int32_t>(i) * (kVertices / kCommands);
      GuestRecord<SpriteBatchCommand>(command)->count = kVertices / kCommands;
    }
  }
  BatchScene(const BatchScene&) = delete;
  BatchScene& operator=(const BatchScene&) = delete;
  uint32_t Command(uint32_t i) const { return commands + i * sizeof(SpriteBatchCommand); }

  // One frame's draw half: the upload, then every command with its neighbours.
  void IssueAll() const {
    SpriteBatchRecord& batch = *LiveSpriteBatch();
    batch.uploaded = 0;
    batch.vertex_count = kVertices;
    for (uint32_t i = 0; i < kCommands; ++i) {
      IssueSpriteBatchDraws(Command(i), i == 0 ? 0 : Command(i - 1), i + 1 == kCommands ? 0 : Command(i + 1));
    }
  }
};

void BM_ReserveBatchVertices4(benchmark::State& bench) {
  BatchScene scene;
  SpriteBatchRecord& batch = *LiveSpriteBatch();
  batch.vertex_count = 0;
  for (auto _ : bench) {
    int32_t first = ReserveBatchVertices(scene.streams, 4);
    benchmark::DoNotOptimize(first);
    if (first > 120000) batch.vertex_count = 0;
  }
  batch.vertex_count = 0;
}
BENCHMARK(BM_ReserveBatchVertices4);

void BM_IssueSpriteBatchDraws500(benchmark::State& bench) {
  const BatchScene scene;
  for (auto _ : bench) scene.IssueAll();
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kCommands);
}
BENCHMARK(BM_IssueSpriteBatchDraws500)->Unit(benchmark::kMicrosecond);

void BM_IssueSpriteBatchDraws500OnRecorder(benchmark::State& bench) {
  const BatchScene scene;
  d3d::D3DRecorder recorder;
  d3d::SetD3DBackend(&recorder);
  for (auto _ : bench) {
    scene.IssueAll();
    bench.PauseTiming();
    recorder.Clear();
    bench.ResumeTiming();
  }
  d3d::SetD3DBackend(nullptr);
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kCommands);
}
BENCHMARK(BM_IssueSpriteBatchDraws500OnRecorder)->Unit(benchmark::kMicrosecond);

void BM_WriteFacingQuad(benchmark::State& bench) {
  BatchScene scene;
  SpriteBatchRecord& batch = *LiveSpriteBatch();
  const uint32_t point = Physical(64);
  be_f32* p = GuestRecord<be_f32>(point);
  p[0] = 1.0f;
  p[1] = 2.0f;
  p[2] = -10.0f;
  const uint32_t colour = point + 16;
  const uint32_t direction = point + 32;
  batch.vertex_count = 0;
  if (ReserveBatchVertices(scene.streams, 4) < 0) Fail("no room for the quad");
  float roll = 0.0f;
  for (auto _ : bench) {
    WriteFacingQuad(scene.streams, point, colour, 0, 0, 0, 0, direction, 2.0f, 3.0f, roll);
    roll += 0.001f;
  }
  batch.vertex_count = 0;
}
BENCHMARK(BM_WriteFacingQuad);

// Entry 0 of a work area of its own, queued into list 16; the queue and the
// batch start again before they fill.
void BM_QueueEffectBeam(benchmark::State& bench) {
  BatchScene scene;
  SpriteBatchRecord& batch = *LiveSpriteBatch();
  sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
  sprites::SpriteResetQueue();
  const uint32_t work = Physical(sizeof(EffectManagerWork));
  EffectManagerWork& w = *GuestRecord<EffectManagerWork>(work);
  w.entry_refs[0] = Physical(sizeof(EffectEntryValue));
  w.uv_slots[0][0] = work + offsetof(EffectManagerWork, uv_areas);
  w.uv_slots[0][1] = w.uv_slots[0][0] + 32;
  const uint32_t points = Physical(64);
  be_f32* p = GuestRecord<be_f32>(points);
  p[2] = -10.0f;
  p[4] = 10.0f;
  p[6] = -10.0f;
  p[8] = p[11] = 1.0f;
  const uint32_t saved = *gActiveEffectManager;
  *gActiveEffectManager = work;
  batch.vertex_count = 0;
  for (auto _ : bench) {
    QueueEffectBeam(0, points, points + 12, points + 32, 0, kBeamSegmentLayer, 1.0f);
    if (sprites::gSpriteQueueState->records_used + 1 >= sprites::kSpriteRecordCount) {
      sprites::SpriteResetQueue();
      batch.vertex_count = 0;
    }
  }
  *gActiveEffectManager = saved;
  sprites::SpriteResetQueue();
  batch.vertex_count = 0;
}
BENCHMARK(BM_QueueEffectBeam);

}  // namespace
}  // namespace korvend::effects
