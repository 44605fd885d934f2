// The model registry's costs at a stage start and per frame: the check and
// relocation of a 64-model file, CreateModel of a 20-node model (with the
// DestroyModel that frees its parts again), and the update of 64 playing
// entries of 16 parts with 6 tracks each.

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/models/model_entries.h"
#include "game/models/model_package_check.h"
#include "game/models/model_package_relocation.h"
#include "game/models/model_registry.h"
#include "tests/support/collision_groups.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "tests/support/model_registry_stage.h"
#include "tools/model_package_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::models {
namespace {

using tools::StageModelSpec;
using tools::StageNodeSpec;

tools::StageTrackSpec Ramp(uint32_t kind) { return {kind, {{0.0f, 0.0f}, {30.0f, 1.0f}, {60.0f, 0.5f}}}; }

// A root with `parts - 1` children, each node with the six motion tracks.
StageModelSpec Model(int parts) {
  StageNodeSpec node;
  node.tracks = {Ramp(0), Ramp(1), Ramp(2), Ramp(3), Ramp(4), Ramp(5)};
  StageNodeSpec root = node;
  root.flags = kNodeLoop;
  root.children.assign(parts - 1, node);
  StageModelSpec model;
  model.groups[0] = {0.0f, 60.0f, {root}};
  return model;
}

// Fresh heaps and transform slots, on a thread that runs guest code.
void Prepare() {
  core::InitHeapSet();
  korvend::test::ClearCollisionBlock();
}

void BM_CheckAndRelocateModelPackage(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  Prepare();
  test::ModelRegistryStage stage;
  const std::vector<uint8_t> bytes = tools::BuildModelPackage(std::vector<StageModelSpec>(64, Model(8))).bytes;
  const auto size = static_cast<uint32_t>(bytes.size());
  const uint32_t copy = core::AllocFromHeap(4, size, 0, 0);
  const uint32_t slot = GuestPtrTo(&stage.Registry().banks[1]).address();
  for (auto _ : bench) {
    std::memcpy(GuestRecord<uint8_t>(copy), bytes.data(), size);
    if (!CheckModelPackage(copy, size).Passed()) bench.SkipWithError("refused");
    benchmark::DoNotOptimize(RelocateModelBank(slot, copy));
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * size);
}
BENCHMARK(BM_CheckAndRelocateModelPackage)->Unit(benchmark::kMicrosecond);

void BM_CreateModel(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  Prepare();
  test::ModelRegistryStage stage;
  stage.LoadBank(1, {Model(20)});
  const GuestPtr<be_f32> none;
  for (auto _ : bench) {
    const uint32_t key = CreateModel(0x01000000, none, none);
    DestroyModel(key);
  }
}
BENCHMARK(BM_CreateModel);

void BM_ModelRegistryUpdate(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  Prepare();
  test::ModelRegistryStage stage;
  stage.LoadBank(1, {Model(15)});  // 15 nodes and the root part: 16 parts
  const GuestPtr<be_f32> none;
  for (int i = 0; i < 64; ++i) CreateModel(0x01000000, none, none);
  for (auto _ : bench) ModelRegistryUpdate(stage.work());
}
BENCHMARK(BM_ModelRegistryUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::models
