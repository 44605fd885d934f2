// The homing actors on the null backend: the pool pass over 256 homing
// actors, 128 chasing owners over stand-in node vectors and 128 chasing the
// player (at most 80 us), the two homing handlers alone over the same nodes
// beside it, and one turn step (at most 150 ns). View 0 is current with the
// identity matrices; owners and player stay far ahead, so nothing arrives.

#include <benchmark/benchmark.h>

#include "bench/actor_bench_world.h"
#include "game/actors/actor_accessors.h"
#include "game/actors/actor_homing.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_pool_update.h"
#include "game/actors/actor_spawn.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/player/player_records.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/nodes/live_nodes.h"

#include <cfloat>

namespace korvend::actors {
namespace {

constexpr int32_t kHomingKind = 9;  // UpdateHandlerHoming
constexpr int32_t kOwnerActors = 128;
constexpr int32_t kPlayerActors = 128;
constexpr int32_t kFirstOwner = 1000;

struct HomingScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  uint32_t work = 0;
  uint32_t record = 0;

  HomingScene() {
    SetUpActorBenchWorld();
    player::PlayerRecord& player = *player::PlayerRecordAt(0);
    player::gPlayerModuleState->current = GuestPtrTo(&player);
    player.position[0] = 30.0f;
    player.position[2] = -1.0e6f;
    player.body_offset_length = 2.0f;  // the weave runs
    player.vector_d[0] = 5.0f;
    nodes::test::StartLiveTask7();
    work = StartActorPoolTask();
    record = xapi::XPhysicalAlloc(sizeof(ActorSpawnRecord), 0, 0, 0x20000404);
    if (work == 0u) return;
    for (int32_t i = 0; i < kOwnerActors + kPlayerActors; ++i) {
      const bool owner = i < kOwnerActors;
      InitActorNode(record);
      ActorSpawnRecord& r = *GuestRecord<ActorSpawnRecord>(record);
      r.kind_index = kHomingKind;
      r.kind_mask = owner ? 0x1u : 0x10u;
      r.owner_id = owner ? kFirstOwner + i : -1;
      r.aim_weight = 1.0f;
      r.spawn_direction[2] = -1.0f;
      r.spawn_position[0] = static_cast<float>(i % 16) * 4.0f - 32.0f;
      r.spawn_position[2] = -50.0f;
      r.kind_values[1] = FLT_MAX;
      if (owner) {
        nodes::test::SetLiveNode(r.owner_id, {static_cast<float>(i) - 64.0f, 20.0f, -1.0e6f}, {}, {0.5f, 0.0f, -1.0f});
      }
      const uint32_t node = SpawnActor(record);
      if (node != 0u) NodeAt(node).range = FLT_MAX;
    }
  }
  ~HomingScene() {
    xapi::XPhysicalFree(record);
    nodes::test::FreeLiveNodeDescriptors();
    TearDownActorBenchWorld();
  }
  int32_t ActiveCount() const { return PoolAt(work).header.active_count; }
};

void BM_ActorHomingPass256(benchmark::State& bench) {
  HomingScene scene;
  if (scene.work == 0u || scene.ActiveCount() != kOwnerActors + kPlayerActors) {
    return bench.SkipWithError("no homing actors");
  }
  for (auto _ : bench) ActorPoolUpdate(scene.work);
  if (scene.ActiveCount() != kOwnerActors + kPlayerActors) bench.SkipWithError("nodes were released");
  bench.SetItemsProcessed(bench.iterations() * (kOwnerActors + kPlayerActors));
}
BENCHMARK(BM_ActorHomingPass256)->Unit(benchmark::kMicrosecond);

// The handler alone over the same nodes, without the pool's pass around it.
void BM_ActorHomingHandler256(benchmark::State& bench) {
  HomingScene scene;
  if (scene.work == 0u) return bench.SkipWithError("no pool");
  for (auto _ : bench) {
    for (int32_t i = 0; i < kOwnerActors + kPlayerActors; ++i) UpdateHandlerHoming(NodeAddress(scene.work, i));
  }
  bench.SetItemsProcessed(bench.iterations() * (kOwnerActors + kPlayerActors));
}
BENCHMARK(BM_ActorHomingHandler256)->Unit(benchmark::kMicrosecond);

void BM_ActorTurnStep(benchmark::State& bench) {
  HomingScene scene;
  if (scene.work == 0u) return bench.SkipWithError("no pool");
  const uint32_t node = NodeAddress(scene.work, 0);
  ActorNode& n = NodeAt(node);
  n.steer_point[0] = 40.0f;
  n.steer_point[1] = 10.0f;
  n.steer_point[2] = -400.0f;
  n.turn_rate = 1.0f;
  for (auto _ : bench) {
    n.angles[0] = 0.0f;
    n.angles[1] = 0.0f;
    ActorTurnStep(node);
  }
  benchmark::DoNotOptimize(n.direction[0].get());
}
BENCHMARK(BM_ActorTurnStep)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace korvend::actors
