// The kind behaviours on the null backend: the draw pass of 512 streak
// actors (at most 0.6 us an actor; the recorder's figure beside it, as a
// report only) and the pool pass of 512 lingering actors (at most 100 us;
// the handler alone beside it),
// with view 0 current and the player out of the loop sounds' reach.

#include <benchmark/benchmark.h>

#include "bench/actor_bench_world.h"
#include "game/actors/actor_accessors.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_pool_update.h"
#include "game/actors/actor_spawn.h"
#include "game/actors/actor_update_handlers.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/player/player_records.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"
#include "platform/xapi/physical_memory.h"

#include <cfloat>

namespace korvend::actors {
namespace {

constexpr int32_t kStreakKind = 0;
constexpr int32_t kLingeringKind = 7;

struct KindScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  uint32_t work = 0;
  uint32_t record = 0;

  explicit KindScene(int32_t kind) {
    SetUpActorBenchWorld();
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    player::PlayerRecordAt(0)->position[2] = 1.0e5f;
    work = StartActorPoolTask();
    record = NewSpawnRecord(kind);
    ActorSpawnRecord& r = *GuestRecord<ActorSpawnRecord>(record);
    r.kind_values[1] = FLT_MAX;  // the flight range
    r.kind_values[2] = 6.0f;
    if (work != 0u) {
      for (int32_t i = 0; i < kActorNodeCount; ++i) NodeAt(SpawnActor(record)).range = FLT_MAX;
    }
  }
  ~KindScene() {
    xapi::XPhysicalFree(record);
    TearDownActorBenchWorld();
  }
  int32_t ActiveCount() const { return PoolAt(work).header.active_count; }
};

void RunStreakDraws(benchmark::State& bench) {
  KindScene scene(kStreakKind);
  if (scene.work == 0u || scene.ActiveCount() != kActorNodeCount) return bench.SkipWithError("no full pool");
  ActorPoolUpdate(scene.work);  // the detail levels
  for (auto _ : bench) ActorPoolDraw(scene.work);
  bench.SetItemsProcessed(bench.iterations() * kActorNodeCount);
}

void BM_ActorStreakDraw512(benchmark::State& bench) { RunStreakDraws(bench); }
BENCHMARK(BM_ActorStreakDraw512)->Unit(benchmark::kMicrosecond);

void BM_ActorStreakDraw512OnRecorder(benchmark::State& bench) {
  d3d::D3DRecorder recorder;
  d3d::SetD3DBackend(&recorder);
  RunStreakDraws(bench);
  d3d::SetD3DBackend(nullptr);
}
BENCHMARK(BM_ActorStreakDraw512OnRecorder)->Unit(benchmark::kMicrosecond);

void BM_ActorLingeringPass512(benchmark::State& bench) {
  KindScene scene(kLingeringKind);
  if (scene.work == 0u || scene.ActiveCount() != kActorNodeCount) return bench.SkipWithError("no full pool");
  ActorPool& pool = PoolAt(scene.work);
  for (ActorNode& n : pool.nodes) n.node_flags = n.node_flags | kActorFinished;
  for (auto _ : bench) {
    ActorPoolUpdate(scene.work);
    for (ActorNode& n : pool.nodes) n.linger_time = 0.0f;  // never reaching the expiry
  }
  if (scene.ActiveCount() != kActorNodeCount) bench.SkipWithError("nodes were released");
  bench.SetItemsProcessed(bench.iterations() * kActorNodeCount);
}
BENCHMARK(BM_ActorLingeringPass512)->Unit(benchmark::kMicrosecond);

// The handler alone over the same 512 nodes, without the pool's pass around it.
void BM_ActorLingeringHandler512(benchmark::State& bench) {
  KindScene scene(kLingeringKind);
  if (scene.work == 0u || scene.ActiveCount() != kActorNodeCount) return bench.SkipWithError("no full pool");
  ActorPool& pool = PoolAt(scene.work);
  for (ActorNode& n : pool.nodes) n.node_flags = n.node_flags | kActorFinished;
  for (auto _ : bench) {
    for (int32_t i = 0; i < kActorNodeCount; ++i) UpdateHandlerProximitySound(NodeAddress(scene.work, i));
    for (ActorNode& n : pool.nodes) n.linger_time = 0.0f;
  }
  bench.SetItemsProcessed(bench.iterations() * kActorNodeCount);
}
BENCHMARK(BM_ActorLingeringHandler512)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::actors
