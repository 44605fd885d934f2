// Task 7's hot paths: one update over 256 active nodes (goal: at most 20 us
// with the later per-node steps empty; the per-node update's own chain is
// node_presentation_bench's), an id lookup over 256 nodes
// (goal: at most 1 us; the first node, found last) and RetireAllNodes of 256 nodes (goal: at most 60 us).

#include "game/memory/heap_set.h"
#include "game/nodes/node_census.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_release.h"
#include "game/nodes/node_queries.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/game/nodes/live_nodes.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::nodes {
namespace {

constexpr int32_t kNodes = 256;

struct NodeScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  NodeManagerWork* work = nullptr;
  GuestStackScratch out{16};

  NodeScene() {
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    player::InitPlayerModuleHeader();
    std::memset(static_cast<void*>(player::PlayerRecordAt(0)), 0,
                sizeof(player::PlayerRecord) * player::kPlayerRecordCount);
    player::gPlayerModuleState->current = GuestPtrTo(player::PlayerRecordAt(0));
    tasks::gGameClock->rate = 1.0f;
    tasks::gGameClock->requested_rate = 1.0f;
    work = &test::StartLiveTask7();
  }
  ~NodeScene() { tasks::DestroyAllTasks(); }

  void Fill() const {
    for (int32_t i = 0; i < kNodes; ++i) {
      Task7Node& n = test::PlaceLiveNode(i);
      n.flags = n.flags | kNodeScoring;
      n.kind = 5;
      n.strength = 4;
    }
  }
};

void BM_NodeManagerUpdate256(benchmark::State& state) {
  NodeScene scene;
  scene.Fill();
  const uint32_t work = GuestPtrTo(scene.work).address();
  for (auto _ : state) UpdateNodeManagerTask(work);
  if (test::CountLiveNodes() != kNodes) state.SkipWithError("nodes left play");
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_NodeManagerUpdate256);

void BM_NodeIdLookup256(benchmark::State& state) {
  NodeScene scene;
  scene.Fill();
  const GuestPtr<be_f32> out(scene.out.address());
  int32_t found = 0;
  for (auto _ : state) {
    found += GetTask7NodeVector(0, out);  // the first node: the whole list is walked
    benchmark::DoNotOptimize(found);
  }
  if (found != static_cast<int32_t>(state.iterations())) state.SkipWithError("the node was not found");
}
BENCHMARK(BM_NodeIdLookup256);

void BM_RetireAllNodes256(benchmark::State& state) {
  NodeScene scene;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Fill();
    state.ResumeTiming();
    RetireAllNodes(*scene.work);
    state.PauseTiming();
    FinishNodeFrame(*scene.work);
    state.ResumeTiming();
  }
  if (test::CountLiveNodes() != 0) state.SkipWithError("retired nodes stayed listed");
}
BENCHMARK(BM_RetireAllNodes256);

}  // namespace
}  // namespace korvend::nodes
