// The scene layer's effects and timed records on the null backend with the
// effect manager and the actor pool live: 64 effect records (kinds 34 and
// 38 in equal shares) following their points and 32 kind-0 timed records
// firing a streak actor and an effect every frame, at most 60 us a frame
// (BM_SceneEffectsAndTimedRecords, the spawns per frame reported), and the
// path point at most 2 us (BM_UpdateScenePathPoint).

#include "bench/gl_bench_device.h"
#include "bench/scene_layer_start.h"
#include "game/actors/actor_pool_task.h"
#include "game/effects/effect_manager_task.h"
#include "game/effects/instance_records.h"
#include "game/effects/particle_pool.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/score/view_settings.h"
#include "game/stage/scene_layer/layer_timed_records.h"
#include "game/stage/scene_layer/scene_effect_spawn.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_memory.h"
#include "game/views/view_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "tests/support/hand_made_view.h"
#include "tools/scene_layer_writer.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>
#include <vector>

namespace korvend::stage {
namespace {

// Sets up a scene layer with the effect manager and actor pool around it, then times its update
// functions by calling them directly. EffectsStage builds the whole environment in its constructor
// and takes it down in its destructor, so each benchmark run starts from new state. The first
// benchmark fills the effect and timed records before its loop and counts the actors added by each
// frame; the second only moves the layer's time along the path. The constructor's order matters,
// as later steps use the memory, tasks and view made by earlier ones.
constexpr int32_t kMode = 51;
constexpr int32_t kPoints = 16;
constexpr int32_t kPoolRefill = 8;  // frames between actor pool resets

// Both keys carry the slope of the straight line between them, per unit of time: Ramp(0, 5) has
// keys at 0 and 100 with slope 0.05.
tools::LayerChannelSpec Ramp(float v0, float v1) {
  const float slope = (v1 - v0) / 100.0f;
  return {{{0.0f, v0, slope, slope}, {100.0f, v1, slope, slope}}};
}

tools::SceneLayerSpec BenchScene() {
  tools::SceneLayerSpec spec;
  spec.flags = 0x2;
  spec.length = 1 << 30;
  tools::LayerElementSpec carrier;
  carrier.kind = 3;
  carrier.events = std::vector<tools::LayerEventSpec>{};
  spec.elements = {carrier};
  for (int32_t i = 0; i < kPoints; ++i) {
    // Points start 4 apart and each moves 10 along its first channel: point 3 runs from 12 to 22.
    const float x = static_cast<float>(i) * 4.0f;
    spec.points.push_back({1, {Ramp(x, x + 10.0f), Ramp(0.0f, 5.0f), Ramp(-50.0f, -40.0f), Ramp(0.0f, 0.2f),
                               Ramp(0.0f, 1.0f), Ramp(0.0f, 0.1f)}, {}});
  }
  spec.path = std::array<tools::LayerChannelSpec, 6>{Ramp(0.0f, 100.0f), Ramp(0.0f, 5.0f), Ramp(0.0f, -20.0f),
                                                     Ramp(0.0f, 0.1f),   Ramp(0.0f, 1.0f), Ramp(0.0f, 0.1f)};
  return spec;
}

struct EffectsStage {
  // Members are initialised in the order they are declared, so the title image is loaded before
  // the guest thread context is made.
  bool image_loaded = (LoadTitleImage(), true);
  GuestThreadContext thread;
  LayerWorkPtr work;
  uint32_t records = 0;
  uint32_t pool = 0;

