// A scene bank file as its load request delivers it: whatever its bytes, the
// check either refuses the block and leaves it as it was, or the conversion
// that follows stays inside it and touches nothing around it, and what it
// leaves can be walked as the scene code walks it: models, node lists from
// the root down, nodes, links and names all inside the block. An accepted
// bank then serves scene objects: every model set up, every node selected by
// name, every label pair set and played for 100 steps, and each model drawn
// at five times across its range through the draw path, the matrix stack
// as deep after every draw as before it.

#include "fuzz_guest_memory.h"
#include "game/data/scene_package_records.h"
#include "game/data/scene_package_relocation.h"
#include "game/draw/draw_layer_pool.h"
#include "game/draw/draw_layers.h"
#include "game/draw/draw_module.h"
#include "game/math/matrix_stack.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/scene/scene_bank.h"
#include "game/scene/scene_object.h"
#include "game/scene/scene_package_check.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/guarded_block.h"

#include <vector>

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace korvend;

namespace {


// Inside the block, with its terminator there too (0 is no name).
void CheckName(uint32_t name, uint32_t block, uint32_t size) {
  if (name == 0) return;
  if (name < block || name - block >= size) std::abort();
  if (std::memchr(GuestRecord<char>(name), 0, block + size - name) == nullptr) std::abort();
}

// The walk the scene code makes: from the root list down the group nodes,
// no deeper than the check allows.
void CheckList(uint32_t list, uint32_t depth, uint32_t block, uint32_t size) {
  if (depth > scene::kMaxPackageDepth) std::abort();
  fuzz::CheckInside(list, sizeof(data::ModelGroup), block, size);
  const data::ModelGroup& group = *GuestRecord<data::ModelGroup>(list);
  for (int32_t n = 0; n < group.node_count; ++n) {
    uint32_t node = group.nodes + static_cast<uint32_t>(n) * sizeof(data::ModelNodeDesc);
    fuzz::CheckInside(node, sizeof(data::ModelNodeDesc), block, size);
    const data::ModelNodeDesc& desc = *GuestRecord<data::ModelNodeDesc>(node);
    CheckName(desc.name, block, size);
    if (desc.link != 0) fuzz::CheckInside(desc.link, sizeof(data::ModelNodeDesc), block, size);
    if (desc.kind == data::kModelNodeGroup) CheckList(desc.child, depth + 1, block, size);
  }
}

void CheckConverted(uint32_t block, uint32_t size, uint32_t count) {
  const be_u32* list = GuestRecord<be_u32>(block);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t model = list[i];
    fuzz::CheckInside(model, sizeof(data::SceneModel), block, size);
    const data::SceneModel& header = *GuestRecord<data::SceneModel>(model);
    if (header.group_count > 0) {
      CheckList(header.groups + static_cast<uint32_t>(header.group_count - 1) * sizeof(data::ModelGroup), 1, block,
                size);
    }
    for (int32_t m = 0; m < header.mesh_count; ++m) {
      const data::ModelMesh& mesh = GuestRecord<data::ModelMesh>(header.meshes)[m];
      for (int32_t f = 0; f < mesh.frame_count; ++f) {
        CheckName(GuestRecord<data::ModelFrame>(mesh.frames)[f].name, block, size);
      }
    }
  }
  if (list[count] != 0) std::abort();
}

// The names a model's tree holds: its nodes' and its labels'.
void CollectNames(uint32_t list, std::vector<uint32_t>& nodes, std::vector<uint32_t>& labels) {
  const data::ModelGroup& group = *GuestRecord<data::ModelGroup>(list);
  for (int32_t n = 0; n < group.node_count; ++n) {
    const data::ModelNodeDesc& desc = GuestRecord<data::ModelNodeDesc>(group.nodes)[n];
    nodes.push_back(desc.name);
    for (int32_t l = 0; l < desc.label_count; ++l) {
      const uint32_t name = GuestRecord<data::AnimationLabel>(desc.labels)[l].name;
      if (name != 0) labels.push_back(name);
    }
    if (desc.kind == data::kModelNodeGroup) CollectNames(desc.child, nodes, labels);
  }
}

