// The node manager's data paths: the check and conversion of a 38-stage node
// data file with 2,000 descriptors and 6,000 events (goal: at most 1 ms),
// one AddTask7Node with its RemoveNodeElement (goal: at most 0.5 us), and
// GetOrAddNodeState over a registry of 2,000 entries (goal: at most 0.2 us).

#include "bench/bench_title_heaps.h"
#include "game/memory/memory_api.h"
#include "game/nodes/node_container.h"
#include "game/nodes/node_data.h"
#include "game/nodes/node_data_check.h"
#include "game/nodes/node_states.h"
#include "tools/node_data_writer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace korvend::nodes {
namespace {

constexpr int32_t kStages = 38;
constexpr int32_t kRecordsPerStage = 4;
constexpr int32_t kDescriptors = 2000;
constexpr int32_t kEventsPerDescriptor = 3;

// Deals the descriptors round-robin over the 152 records (38 scripts of 4), so each record ends
// with 13 or 14 of them. Descriptor 157 gives record 5, which is record 1 of script 1. Each stage
// then names the script of its own number.
std::vector<uint8_t> LargeFile() {
  tools::NodeDataSpec spec;
  spec.scripts.resize(kStages);
  for (tools::NodeScriptSpec& script : spec.scripts) script.records.resize(kRecordsPerStage);
  for (int32_t d = 0; d < kDescriptors; ++d) {
    tools::NodeDescriptorSpec descriptor;
    // Kinds run 0 to 35 and start over, so the file mixes them evenly.
    descriptor.kind = static_cast<uint8_t>(d % 36);
    descriptor.position = {static_cast<float>(d), 0.0f, 100.0f};
    descriptor.events.assign(kEventsPerDescriptor, {5, 30.0f, 0});
    const int32_t record = d % (kStages * kRecordsPerStage);
    spec.scripts[static_cast<size_t>(record / kRecordsPerStage)].records[static_cast<size_t>(record % kRecordsPerStage)]
        .descriptors.push_back(descriptor);
  }
  for (int32_t s = 0; s < kStages; ++s) spec.stage_scripts.push_back(s);
  return tools::BuildNodeData(spec).bytes;
}

void BM_NodeDataCheckAndConvert(benchmark::State& bench) {
  bench::ReadyTitleAndHeaps();
  const std::vector<uint8_t> file = LargeFile();
  const auto size = static_cast<uint32_t>(file.size());
  const uint32_t block = core::OperatorNew(size);
  for (auto _ : bench) {
    bench.PauseTiming();
    // The block is refilled outside the timing, so each pass checks and converts the same bytes
    // whatever the parse before it wrote there.
    std::memcpy(GuestRecord<uint8_t>(block), file.data(), size);
    bench.ResumeTiming();
    // The check is part of the timed work, and the block becomes the current node data only once
    // it has passed.
    if (!CheckNodeDataFile(block, size).Passed()) std::abort();
    *gNodeData = block;
    ParseNodeDataFile();
  }
  *gNodeData = 0u;
  // Freed only after the global has let go of the block.
  core::OperatorDelete(block);
  bench.counters["bytes"] = size;
}
BENCHMARK(BM_NodeDataCheckAndConvert)->Unit(benchmark::kMicrosecond);

void BM_AddAndRemoveNode(benchmark::State& bench) {
  bench::ReadyTitleAndHeaps();
  NodeManagerWork work{};
  work.container = CreateNodeContainer();
  // These nodes stay linked throughout; each timed pair adds one and takes it out again, so the
  // list does not grow with the iterations.
  for (int i = 0; i < 40; ++i) AddTask7Node(work);  // a stage's worth already linked
  for (auto _ : bench) {
    Task7Node* node = AddTask7Node(work);
    benchmark::DoNotOptimize(node);
    RemoveNodeElement(work.container, ElementOf(*node));
  }
  DeleteNodeContainer(work.container, 1);
}
BENCHMARK(BM_AddAndRemoveNode);

void BM_GetOrAddNodeState(benchmark::State& bench) {
  bench::ReadyTitleAndHeaps();
  NodeManagerWork work{};
  work.node_states = CreateNodeStateMap();
  std::vector<int32_t> ids;
  // The second and third arguments together fix i, so no two of the 2000 argument sets are alike.
  // For i = 100 they are 1, 24, 3 and 15.
  for (int32_t i = 0; i < 2000; ++i) ids.push_back(MakeNodeId(i % 3, i % 38, 1 + i / 38 % 200, i % 17));
  // Every id is entered before timing, so the timed calls find existing entries and add none.
  for (int32_t id : ids) GetOrAddNodeState(work, id);
  size_t i = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(GetOrAddNodeState(work, ids[i]));
    // 7 shares no factor with 2000, so the walk visits every id before it repeats: 0, 7, up to
    // 1995, then 2.
    i = (i + 7) % ids.size();
  }
  DestroyNodeStateMap(work.node_states);
}
BENCHMARK(BM_GetOrAddNodeState);

}  // namespace
}  // namespace korvend::nodes
