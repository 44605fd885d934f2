// The scene layer: a generated scene-layer file of about 1 MB (20 model
// trees of 32 nodes, each node with its 11 channels of 8 keys) checked and
// converted (BM_SceneLayerFileCheckAndConvert) beside one byte-swapping pass
// over as many bytes (BM_SceneLayerFileByteSwapPass); the build of a scene
// of 64 elements, 16 trees of 32 nodes and 16 cameras among them
// (BM_BuildSceneLayer); and one update of a running scene without elements
// (BM_StepSceneLayer).

#include "bench/byte_swap_pass.h"
#include "bench/gl_bench_device.h"
#include "game/score/view_settings.h"
#include "game/tasks/frame_driver.h"
#include "game/views/view_manager.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/stage/scene_layer/image_constants_scene_layer_modes.h"
#include "game/stage/scene_layer/layer_file_walk.h"
#include "game/stage/scene_layer/scene_build.h"
#include "game/stage/scene_layer/scene_layer_task.h"
#include "game/tasks/task_manager.h"
#include "game/ui/game_memory.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "tools/scene_layer_writer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::stage {
namespace {

// Scene-layer data is generated with the writer tools, then checked, converted, built and stepped
// under the timer. The file benchmarks share one cached image from LargeFile and one fixed guest
// range from Block, and the image is copied in again before each conversion because that works in
// place. The build and step benchmarks put their scenes in game memory through ConvertedScene and
// run them on the task a BenchLayer creates. Those two load the title image first, then set up the
// guest thread and the heap set, and only then make the layer.
constexpr uint32_t kBlock = 0x6D000000;
constexpr uint32_t kBlockRegion = 0x200000;

// Key k holds {k, 1, 0, 0}, so Keys(2) gives {0, 1, 0, 0} and {1, 1, 0, 0}; a count of 0 gives a
// channel without keys.
tools::LayerChannelSpec Keys(uint32_t count) {
  tools::LayerChannelSpec channel;
  for (uint32_t k = 0; k < count; ++k) channel.keys.push_back({static_cast<float>(k), 1.0f, 0.0f, 0.0f});
  return channel;
}

// A tree of 32 nodes: a root with 31 children, every node with 11 channels.
tools::LayerElementSpec Tree(uint32_t keys, int32_t& slot) {
  tools::LayerElementSpec e;
  e.kind = 1;
  tools::LayerNodeSpec root;
  root.name = "root";
  auto animate = [keys](tools::LayerNodeSpec& node) {
    // With 0 keys the optional channel set stays empty, so the nodes carry no channels at all,
    // rather than 11 empty ones. The build benchmark uses this form.
    if (keys == 0) return;
    node.channels.emplace();
    for (auto& channel : *node.channels) channel = Keys(keys);
  };
  animate(root);
  for (int32_t k = 0; k < 31; ++k) {
    tools::LayerNodeSpec child;
    child.name = "node" + std::to_string(k);
    // The slot counter belongs to the caller and runs on from tree to tree, so no two children in
    // a scene share a slot: 20 trees of 31 children take 0 to 619. The root keeps its default.
    child.matrix_slot = slot++;
    animate(child);
    // The child is copied here, so its name, slot and channels must be filled in before this line.
    root.children.push_back(child);
  }
  e.root = root;
  e.events = std::vector<tools::LayerEventSpec>{{1, 9, 0, {1}, ""}, {2, 12, 0, {1, 2}, ""}};
  return e;
}

// The image is built on the first call and kept until the program ends. Callers fetch it before
// their timed loops, so generating it is not measured, and both file benchmarks work with the same
// size.
const std::vector<uint8_t>& LargeFile() {
  static const std::vector<uint8_t> bytes = [] {
    tools::SceneLayerSpec spec;
    int32_t slot = 0;
    for (int t = 0; t < 20; ++t) spec.elements.push_back(Tree(8, slot));
    return tools::WriteSceneLayer(spec);
  }();
  return bytes;
}

// The static initialiser commits the range once, however often the library calls a benchmark
// function. The size test runs on every call, before a caller copies the file in, so a larger
// generated file stops the program instead of running past the 2 MiB region.
uint32_t Block() {
  static const bool committed = [] {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kBlock, kBlockRegion, "scene layer bench block");
    return true;
  }();
  (void)committed;
  if (LargeFile().size() > kBlockRegion) std::abort();
  return kBlock;
}

void BM_SceneLayerFileByteSwapPass(benchmark::State& bench) {
  RunByteSwapPass(bench, static_cast<uint32_t>(LargeFile().size()));
}
BENCHMARK(BM_SceneLayerFileByteSwapPass)->Unit(benchmark::kMicrosecond);

