// Nodes on screen: 128 track nodes of the demo sprite-animation table
// stepped by the node pass and the per-node update's chain with the kind
// routines' empty forms (goal: at most 60 us a frame), and their drawing
// without models, so the figure leaves out the model instance's own
// rendering (goal: at most 15 us).

#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/models/sprite_anim.h"
#include "game/models/sprite_anim_check.h"
#include "game/models/sprite_anim_table.h"
#include "game/models/sprite_batch_data.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_data_records.h"
#include "game/nodes/node_kinds.h"
#include "game/nodes/node_manager_task.h"
#include "game/nodes/node_pass.h"
#include "game/player/player_module_flags.h"
#include "game/player/player_records.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/game_clock.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "tests/game/nodes/live_nodes.h"
#include "tests/support/hand_made_view.h"
#include "tools/sprite_anim_writer.h"

#include "bench/node_bench_world.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::nodes {
namespace {

constexpr int32_t kNodes = 128;
constexpr uint32_t kLoops = 0x00200000;

struct TrackScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  NodeManagerWork* work = nullptr;
  uint32_t table = 0;

  TrackScene() {
    bench::SetUpNodeBenchWorld();
    const std::vector<uint8_t> bytes = tools::BuildSpriteAnimTable(tools::DemoSpriteAnimTable());
    table = xapi::XPhysicalAlloc(static_cast<uint32_t>(bytes.size()) + 4, 0, 0, 0x20000404);
    std::memcpy(GuestRecord<uint8_t>(table), bytes.data(), bytes.size());
    models::gSpriteAnimTable->loading = 1;
    models::FixupSpriteAnimTable(models::gSpriteAnimTable.address(), table);
    work = &test::StartLiveTask7();
    for (int32_t i = 0; i < kNodes; ++i) Track(i);
  }
  ~TrackScene() {
    test::FreeLiveNodeDescriptors();
    tasks::DestroyAllTasks();
    *models::gSpriteAnimTable = models::SpriteAnimTable{};
    xapi::XPhysicalFree(table);
  }

  // A looping track node in front of the view, fading with distance.
  static void Track(int32_t i) {
    Task7Node& n = test::PlaceLiveNode(i, {static_cast<float>(i % 16) * 4.0f - 32.0f, 0.0f, -100.0f});
    n.flags = n.flags | kNodeScoring | kNodeVectorRequired | kNodeFrameRelative | kLoops | kNodeDistanceFade;
    n.kind = 5;
    n.kind_entry = GetTask7TableEntry(5);
    n.strength = 4;
    n.size_factor = 1.0f;
    n.anim_rate = 1.0f;
    n.path_scale = 1.0f;
    n.velocity[2] = -100.0f;
    NodeDescriptor& d = *GuestRecord<NodeDescriptor>(n.descriptor);
    d.sprite_anim = i % 7;
    models::BindSpriteAnim(GuestPtrTo(&n.sprite_anim).address(), d.sprite_anim);
  }
};

void BM_NodeTrackStep128(benchmark::State& state) {
  TrackScene scene;
  for (auto _ : state) {
    ForEachNode(scene.work->container, [](Task7Node& n) { StepNode(n); });
  }
  int32_t kept = 0;
  ForEachNode(scene.work->container, [&](Task7Node& n) { kept += (n.flags & kNodeRemovalPending) == 0u ? 1 : 0; });
  if (kept != kNodes) state.SkipWithError("track nodes left play");
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_NodeTrackStep128)->Unit(benchmark::kMicrosecond);

void BM_NodeDraw128(benchmark::State& state) {
  TrackScene scene;
  ForEachNode(scene.work->container, [](Task7Node& n) { StepNode(n); });
  const uint32_t work = GuestPtrTo(scene.work).address();
  for (auto _ : state) DrawNodeManagerTask(work);
  if (test::CountLiveNodes() != kNodes) state.SkipWithError("nodes left the list");
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_NodeDraw128)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::nodes
