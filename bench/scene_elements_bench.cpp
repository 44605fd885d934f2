// The scene layer's elements on the null backend: a writer-built scene of 32
// model elements (trees of 32 nodes, 8 of them animated, half drawn as
// sprite trees, half through their model instances), 8 figures on chains of
// three animated nodes and 4 markers, each with a timeline. Measures: the
// dispatch with the timelines at most 60 us a frame
// (BM_DispatchSceneElements), one model element's update through its
// instance at most 10 us (BM_UpdateModelElement), and the draw pass with
// the sprites it queues at most 150 us (BM_DrawSceneLayerContent).

#include "bench/bench_sprite_package.h"
#include "bench/gl_bench_device.h"
#include "bench/scene_layer_start.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/score/view_settings.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/stage/scene_layer/model_element_update.h"
#include "game/stage/scene_layer/model_tree.h"
#include "game/stage/scene_layer/scene_layer_elements.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/tasks/frame_driver.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_memory.h"
#include "game/views/view_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/demo_sprite_rigs.h"
#include "tests/support/hand_made_view.h"
#include "tools/scene_layer_writer.h"
#include "tools/sprite_package_writer.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace korvend::stage {
namespace {

constexpr const char* kBench = "scene elements bench";
constexpr uint32_t kSprites = 16;
constexpr int32_t kModels = 32;
constexpr int32_t kFigures = 8;
constexpr int32_t kMarkers = 4;
constexpr int32_t kLoop = 120;  // frames before the timelines start again
constexpr int32_t kMode = 50;

std::string SpriteName(uint32_t i) { return sprites::BenchElementName(i); }

tools::LayerChannelSpec Ramp(float v0, float v1) {
  const float slope = (v1 - v0) / static_cast<float>(kLoop);
  return {{{0.0f, v0, slope, slope}, {static_cast<float>(kLoop), v1, slope, slope}}};
}

tools::NodeChannels Moving(float offset) {
  tools::NodeChannels channels{};
  channels[0] = Ramp(offset, offset + 4.0f);
  channels[4] = Ramp(0.0f, 1.0f);
  channels[9] = Ramp(1.0f, 1.0f);
  return channels;
}

// A root with 31 children, the root and every fourth child animated (three
// channels with keys each); instance models are ships.
tools::LayerElementSpec Model(int32_t m, bool instance, int32_t& slot) {
  tools::LayerElementSpec e;
  e.kind = 1;
  e.name = instance ? "ship1_a" : "";
  tools::LayerNodeSpec root;
  root.name = SpriteName(0);
  root.matrix_slot = slot++;
  root.channels = Moving(static_cast<float>(m));
  for (int32_t k = 1; k < 32; ++k) {
    tools::LayerNodeSpec child;
    child.name = SpriteName(static_cast<uint32_t>(k) % kSprites) + (k == 3 ? "_hd" : "");
    child.translation = {0.1f * static_cast<float>(k), 0.0f, 0.0f};
    if (k % 4 == 0) child.channels = Moving(0.1f * static_cast<float>(k));
    if (k % 8 == 0) child.matrix_slot = slot++;
    root.children.push_back(child);
  }
  e.root = root;
  e.events = std::vector<tools::LayerEventSpec>{{1, 15, 0, {0x464F4341u}, ""},  // 'ACOF': build the part list
                                                {30, 3, 0, {0}, ""},
                                                {60, 3, 0, {0}, ""},
                                                {90, 3, 0, {0}, ""}};
  return e;
}

tools::LayerElementSpec Figure(int32_t f) {
  tools::LayerElementSpec e;
  e.kind = 2;
  e.figure_name = "rig";
  for (int32_t k = 0; k < 3; ++k) {
    tools::LayerFigureNodeSpec node;
    node.translation = {static_cast<float>(f), 1.0f, 0.0f};
    node.follows = k == 0 ? 32 * f : -1;  // the first follows a model's root
    node.channels = Moving(static_cast<float>(k));
    e.chain.push_back(node);
  }
  e.events = std::vector<tools::LayerEventSpec>{
      {10, 1, 0, {3, 1, 60, std::bit_cast<uint32_t>(2.0f), std::bit_cast<uint32_t>(1.0f)}, ""},
      {20, 7, 0, {1u | 1u << 16}, ""},
      {70, 1, 0, {4, 1, 60, std::bit_cast<uint32_t>(2.0f), std::bit_cast<uint32_t>(1.0f)}, ""}};
  return e;
}

tools::LayerElementSpec Marker(int32_t m) {
  tools::LayerElementSpec e;
  e.kind = 11;
  tools::LayerFigureNodeSpec anchor;
  anchor.translation = {static_cast<float>(m) * 10.0f, 0.0f, -50.0f};
  anchor.channels = Moving(static_cast<float>(m));
  e.chain = {anchor};
  e.events = std::vector<tools::LayerEventSpec>{{5, 19, 100, {0}, ""}, {40, 17, 30, {6}, ""}};
  return e;
}

tools::SceneLayerSpec BenchScene() {
  tools::SceneLayerSpec spec;
  spec.flags = 0x2;
  spec.length = 1 << 30;
  int32_t slot = 0;
  for (int32_t m = 0; m < kModels; ++m) spec.elements.push_back(Model(m, m % 2 == 1, slot));
  for (int32_t f = 0; f < kFigures; ++f) spec.elements.push_back(Figure(f));
  for (int32_t m = 0; m < kMarkers; ++m) spec.elements.push_back(Marker(m));
  return spec;
}

// The scene built and running as mode 50's image-held block.
struct SceneStage {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread's stack
  GuestThreadContext thread;
  sprites::BenchBlockScope blocks;
  LayerWorkPtr work;
  std::unique_ptr<test::DemoSpriteRigs> rigs;

