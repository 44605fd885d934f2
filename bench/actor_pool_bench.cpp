// Task 22: the pass over 512 live nodes of the plain move handler (at most
// 100 us), one spawn into a pool with 511 nodes in use (at most 2 us) and 512
// spawns into an empty pool (at most 200 us), with view 0 current.

#include <benchmark/benchmark.h>

#include "bench/actor_bench_world.h"
#include "game/actors/actor_accessors.h"
#include "game/actors/actor_motion.h"
#include "game/actors/actor_pool_task.h"
#include "game/actors/actor_pool_update.h"
#include "game/actors/actor_spawn.h"
#include "game/actors/image_constants_actor_kinds.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/views/view_table.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"

#include <cfloat>

namespace korvend::actors {
namespace {

constexpr int32_t kMoveKind = 3;

// Sets up one benchmark's world and undoes it on destruction, including on the early returns taken
// when work is 0. All spawns share the one record.
struct PoolScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  uint32_t work = 0;
  uint32_t record = 0;
  ActorKindEntry saved_kind{};

  PoolScene() {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    math::ConstructMatrixStack();
    views::gViewTable->current = views::ViewAt(0);
    for (int i = 0; i < 16; ++i) {
      // Indices 0, 5, 10 and 15 are the diagonal of a 4x4 matrix, so both matrices become the
      // identity.
      const float one = i % 5 == 0 ? 1.0f : 0.0f;
      views::gViewTable->views[0].view_matrix[i] = one;
      views::gViewTable->views[0].inverse_view_matrix[i] = one;
    }
    // The plain move handler stands in for the kind's own behaviour.
    ActorKindEntry& kind = ActorKindTableEntry(kMoveKind);
    // The kind table outlives the scene, so the entry is copied before it is changed and the
    // destructor puts it back. Otherwise benchmarks run later in this process would see the
    // replaced handlers.
    saved_kind = kind;
    kind.on_spawn = kind.on_draw = kind.on_release = 0u;
    kind.on_update = GuestAddressOf<&UpdateHandlerMove>();
    work = StartActorPoolTask();
    record = NewSpawnRecord(kMoveKind);
  }
  ~PoolScene() {
    ActorKindTableEntry(kMoveKind) = saved_kind;
    xapi::XPhysicalFree(record);
    views::gViewTable->current = GuestPtr<views::ViewRecord>();
    tasks::DestroyAllTasks();
  }
  int32_t ActiveCount() const { return PoolAt(work).header.active_count; }
};

void BM_ActorPoolUpdate512(benchmark::State& bench) {
  PoolScene scene;
  if (scene.work == 0u) return bench.SkipWithError("no actor pool");
  // The huge range keeps nodes from flying out of range and being released, however many passes
  // the library chooses to run.
  for (int32_t i = 0; i < kActorNodeCount; ++i) NodeAt(SpawnActor(scene.record)).range = FLT_MAX;
  for (auto _ : bench) ActorPoolUpdate(scene.work);
  // Fewer live nodes would make later passes cheaper and the time per item wrong, so the result is
  // rejected.
  if (scene.ActiveCount() != kActorNodeCount) bench.SkipWithError("nodes were released");
  bench.SetItemsProcessed(bench.iterations() * kActorNodeCount);
}
BENCHMARK(BM_ActorPoolUpdate512)->Unit(benchmark::kMicrosecond);

void BM_ActorSpawnInto511(benchmark::State& bench) {
  PoolScene scene;
  if (scene.work == 0u) return bench.SkipWithError("no actor pool");
  // Leaves exactly one node free, so the timed spawn meets a nearly full pool.
  for (int32_t i = 0; i < kActorNodeCount - 1; ++i) SpawnActor(scene.record);
  for (auto _ : bench) {
    const uint32_t node = SpawnActor(scene.record);
    benchmark::DoNotOptimize(node);
    // Returns the node so that the next iteration again starts from 511 in use. The release is
    // inside the timed loop, so the reported time covers both calls.
    ReleaseActorNode(scene.work, node);
  }
  if (scene.ActiveCount() != kActorNodeCount - 1) bench.SkipWithError("the pool changed");
}
BENCHMARK(BM_ActorSpawnInto511)->Unit(benchmark::kNanosecond);

void BM_ActorSpawn512(benchmark::State& bench) {
  PoolScene scene;
  if (scene.work == 0u) return bench.SkipWithError("no actor pool");
  for (auto _ : bench) {
    for (int32_t i = 0; i < kActorNodeCount; ++i) benchmark::DoNotOptimize(SpawnActor(scene.record));
    // The count check and the emptying of the pool are kept off the clock. Without the reset, the
    // second iteration would spawn into a full pool.
    bench.PauseTiming();
    if (scene.ActiveCount() != kActorNodeCount) bench.SkipWithError("spawns were refused");
    ActorPoolInit(scene.work);
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_ActorSpawn512)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::actors
