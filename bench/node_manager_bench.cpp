// Task 7's hot paths: one update over 256 active nodes (goal: at most 20 us
// with the later per-node steps empty; the per-node update's own chain is
// node_presentation_bench's), an id lookup over 256 nodes
// (goal: at most 1 us; the first node, found last) and RetireAllNodes of 256 nodes (goal: at most 60 us);
// one player-relative motion step (goal: at most 1 us a node), the contact
// sweep over 256 nodes (goal: at most 25 us) and the aim-point query over
// 256 nodes (goal: at most 1 us).

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/nodes/node_census.h"
#include "game/nodes/node_contact_sweep.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_release.h"
#include "game/nodes/player_relative_motion.h"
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
#include <vector>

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
  ~NodeScene() {
    test::FreeLiveNodeDescriptors();
    tasks::DestroyAllTasks();
  }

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
  std::vector<uint32_t> descriptors;  // the retired nodes' own
  for (auto _ : state) {
    state.PauseTiming();
    scene.Fill();
    ForEachNode(scene.work->container, [&](Task7Node& n) { descriptors.push_back(n.descriptor); });
    state.ResumeTiming();
    RetireAllNodes(*scene.work);
    state.PauseTiming();
    FinishNodeFrame(*scene.work);
    for (const uint32_t descriptor : descriptors) core::OperatorDelete(descriptor);
    descriptors.clear();
    state.ResumeTiming();
  }
  if (test::CountLiveNodes() != 0) state.SkipWithError("retired nodes stayed listed");
}
BENCHMARK(BM_RetireAllNodes256);

// A formation node of the standard form, stepped frame after frame.
void BM_PlayerRelativeMotionStep(benchmark::State& state) {
  NodeScene scene;
  Task7Node& n = test::PlaceLiveNode(1);
  n.motion_block.motion_flags = kMotionSetUp | kMotionBlend;
  n.motion_block.weave_amplitude = 6.0f;
  n.motion_block.weave_rate = 0.02f;
  n.motion_block.leave_depth = -1.0e9f;
  uint32_t kept = 0;
  for (auto _ : state) {
    kept += StepPlayerRelativeMotion(n, 1.0f);
    benchmark::DoNotOptimize(kept);
  }
  if (kept != state.iterations()) state.SkipWithError("the node left");
}
BENCHMARK(BM_PlayerRelativeMotionStep);

// 256 plain nodes around a body that touches every fourth one's sphere.
void BM_NodeContactSweep256(benchmark::State& state) {
  NodeScene scene;
  scene.Fill();
  int32_t i = 0;
  ForEachNode(scene.work->container, [&](Task7Node& n) {
    n.hit_radius = 1.0f;
    test::SetVec3(n.position, {i % 4 == 0 ? 0.5f : 10.0f, static_cast<float>(i % 7), 0.0f});
    ++i;
  });
  GuestStackScratch shape(7 * sizeof(be_f32));
  const GuestPtr<be_f32> body(shape.address()), axis(shape.address() + 16u);
  for (int k = 0; k < 4; ++k) body[k] = k == 3 ? 1.0f : 0.0f;
  axis[0] = 0.0f;
  axis[1] = 0.0f;
  axis[2] = 1.0f;
  const GuestPtr<be_f32> out(scene.out.address());
  for (auto _ : state) benchmark::DoNotOptimize(SweepTask7NodeContacts(body, axis, out, 2.0f));
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_NodeContactSweep256);

// The aim point of a locked node found at the end of a 256-node walk.
void BM_EvalTask7NodeVector256(benchmark::State& state) {
  NodeScene scene;
  scene.Fill();
  test::LockLiveNode(*FindNodeById(*scene.work, 0), 1);
  const GuestPtr<be_f32> out(scene.out.address());
  int32_t locked = 0;
  for (auto _ : state) {
    locked += EvalTask7NodeVector(0, out);
    benchmark::DoNotOptimize(locked);
  }
  if (locked != static_cast<int32_t>(state.iterations())) state.SkipWithError("the node was not locked");
}
BENCHMARK(BM_EvalTask7NodeVector256);

}  // namespace
}  // namespace korvend::nodes
