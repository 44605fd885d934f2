// Nodes with parts and children, on the live node list with stand-ins: 32
// flying children trailing (goal: at most 20 us a frame), the screen
// markers of 64 counted nodes (goal: at most 30 us), and one mount pose in
// path mode (goal: at most 1 us).

#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_launched_children.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_model_pose.h"
#include "game/nodes/node_screen_markers.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/scene/image_constants_model_types.h"
#include "game/scene/model_instance_types.h"
#include "game/scene/scene_object_records.h"
#include "game/score/view_settings.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/support/hand_made_view.h"

#include "bench/node_bench_world.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::nodes {
namespace {

// Members are initialised in declaration order and the constructor body runs after them, so the
// image and the guest thread are ready before the world is built. The destructor body runs before
// the members go, so nodes and tasks are torn down while the thread context still exists.
struct PartsScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  NodeManagerWork* work = nullptr;

  PartsScene() {
    bench::SetUpNodeBenchWorld();
    tasks::gFrameTimer->step_factor = 60.0f;
    tasks::gFrameTimer->rate_factor = 1.0f;
    score::InitViewSettings(12);
    // Comes after the world setup, which makes the task manager and the current player. The work
    // it returns holds the node list the benchmarks walk.
    work = &test::StartLiveTask7();
  }
  ~PartsScene() {
    test::FreeLiveNodeDescriptors();
    tasks::DestroyAllTasks();
  }

  // Gives the handle a scene object of its own, zeroed so that every field but the flags word
  // starts at a known 0.
  static void Active(scene::SceneObjectHandle& h) {
    const uint32_t object = core::OperatorNew(sizeof(scene::SceneObject));
    std::memset(GuestRecord<uint8_t>(object), 0, sizeof(scene::SceneObject));
    GuestRecord<scene::SceneObject>(object)->flags = 1u;
    h = scene::SceneObjectHandle(object);
  }
};

void BM_NodeChildFlight32(benchmark::State& state) {
  PartsScene scene;
  for (int32_t i = 0; i < 32; ++i) {
    Task7Node& n = test::PlaceLiveNode(i, {static_cast<float>(i), 0.0f, -100.0f});
    n.kind = 34;
    // Set by hand along with the kind, so that the number and its table entry agree.
    n.kind_entry = GetTask7TableEntry(34);
    n.child_state = 3;
    n.frame_step = 1.0f;
    // A huge value keeps the timer from ending the flight however many iterations are run.
    n.post_release_timer = 1.0e9f;
    n.velocity[0] = 0.5f;
    n.velocity[1] = 1.0f;
    // Called once the node's place and velocity are set.
    InitChildTrailState(n);
  }
  // Nothing is put back between iterations: each one goes on from the state the last one left,
  // like successive frames.
  for (auto _ : state) {
    ForEachNode(scene.work->container, [](Task7Node& n) { UpdateLaunchedChildNode(n); });
  }
  state.SetItemsProcessed(state.iterations() * 32);
}
BENCHMARK(BM_NodeChildFlight32)->Unit(benchmark::kMicrosecond);

void BM_NodeScreenMarkers64(benchmark::State& state) {
  PartsScene scene;
  for (int32_t i = 0; i < 64; ++i) {
    // Eight columns from -16 to 12, all at depth -100; node 13 stands at x = 4, and nodes eight
    // apart share a place.
    Task7Node& n = test::PlaceLiveNode(i, {static_cast<float>(i % 8) * 4.0f - 16.0f, 0.0f, -100.0f});
    // Added to the flags the node already has, while the descriptor's flags below are replaced
    // outright.
    n.flags = n.flags | kNodeScoring | kNodeMarked;
    GuestRecord<NodeDescriptor>(n.descriptor)->flags = kDescriptorObjective;
    // Screen x is spread from -256 to 248 in steps of 8, so it differs for every node even where
    // the world places coincide; node 13 gets -152.
    n.screen_position[0] = static_cast<float>(i * 8 - 256);
    // Matches the world depth, since the view matrix of the bench world is the identity.
    n.screen_position[2] = -100.0f;
    PartsScene::Active(n.scene_object_a);
    PartsScene::Active(n.scene_object_b);
  }
  for (auto _ : state) {
    ForEachNode(scene.work->container, [](Task7Node& n) { UpdateNodeScreenMarkers(n); });
  }
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_NodeScreenMarkers64)->Unit(benchmark::kMicrosecond);

void BM_NodePoseOnPath(benchmark::State& state) {
  PartsScene scene;
  const int32_t type = 4;
  // The type table is shared, so the entry is kept here and put back after the loop.
  const scene::ModelInstanceTypeEntry saved = (*scene::ModelInstanceTypeTable)[type];
  const uint32_t path = core::OperatorNew(3 * sizeof(scene::TypeEmitPoint));
  scene::TypeEmitPoint* p = GuestRecord<scene::TypeEmitPoint>(path);
  // A path of two points one unit apart along x; the third record, with -1 in its first field,
  // closes the list.
  p[0] = scene::TypeEmitPoint{0, {0.0f, 0.0f, 0.0f}, 1.0f};
  p[1] = scene::TypeEmitPoint{1, {1.0f, 0.0f, 0.0f}, 1.0f};
  p[2] = scene::TypeEmitPoint{-1, {0.0f, 0.0f, 0.0f}, 0.0f};
  const uint32_t table = core::OperatorNew(sizeof(scene::TypePointTable));
  *GuestRecord<scene::TypePointTable>(table) = scene::TypePointTable{path, path, 0u};
  (*scene::ModelInstanceTypeTable)[type].type_word = table;
  Task7Node& n = test::PlaceLiveNode(0, {0.0f, 0.0f, -100.0f});
  // The node gets a private copy of kind 14's entry, so pointing it at the borrowed model type
  // leaves the shared kind table as it was.
  const uint32_t entry = core::OperatorNew(sizeof(NodeKindEntry));
  *GuestRecord<NodeKindEntry>(entry) = *GuestRecord<NodeKindEntry>(GetTask7TableEntry(14));
  GuestRecord<NodeKindEntry>(entry)->model_type = type;
  n.kind_entry = entry;
  // Identity matrix: indices 0, 5, 10 and 15 are the diagonal.
  for (int i = 0; i < 16; ++i) n.world_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
  // Room for two results of three 4-byte floats, the second starting at byte 12.
  const uint32_t out = core::OperatorNew(24);
  // The address of the reference point, not a copy, so the x written next is what the pose call
  // finds there.
  const uint32_t target = GuestPtrTo(&scene.work->reference_point[0]).address();
  scene.work->reference_point[0] = 30.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PoseNodeModel(n, kPosePathMode, target, out, out + 12u));
  }
  (*scene::ModelInstanceTypeTable)[type] = saved;
  // The type entry is restored first, so the table no longer leads to these blocks when they are
  // freed.
  for (const uint32_t block : {out, entry, table, path}) core::OperatorDelete(block);
}
BENCHMARK(BM_NodePoseOnPath);

}  // namespace
}  // namespace korvend::nodes
