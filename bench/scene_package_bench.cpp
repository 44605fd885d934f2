// A generated scene package of about 4 MB (60 models, each a root list of
// three group nodes over three child lists, eight nodes a list, every node
// with labels and all three channel records of eight-key curves) checked and
// converted in place (BM_ScenePackageCheckAndConvert), side by side with the
// measure it is held to: one byte-swapping pass over as many bytes
// (BM_ScenePackageByteSwapPass).

#include "bench/byte_swap_pass.h"
#include "game/data/scene_package_relocation.h"
#include "game/scene/scene_package_check.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/guest_memory.h"
#include "tools/scene_package_writer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::scene {
namespace {

// A package built once in host memory is copied into a fixed guest range, checked and relocated
// there, and the time is set beside a plain byte swap of equal size. BenchModel makes each model,
// PackageFile caches the finished bytes, and Block commits the range and makes sure the file fits.
// Relocation changes the block in place, so every pass starts with a new copy, made while the
// timer is paused.
constexpr uint32_t kModels = 60;
constexpr uint32_t kChildLists = 3;
constexpr uint32_t kNodesPerList = 8;
constexpr uint32_t kKeys = 8;
constexpr uint32_t kBlock = 0x6D800000;
constexpr uint32_t kBlockRegion = 0x500000;

tools::NodeSpec AnimatedNode(const std::string& name) {
  tools::NodeSpec node = tools::MakeNode(name);
  node.labels = {{0.0f, name + "_in"}, {10.0f, name + "_out"}};
  tools::AddAllChannels(node, kKeys);
  return node;
}

// Each model has four lists of eight nodes, 32 in all, which makes 1,920 nodes in 60 models. The
// index goes into every name, so names differ between models.
tools::SceneModelSpec BenchModel(uint32_t index) {
  tools::SceneModelSpec model;
  std::string prefix = "model" + std::to_string(index);
  model.lists.resize(kChildLists + 1);
  for (uint32_t l = 0; l <= kChildLists; ++l) {
    for (uint32_t n = 0; n < kNodesPerList; ++n) {
      tools::NodeSpec node = AnimatedNode(prefix + "_" + std::to_string(l) + "_" + std::to_string(n));
      // The child lists take indexes 0 to 2 and the root list comes last, at 3. Only the root's
      // first three nodes become groups, and node n points to list n.
      if (l == kChildLists && n < kChildLists) {
        node.kind = 3;
        node.child = static_cast<int32_t>(n);
      }
      // Links count nodes across the whole model, not within a list, and lead to the node before
      // in the same list: node 5 of list 2 gets 2 * 8 + 5 - 1 = 20. The first node of each list
      // keeps its default link.
      if (n > 0) node.link = static_cast<int32_t>(l * kNodesPerList + n - 1);
      model.lists[l].nodes.push_back(node);
    }
  }
  model.curve_set.emplace();
  for (auto& curve : *model.curve_set) curve = tools::MakeCurve(kKeys, 4.0f);
  tools::MeshSpec mesh;
  for (uint32_t f = 0; f < 16; ++f) mesh.frames.push_back({prefix + "_image" + std::to_string(f), -1});
  model.meshes = {mesh};
  return model;
}

const std::vector<uint8_t>& PackageFile() {
  static const std::vector<uint8_t> bytes = [] {
    tools::ScenePackageSpec spec;
    for (uint32_t m = 0; m < kModels; ++m) spec.models.push_back(BenchModel(m));
    return tools::BuildScenePackage(spec).bytes;
  }();
  return bytes;
}

uint32_t Block() {
  static const bool committed = [] {
    vela::GuestMemory::Reserve();
    vela::GuestMemory::Commit(kBlock, kBlockRegion, "scene package bench block");
    return true;
  }();
  (void)committed;
  // This runs on every call, before the caller copies anything, and stops a package larger than
  // the 5 MiB region.
  if (PackageFile().size() > kBlockRegion) std::abort();
  return kBlock;
}

void BM_ScenePackageByteSwapPass(benchmark::State& bench) {
  RunByteSwapPass(bench, static_cast<uint32_t>(PackageFile().size()));
}
BENCHMARK(BM_ScenePackageByteSwapPass)->Unit(benchmark::kMillisecond);

void BM_ScenePackageCheckAndConvert(benchmark::State& bench) {
  const std::vector<uint8_t>& file = PackageFile();
  uint32_t block = Block();
  auto size = static_cast<uint32_t>(file.size());
  for (auto _ : bench) {
    bench.PauseTiming();
    std::memcpy(GuestRecord<uint8_t>(block), file.data(), size);
    bench.ResumeTiming();
    if (!CheckScenePackage(block, size).Passed()) std::abort();
    // Relocation returns the number of models it handled; anything but 60 means that the pass did
    // not do the full work, and its time would be misleading.
    if (data::RelocateScenePackage(block) != kModels) std::abort();
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * size);
  bench.counters["package_bytes"] = size;
}
BENCHMARK(BM_ScenePackageCheckAndConvert)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvend::scene