  EffectsStage() {
    render::EnsureGlBenchDevice();
    score::SetViewSize(1280.0f, 720.0f);
    views::ViewManagerInit(0);
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    math::ConstructMatrixStack();
    test::MakeCurrentView(0);
    records = xapi::XPhysicalAlloc(effects::kInstanceRecordBlockSize, 0, 0, 0x20000404);
    *effects::gInstanceRecords = records;
    effects::InitInstanceRecords();
    for (be_u32& word : effects::gParticlePool->bits) word = 0u;
    effects::CreateEffectManagerTask(0);
    // The pool's init is run here and not left to a later task frame, so the pool is ready when
    // the benchmark first resets it and reads its count.
    const tasks::TaskPtr actors_task(actors::CreateActorPoolTask(0));
    tasks::RunTaskInitNow(actors_task);
    pool = tasks::GetTaskWorkArea(actors_task);
    work = StartBenchSceneLayer(BenchScene(), kMode);
    work->frame_step = 1.0f;
    // Time 10 lies inside the ramps' key range of 0 to 100.
    work->channel_time = 10.0f;
  }
  ~EffectsStage() {
    // Tasks go first, while the instance records still exist; the globals are then cleared before
    // the block is freed, so they never hold a freed address.
    tasks::DestroyAllTasks();
    *effects::gActiveEffectManager = 0;
    *effects::gInstanceRecords = 0u;
    xapi::XPhysicalFree(records);
  }
  // One 36-byte guest event is rewritten for each spawn; the words not set here stay zero.
  void SpawnEffects() {
    std::vector<uint8_t> event(36, 0);
    const uint32_t at = ui::AllocGameMemory(36, 0);
    // Stores a word high byte first, as the guest reads it: 34 in word 4 puts 0x22 in byte 19.
    auto put = [&](int word, uint32_t v) {
      for (int b = 0; b < 4; ++b) event[static_cast<size_t>(4 * word + b)] = static_cast<uint8_t>(v >> (24 - 8 * b));
    };
    // The spawns run with an identity matrix on top of the stack, and the pop afterwards leaves
    // the stack as it was.
    math::MatrixPushIdentity();
    for (int32_t i = 0; i < kSceneEffectRecords; ++i) {
      put(1, 8);
      put(2, 1 << 24);
      put(3, 9);
      put(4, i % 2 == 0 ? 34u : 38u);
      // Kind and point both follow i, so kind 34 takes the even points and kind 38 the odd ones.
      put(8, static_cast<uint32_t>(i % kPoints));
      std::memcpy(GuestRecord<uint8_t>(at), event.data(), event.size());
      SpawnSceneEffect(work, 0, at);
    }
    math::MatrixPop();
  }
  void FillTimedRecords() {
    for (int32_t i = 0; i < kTimedSceneRecords; ++i) {
      TimedSceneRecord& r = *TimedRecordAt(work, i);
      r.in_use = 1;
      r.kind = 0;
      r.progress = 0.0f;
      // Far longer than a run, so the records do not reach their end while being timed.
      r.duration = 1e9f;
      const float p[6] = {static_cast<float>(i), 10.0f, -60.0f, static_cast<float>(i) + 3.0f, 12.0f, -90.0f};
      // The words are integers that carry float bits; a plain conversion would store 10 where
      // 0x41200000 is needed.
      for (int c = 0; c < 6; ++c) r.words[c] = std::bit_cast<int32_t>(p[c]);
    }
  }
  int32_t ActiveActors() const { return actors::PoolAt(pool).header.active_count; }
};

void BM_SceneEffectsAndTimedRecords(benchmark::State& state) {
  EffectsStage stage;
  stage.SpawnEffects();
  stage.FillTimedRecords();
  int64_t spawns = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    // The loop does not run the actor pool's task, so the pool is emptied every 8 frames, the
    // first included, to make room for new spawns.
    if (frames % kPoolRefill == 0) {
      state.PauseTiming();
      actors::ActorPoolInit(stage.pool);
      state.ResumeTiming();
    }
    // Read after any reset, so emptying the pool is never counted as negative spawns.
    const int32_t before = stage.ActiveActors();
    UpdateSceneEffects(stage.work);
    UpdateTimedSceneRecords(stage.work);
    spawns += stage.ActiveActors() - before;
    ++frames;
  }
  state.counters["actor_spawns_per_frame"] = frames > 0 ? static_cast<double>(spawns) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_SceneEffectsAndTimedRecords)->Unit(benchmark::kMicrosecond);

void BM_UpdateScenePathPoint(benchmark::State& state) {
  EffectsStage stage;
  float t = 0.0f;
  for (auto _ : state) {
    stage.work->channel_time = t;
    // Steps through 0, 1, up to 100 and then back to 0, so both end keys are visited in each cycle
    // of 101 updates.
    t = t < 100.0f ? t + 1.0f : 0.0f;
    UpdateScenePathPoint(stage.work);
  }
}
BENCHMARK(BM_UpdateScenePathPoint);

}  // namespace
}  // namespace korvend::stage