  SceneStage() {
    render::EnsureGlBenchDevice();
    score::SetViewSize(1280.0f, 720.0f);
    views::ViewManagerInit(0);
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    math::ConstructMatrixStack();
    sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
    sprites::SpriteResetQueue();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    sprites::LoadBenchSpritePackage(kBench, kSprites);
    test::MakeCurrentView(0);
    rigs = std::make_unique<test::DemoSpriteRigs>();
    if (!rigs->Error().empty()) sprites::BenchFail(kBench, rigs->Error().c_str());
    work = StartBenchSceneLayer(BenchScene(), kMode);
    if (work->state != kLayerRunning || work->element_count != kModels + kFigures + kMarkers) {
      sprites::BenchFail(kBench, "scene not running");
    }
  }
  ~SceneStage() {
    tasks::DestroyAllTasks();
    rigs.reset();
  }
  // Frame n of the loop; at its start every timeline starts again.
  void SetFrame(int64_t n) {
    const auto frame = static_cast<int32_t>(n % kLoop);
    if (frame == 0) {
      for (int32_t i = 0; i < work->element_count; ++i) {
        SceneElement& e = *SceneElementAt(work, i);
        e.event_cursor = e.events;
      }
      std::memset(static_cast<void*>(work->fade_slots), 0, sizeof(work->fade_slots));
    }
    work->frame_counter = frame;
    work->channel_time = static_cast<float>(frame);
  }
};

void BM_DispatchSceneElements(benchmark::State& bench) {
  SceneStage stage;
  int64_t n = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    stage.SetFrame(n++);
    bench.ResumeTiming();
    DispatchSceneElements(stage.work);
  }
  bench.SetItemsProcessed(bench.iterations() * stage.work->element_count);
}
BENCHMARK(BM_DispatchSceneElements)->Unit(benchmark::kMicrosecond);

void BM_UpdateModelElement(benchmark::State& bench) {
  SceneStage stage;
  const auto element = GuestPtrTo(SceneElementAt(stage.work, 1));  // a ship
  GuestRecord<ModelElementObject>(element->object)->flags = kModelThroughInstance;
  math::MatrixPushLoad(math::MatrixPtr(stage.work.address() + offsetof(SceneLayerWork, base_matrix)));
  for (auto _ : bench) UpdateModelElement(stage.work, element);
  math::MatrixPop();
}
BENCHMARK(BM_UpdateModelElement)->Unit(benchmark::kMicrosecond);

void BM_DrawSceneLayerContent(benchmark::State& bench) {
  SceneStage stage;
  stage.SetFrame(45);  // after a frame of the dispatch: fades and markers running
  DispatchSceneElements(stage.work);
  for (auto _ : bench) {
    bench.PauseTiming();
    sprites::SpriteResetQueue();
    draw::ResetDrawLayers();
    bench.ResumeTiming();
    DrawSceneLayerContent(stage.work);
  }
  int32_t queued = 0;
  for (const sprites::SpriteList& list : sprites::gSpriteQueueState->primary_lists) queued += list.count;
  if (queued == 0) sprites::BenchFail(kBench, "the sprite trees queued no sprite");
  bench.counters["sprites"] = queued;
}
BENCHMARK(BM_DrawSceneLayerContent)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::stage