// Pairs among this many labels; the rest each pair with itself.
constexpr size_t kPairedLabels = 16;
constexpr int kSteps = 100;

void PlayLabels(scene::SceneHandlePtr handle, const std::vector<uint32_t>& labels) {
  for (size_t a = 0; a < labels.size(); ++a) {
    const size_t last = a < kPairedLabels ? std::min(labels.size(), kPairedLabels) : a + 1;
    for (size_t b = a < kPairedLabels ? 0 : a; b < last; ++b) {
      scene::SetSceneObjectAnimations(handle, labels[a], labels[b], labels[b], labels[a]);
      for (int step = 0; step < kSteps; ++step) scene::AdvanceSceneObjectAnimation(handle);
    }
  }
}

constexpr int kDrawTimes = 5;

// The whole model, then from every node, at five times from its start to
// its end (both included); the queued items are dropped after each draw.
void DrawAtFiveTimes(scene::SceneHandlePtr handle, const std::vector<uint32_t>& nodes) {
  const scene::SceneObject& object = **handle;
  const float start = object.start;
  const float end = object.end;
  std::vector<uint32_t> selections = {0};
  selections.insert(selections.end(), nodes.begin(), nodes.end());
  for (const uint32_t name : selections) {
    scene::SelectSceneObjectNode(handle, name);
    for (int k = 0; k < kDrawTimes; ++k) {
      scene::SetSceneObjectTime(handle, start + (end - start) * static_cast<float>(k) / (kDrawTimes - 1));
      const int32_t depth = math::gMatrixStack->depth;
      scene::DrawSceneObject(handle);
      if (math::gMatrixStack->depth != depth) std::abort();
      draw::ResetDrawLayers();
    }
  }
}

// The accepted bank in slot 0, as a completed load leaves it.
void ExerciseSceneObjects(uint32_t block, uint32_t count) {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    core::InitHeapSet();
    math::ConstructMatrixStack();
    draw::ConstructDrawLayerEntryPool(GuestPtrTo(draw::gDrawLayerEntryPool.get()));
    draw::ConstructDrawAssetModule(GuestPtrTo(draw::gDrawAssetModule.get()));
    return true;
  }();
  (void)ready;
  scene::SceneDataBank& bank = scene::gSceneBankModule->slots[0];
  bank.models = block;
  bank.count = static_cast<int32_t>(count);
  const uint32_t handle_word = core::OperatorNew(4);
  *GuestRecord<be_u32>(handle_word) = 0;
  const scene::SceneHandlePtr handle(handle_word);
  for (uint32_t m = 0; m < count; ++m) {
    scene::CreateSceneObjectFromData(handle, m, 3.0f);
    scene::SetSceneObjectLoop(handle, 1);
    std::vector<uint32_t> nodes;
    std::vector<uint32_t> labels;
    const uint32_t root = scene::GetModelRootGroup(scene::ResolveModelId(m));
    if (root != 0) CollectNames(root, nodes, labels);
    for (const uint32_t name : nodes) scene::SelectSceneObjectNode(handle, name);
    scene::SelectSceneObjectNode(handle, 0);
    PlayLabels(handle, labels);
    if (*handle) DrawAtFiveTimes(handle, nodes);
  }
  scene::DestroySceneObject(handle);
  core::OperatorDelete(handle_word);
  bank.models = 0;
  bank.count = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize - test::kGuardSize) return 0;
  uint32_t block = fuzz::PlaceInput(data, size);
  test::FillGuard(block);
  auto bytes = static_cast<uint32_t>(size);

  scene::PackageCheckResult result = scene::CheckScenePackage(block, bytes);
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(block), data, size) != 0) std::abort();
  if (result.Passed()) {
    const uint32_t count = data::RelocateScenePackage(block);
    CheckConverted(block, bytes, count);
    ExerciseSceneObjects(block, count);
  } else if (result.detail.empty()) {
    std::abort();
  }
  if (!test::GuardIntact(block)) std::abort();
  return 0;
}
