// The nodes in combat: the shot hit tests of 128 scoring nodes against 64
// shots of the actor pool (goal: at most 150 us; no shot touches a node, so
// every pair is tested) and the lock-on of 128 nodes with 10 lock points
// each under a reticle that takes none (goal: at most 40 us), and one
// node's destruction: its effect group, explosion cue, chain object and
// registry mark (goal: at most 10 us).

#include "bench/actor_bench_world.h"
#include "bench/physical_blocks.h"
#include "game/actors/actor_spawn.h"
#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/emitter_records.h"
#include "game/nodes/node_damage.h"
#include "game/nodes/node_hit_tests.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_lock.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/tasks/frame_timer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/effects/effect_pool_support.h"
#include "tests/game/nodes/live_nodes.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace korvend::nodes {
namespace {

constexpr int32_t kNodes = 128;
constexpr int32_t kShots = 64;

struct CombatScene {
  bool image_loaded = (LoadTitleImage(), true);
  GuestThreadContext thread;
  std::vector<Task7Node*> nodes;

  CombatScene() {
    actors::SetUpActorBenchWorld();
    player::InitPlayerModuleHeader();
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0,
                sizeof(player::PlayerRecord) * player::kPlayerRecordCount);
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    test::StartLiveTask7();
    for (int32_t i = 0; i < kNodes; ++i) {
      Task7Node& n = test::PlaceLiveNode(i + 1, {static_cast<float>(i) * 4.0f, 0.0f, -100.0f});
      n.flags = n.flags | kNodeScoring | kNodeTransformBuilt;
      n.kind = 5;
      n.strength = 40;
      n.hit_radius = 1.0f;
      n.display_scale = 1.0f;
      n.size_factor = 1.0f;
      n.screen_position[2] = -100.0f;
      for (int k = 0; k < 16; k += 5) n.world_matrix[k] = 1.0f;
      nodes.push_back(&n);
    }
  }
  ~CombatScene() {
    test::FreeLiveNodeDescriptors();
    actors::TearDownActorBenchWorld();
  }
};

void BM_NodeShotHits128x64(benchmark::State& state) {
  CombatScene scene;
  if (actors::StartActorPoolTask() == 0u) state.SkipWithError("no actor pool");
  const uint32_t record = actors::NewSpawnRecord(2);
  GuestRecord<actors::ActorSpawnRecord>(record)->spawn_flags = actors::kSpawnSphereTests;
  GuestRecord<actors::ActorSpawnRecord>(record)->kind_mask = 1u;
  GuestRecord<actors::ActorSpawnRecord>(record)->owner_id = -1;  // untargeted
  int32_t spawned = 0;
  for (int32_t i = 0; i < kShots; ++i) spawned += actors::SpawnActor(record) != 0u ? 1 : 0;
  if (spawned != kShots) state.SkipWithError("the pool took fewer shots");
  int32_t damage = 0;
  for (auto _ : state) {
    for (Task7Node* n : scene.nodes) damage += FindShotHitOnNode(*n);
    benchmark::DoNotOptimize(damage);
  }
  if (damage != 0) state.SkipWithError("a shot hit a node");
  state.SetItemsProcessed(state.iterations() * kNodes * kShots);
  xapi::XPhysicalFree(record);
}
BENCHMARK(BM_NodeShotHits128x64);

void BM_NodeLockOn128(benchmark::State& state) {
  CombatScene scene;
  const uint32_t points = core::OperatorNew((kMaxLockPoints + 1) * sizeof(NodeLockPoint));
  NodeLockPoint* p = GuestRecord<NodeLockPoint>(points);
  for (int32_t i = 0; i < kMaxLockPoints; ++i) {
    p[i] = NodeLockPoint{};
    p[i].point[0] = static_cast<float>(i);
    p[i].radius = 0.5f;
  }
  p[kMaxLockPoints] = NodeLockPoint{};
  p[kMaxLockPoints].tag = -1;
  for (Task7Node* n : scene.nodes) n->points = points;
  player::PlayerRecord& craft = *player::PlayerRecordAt(0);
  craft.state = 2;
  craft.mode_b = 2;
  craft.reticle_offset[0] = 1.0e6f;  // far from every point: each list is walked whole
  tasks::gFrameTimer->step_factor = 60.0f;
  for (auto _ : state) {
    for (Task7Node* n : scene.nodes) UpdateNodeLock(*n);
  }
  for (Task7Node* n : scene.nodes) {
    if ((n->flags & kNodeLocked) != 0u) state.SkipWithError("a node was locked");
    n->points = 0u;
  }
  core::OperatorDelete(points);
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_NodeLockOn128);

uint32_t ZeroedPhysical(bench::PhysicalBlocks& blocks, uint32_t size) {
  const uint32_t block = blocks.Take(size, 0x20000404);
  if (block != 0u) std::memset(GuestRecord<uint8_t>(block), 0, size);
  return block;
}

// A kind-5 node with a link id takes its last unit each iteration: effect
// group 5 at its place, the graded cue, the chain object and the registry
// mark. The effect list, the instance records and the burst and emitter
// tables are emptied outside the timing, so every iteration spawns its
// group into empty pools.
void BM_NodeDestruction(benchmark::State& state) {
  CombatScene scene;
  bench::PhysicalBlocks blocks;
  effects::test::TestEffectPool pool;
  *camera::gBurstRecordTable = ZeroedPhysical(blocks, camera::kBurstRecordTableSize);
  camera::gEmitterTableWords->table = ZeroedPhysical(blocks, camera::kEmitterSlotTableSize);
  Task7Node& n = *scene.nodes[0];
  n.link_id = 1;
  n.hitter_player = 0;
  uint32_t linked = 0;
  for (auto _ : state) {
    n.strength = 1;
    n.hit_amount = 1;
    ApplyNodeHitAmount(n, n.flags);
    state.PauseTiming();
    linked += pool.LinkedCount();
    pool.Reset();
    effects::InitInstanceRecords();
    for (be_u32& word : effects::gParticlePool->bits) word = 0u;
    std::memset(GuestRecord<uint8_t>(*camera::gBurstRecordTable), 0, camera::kBurstRecordTableSize);
    std::memset(GuestRecord<uint8_t>(camera::gEmitterTableWords->table), 0, camera::kEmitterSlotTableSize);
    state.ResumeTiming();
  }
  *camera::gBurstRecordTable = 0u;
  camera::gEmitterTableWords->table = 0u;
  if (linked == 0u) state.SkipWithError("no destruction spawned an effect group");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NodeDestruction);

}  // namespace
}  // namespace korvend::nodes