void BM_SceneLayerFileCheckAndConvert(benchmark::State& bench) {
  LoadTitleImage();
  const std::vector<uint8_t>& file = LargeFile();
  const uint32_t block = Block();
  const auto size = static_cast<uint32_t>(file.size());
  for (auto _ : bench) {
    bench.PauseTiming();
    // Conversion rewrites the block, so a second pass needs the raw bytes back. The copy is made
    // with the timer paused to keep it out of the result.
    std::memcpy(GuestRecord<uint8_t>(block), file.data(), size);
    bench.ResumeTiming();
    // The check reads the file in its raw form and so has to come before the conversion. A refusal
    // aborts, as the time of an early exit would say nothing about a full check.
    if (!CheckSceneLayerFile(GuestRecord<uint8_t>(block), size).ok) std::abort();
    ConvertSceneLayerFile(block);
  }
  // The product is taken in 64 bits: 5,000 passes over 1,000,000 bytes make 5,000,000,000, more
  // than 32 bits hold.
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * size);
  bench.counters["file_bytes"] = size;
}
BENCHMARK(BM_SceneLayerFileCheckAndConvert)->Unit(benchmark::kMicrosecond);

// A layer of its own with the mode entry of an image-held scene.
struct BenchLayer {
  // The caller must already have the title image and a guest thread in place. The task manager is
  // set up before the layer's task is created, and the work area can be looked up only after that.
  // The constructor also runs InitHeapSet, and both benchmarks allocate their scene after it.
  BenchLayer(uint32_t data) {
    render::EnsureGlBenchDevice();
    score::SetViewSize(1280.0f, 720.0f);
    views::ViewManagerInit(0);
    core::InitHeapSet();
    tasks::InitTaskManager(GuestAddressOf<&tasks::NullTaskHandler>(), 0);
    math::ConstructMatrixStack();
    CreateSceneLayerTask(0);
    work = FindSceneLayerWork();
    entry = ui::AllocGameMemoryZeroed(static_cast<int32_t>(sizeof(SceneModeEntry)), 0);
    GuestRecord<SceneModeEntry>(entry)->kind = 3;
    // Both benchmarks pass 0 here because their scene does not exist yet; they supply its address
    // later, one through data_file and the other through the mode table.
    GuestRecord<SceneModeEntry>(entry)->data = data;
    work->flags = kLayerStartFlags;
    work->mode_entry = entry;
    work->requested_entry = entry;
    work->data_file = data;
  }
  ~BenchLayer() { tasks::DestroyAllTasks(); }
  // Copying is ruled out because each copy's destructor would destroy all tasks again.
  BenchLayer(const BenchLayer&) = delete;
  BenchLayer& operator=(const BenchLayer&) = delete;
  LayerWorkPtr work;
  uint32_t entry = 0;
};

uint32_t ConvertedScene(const tools::SceneLayerSpec& spec) {
  const std::vector<uint8_t> bytes = tools::WriteSceneLayer(spec);
  const uint32_t block = ui::AllocGameMemory(static_cast<int32_t>(bytes.size()), 0);
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
  ConvertSceneLayerFile(block);
  return block;
}

void BM_BuildSceneLayer(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  tools::SceneLayerSpec spec;
  int32_t slot = 0;
  for (int t = 0; t < 16; ++t) spec.elements.push_back(Tree(0, slot));
  for (int c = 0; c < 16; ++c) {
    tools::LayerElementSpec camera;
    camera.kind = 0;
    camera.camera.id = c + 1;
    camera.camera.channels.assign(8, Keys(2));
    spec.elements.push_back(camera);
  }
  // These default elements bring the total to 16 + 16 + 32 = 64, the count the loop below tests
  // for.
  for (int k = 0; k < 32; ++k) spec.elements.push_back(tools::LayerElementSpec{});
  BenchLayer layer(0);
  const uint32_t data = ConvertedScene(spec);
  layer.work->data_file = data;
  for (auto _ : bench) {
    BuildSceneLayer(layer.work);
    benchmark::DoNotOptimize(layer.work->element_count);
    bench.PauseTiming();
    // A build that stopped early would look fast, so any other count ends the run.
    if (layer.work->element_count != 64) std::abort();
    FreeSceneLayerElements(layer.work);
    // The address is stored again after the free, so each build starts from the same scene
    // whatever the free leaves in the field.
    layer.work->data_file = data;
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSceneLayer)->Unit(benchmark::kMicrosecond);

void BM_StepSceneLayer(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  tools::SceneLayerSpec spec;
  // A length of 1,073,741,824 keeps the scene's end far away from the timed steps.
  spec.length = 1 << 30;
  BenchLayer layer(0);
  constexpr int32_t kMode = 50;  // a mode without handlers
  // The mode table is shared by the whole program, so the borrowed entry is saved here and put
  // back after the loop.
  const SceneModeEntry saved = SceneModeTable->modes[kMode];
  SceneModeTable->modes[kMode] = SceneModeEntry{};
  SceneModeTable->modes[kMode].kind = 3;
  SceneModeTable->modes[kMode].data = ConvertedScene(spec);
  layer.work->flags = 0;
  SetSceneLayerMode(kMode);
  // The first step starts the scene and stays outside the loop; the state test then makes sure
  // that the loop measures a running layer.
  StepSceneLayer(layer.work);
  if (layer.work->state != kLayerRunning) std::abort();
  for (auto _ : bench) {
    StepSceneLayer(layer.work);
    benchmark::DoNotOptimize(layer.work->time);
  }
  SceneModeTable->modes[kMode] = saved;
}
BENCHMARK(BM_StepSceneLayer)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace korvend::stage
