// A frame of model instances on the null backend (the program's): 200
// instances of one 20-node sprite model drawn in mode 0 with their override
// tables (type 3: the pose routine fills them every frame), 4,000 sprites
// queued. The measure: at most 2 ms a frame. The same frame on the recorder
// is a report only, and so is the node walk alone, with the queue's kind-0
// requests switched off so that no record is taken.

#include "bench/bench_sprite_data.h"
#include "bench/gl_bench_device.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_instance_render.h"
#include "game/scene/model_instance_types.h"
#include "game/scene/model_part_list.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/views/view_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"
#include "tools/sprite_package_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::scene {
namespace {

constexpr int32_t kInstances = 200;
constexpr uint32_t kNodes = 20;
constexpr int32_t kSlot = static_cast<int32_t>(kModelSpritePackageSlot);

constexpr const char* kBench = "model instance render bench";

[[noreturn]] void Fail(const char* what) { sprites::BenchFail(kBench, what); }

uint32_t GuestCopy(const std::vector<uint8_t>& bytes) { return sprites::BenchGuestCopy(kBench, bytes); }

// Package 21 as loaded: one element per node, in front of the view.
void LoadModelPackage() {
  tools::SpriteModelSpec spec;
  std::vector<tools::DirectoryName> names;
  for (uint32_t i = 0; i < kNodes; ++i) {
    const std::string name = "node" + std::to_string(i);
    spec.elements.push_back(tools::SpriteElementSpec{name, {0.0f, 0.0f, -10.0f, 1.0f}, {}, 1});
    names.push_back({name, static_cast<int32_t>(ModelSpriteId(i))});
  }
  tools::BuiltSpriteModel built = tools::BuildSpriteModel(spec);
  sprites::SpritePackageSlot& record = sprites::SpritePackageSlotAt(sprites::SpritePackageSlotAddress(kSlot));
  const uint32_t model = GuestCopy(built.bytes);
  if (sprites::FixupSpriteLayout(model, static_cast<uint32_t>(built.bytes.size()), 0) != 1) Fail("model refused");
  std::memset(static_cast<void*>(&record), 0, sizeof(sprites::SpritePackageSlot));
  record.number = kSlot;
  record.model = model;
  record.model_done = 1;
  record.pack_done = 1;
  record.element_records = GuestCopy(std::vector<uint8_t>(kNodes * sizeof(sprites::SpriteElementRecord)));
  record.list_count = 2 * kNodes;
  for (uint32_t i = 0; i < kNodes; ++i) {
    GuestRecord<sprites::SpriteElementRecord>(record.element_records)[i].opaque_counters[6] = 1u;
  }
  sprites::InstallSpriteDirectory(kBench, names);
  sprites::BuildSpriteElementTable(kSlot, model);
}

// A jointed figure: a root with four limbs of four nodes and three leaves.
uint32_t BuildNodeList() {
  std::vector<uint8_t> bytes((kNodes + 1) * sizeof(SpriteModelNode));
  auto* nodes = reinterpret_cast<SpriteModelNode*>(bytes.data());
  for (uint32_t i = 0; i < kNodes; ++i) {
    nodes[i].element = static_cast<int32_t>(ModelSpriteId(i));
    nodes[i].node_id = i;
    nodes[i].translation[1] = 0.5f;
    nodes[i].angles[0] = 10.0f;
    // Limbs 1-4, 5-8, 9-12, 13-16 close after their fourth node.
    nodes[i].pop_count = (i == 0) ? 0 : (i <= 16 ? (i % 4 == 0 ? 4 : 0) : 1);
  }
  nodes[kNodes - 1].pop_count = 2;  // closes the root
  nodes[kNodes].element = kSpriteModelNodeListEnd;
  return GuestCopy(bytes);
}

struct Scene {
  uint32_t list = 0;
  std::vector<uint32_t> instances;
};

Scene BuildScene() {
  Scene scene;
  scene.list = BuildNodeList();
  std::vector<uint8_t> model_bytes(sizeof(SpriteModel));
  auto* model = reinterpret_cast<SpriteModel*>(model_bytes.data());
  model->flags = kSpriteModelLevels;
  for (be_u32& list : model->lists) list = scene.list;
  const uint32_t model_address = GuestCopy(model_bytes);
  std::vector<uint8_t> params_bytes(sizeof(TypeParams));
  auto* params = reinterpret_cast<TypeParams*>(params_bytes.data());
  params->p28 = params->p32 = params->p36 = params->p40 = params->p52 = 1.0f;
  std::vector<uint8_t> entry_bytes(sizeof(ModelInstanceTypeEntry));
  reinterpret_cast<ModelInstanceTypeEntry*>(entry_bytes.data())->params = GuestCopy(params_bytes);
  const uint32_t entry = GuestCopy(entry_bytes);
  for (int32_t n = 0; n < kInstances; ++n) {
    const uint32_t address = GuestCopy(std::vector<uint8_t>(sizeof(ModelInstance)));
    ModelInstance& instance = *GuestRecord<ModelInstance>(address);
    instance.type = 3;
    instance.level = 1.0f;
    instance.model = GuestPtr<SpriteModel>(model_address);
    instance.type_entry = GuestPtr<ModelInstanceTypeEntry>(entry);
    for (be_f32& input : instance.pose) input = 0.01f * static_cast<float>(n);
    scene.instances.push_back(address);
  }
  return scene;
}

// After the title image load and with a guest thread. The view table is
// emptied as at start-up: a view an earlier benchmark made current would
// change the levels the instances draw at.
void Prepare() {
  render::EnsureGlBenchDevice();
  std::memset(static_cast<void*>(views::gViewTable.get()), 0, sizeof(views::ViewTable));
  sprites::SpriteQueueConstruct(GuestPtrTo(sprites::gSpriteQueueState.get()));
  sprites::SpriteResetQueue();
  core::InitHeapSet();
  math::ConstructMatrixStack();
  LoadModelPackage();
}

void DrawFrame(const Scene& scene) {
  sprites::SpriteResetDrawParams();
  for (size_t n = 0; n < scene.instances.size(); ++n) {
    math::MatrixPushIdentity();
    math::MatrixTranslate(static_cast<float>(n % 20), static_cast<float>(n / 20), -30.0f);
    RenderModelInstanceByType(GuestPtr<ModelInstance>(scene.instances[n]), 0);
    math::MatrixPop();
  }
}

void RunModelFrames(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const sprites::BenchBlockScope blocks;
  Prepare();
  const Scene scene = BuildScene();
  DrawFrame(scene);
  if (sprites::gSpriteQueueState->records_used != kInstances * static_cast<int32_t>(kNodes)) Fail("sprites not queued");
  for (auto _ : bench) DrawFrame(scene);
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kInstances);
}

