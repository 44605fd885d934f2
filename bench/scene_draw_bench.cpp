// Drawing one scene object of a 100-node model through the draw path: 80
// framed meshes (20 of them blending three frames), 20 locators, half the
// nodes with 3D records. With submission every frame is queued on a draw
// layer; without it the descriptions trade the drawn-without-mask flag for
// the other flag that shows a node, so the same walk builds every item and
// queues none.

#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/installed_scene_banks.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace korvend::scene {
namespace {

constexpr int kNodes = 100;
constexpr int kLocators = 20;
constexpr int kBlended = 20;

tools::SceneModelSpec HundredNodeModel(bool submitted) {
  tools::SceneModelSpec model;
  model.end_time = 100.0f;
  tools::NodeListSpec root;
  for (int i = 0; i < kNodes; ++i) {
    const bool locator = i < kLocators;
    const std::string name = (locator ? "p_" : "n_") + std::to_string(i);
    tools::NodeSpec node = tools::MakePlacedMeshNode(name, locator ? 1 : 0, float(i), float(2 * i), 1.0f, 100.0f);
    node.value_16 = 0.1f;
    if (!locator && i < kLocators + kBlended) node.flags |= 0x0008;
    if (!submitted) node.flags = (node.flags & ~0x0001) | 0x0002;  // still shown
    if (i % 2 == 0) {
      node.channel->curves_3d.emplace();
      for (tools::CurveSpec& curve : *node.channel->curves_3d) curve = tools::MakeCurve(4, 0.0f);
    }
    node.channel->curves[0] = tools::MakeCurve(4, 1.0f);
    node.channel->curves[4] = tools::MakeCurve(4, 0.0f);
    root.nodes.push_back(node);
  }
  model.lists = {root};
  tools::MeshSpec framed;
  framed.rate = 2.0f;
  for (int f = 0; f < 8; ++f) framed.frames.push_back({"frame", f});
  model.meshes = {framed, tools::MeshSpec{}};
  return model;
}

void BM_DrawSceneObject(benchmark::State& bench) {
  const bool submitted = bench.range(0) != 0;
  LoadTitleImage();
  GuestThreadContext thread;
  core::InitHeapSet();
  math::ConstructMatrixStack();
  draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
  draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
  std::memset(static_cast<void*>(gSceneBankModule.get()), 0, sizeof(SceneBankModule));
  korvend::test::InstalledSceneBanks banks;
  const uint32_t model = banks.Install(2, {{HundredNodeModel(submitted)}});
  const SceneHandlePtr handle(core::OperatorNew(4));
  *handle = SceneObjectHandle();
  CreateSceneObjectFromData(handle, model, 3.0f);
  (*handle)->time = 1.5f;
  for (auto _ : bench) {
    DrawSceneObject(handle);
    draw::ResetDrawLayers();
  }
  bench.counters["ns_per_node"] =
      benchmark::Counter(double(bench.iterations()) * kNodes, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  DestroySceneObject(handle);
  core::OperatorDelete(handle.address());
}
BENCHMARK(BM_DrawSceneObject)->ArgName("submitted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::scene