void BM_ModelInstances200(benchmark::State& bench) { RunModelFrames(bench); }
BENCHMARK(BM_ModelInstances200)->Unit(benchmark::kMicrosecond);

// Report only: the recorder is a test tool, never the measure.
void BM_ModelInstances200OnRecorder(benchmark::State& bench) {
  d3d::D3DRecorder recorder;
  d3d::SetD3DBackend(&recorder);
  RunModelFrames(bench);
  d3d::SetD3DBackend(nullptr);
}
BENCHMARK(BM_ModelInstances200OnRecorder)->Unit(benchmark::kMicrosecond);

// Report only: the node walk of 200 models with kind-0 requests switched off.
void BM_ModelPartListWalk200(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const sprites::BenchBlockScope blocks;
  Prepare();
  const Scene scene = BuildScene();
  sprites::SpriteResetDrawParams();
  sprites::gSpriteQueueState->enable[sprites::kSpriteKindEnableFirst + sprites::kSpriteKindDisplayLists] = 0;
  const uint32_t overrides = GuestPtrTo(&GuestRecord<ModelInstance>(scene.instances[0])->overrides[0]).address();
  for (auto _ : bench) {
    for (int32_t n = 0; n < kInstances; ++n) {
      DrawModelPartList(GuestPtr<SpriteModelNode>(scene.list), GuestPtr<NodeOverride>(overrides), 1.0f);
    }
  }
  if (sprites::gSpriteQueueState->records_used != 0) Fail("the walk queued sprites");
  sprites::gSpriteQueueState->enable[sprites::kSpriteKindEnableFirst + sprites::kSpriteKindDisplayLists] = 1;
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kInstances);
}
BENCHMARK(BM_ModelPartListWalk200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::scene
