// The sound definition tree built from a bank's rows and disposed of: a
// container of three containers over sixteen leaves (20 nodes, 3 levels),
// every node with its link object and every leaf with its wave's stream.

#include "bench/engine_heap_blocks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/xapi/physical_memory.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/sounds/template_rows.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tree/sound_nodes.h"
#include "tools/sound_bank_writer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::soundengine {
namespace {

// Builds a small bank in memory, loads it, and times the creation and the disposal of the node
// tree under its top row. A TreeBench carries the loaded set and the descriptor that creation
// starts from, and a zero descriptor tells the benchmarks that loading failed. Both benchmarks run
// the same create and dispose pair and differ only in which half the manual clock covers.
constexpr uint32_t kHeapBytes = 1u << 20;
constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kLeafCount = 16;
// The sum must equal kLeafCount, here 6 + 5 + 5 = 16, or the containers would name leaves that
// have no row or leave some out.
constexpr uint32_t kLeavesPerMiddle[] = {6, 5, 5};

// An object and not a plain call, so that it can be declared ahead of the guest thread context.
struct TitleLoaded {
  TitleLoaded() { InstallGuestFunctionTable(LoadTitleImage().functions); }
};

// A container's body lists its children by name, one to a line, and a leaf's body names its wave.
// With the top row this gives 1 + 3 + 16 = 20 templates.
tools::SoundBankSpec TreeBank() {
  tools::SoundBankSpec bank;
  bank.waves = {tools::SoundWaveSpec{"w", {1, 2, 3, 4}, 5, 1, 0, 22050, 1000}};
  uint32_t leaf = 0;
  std::string middles;
  for (uint32_t m = 0; m < std::size(kLeavesPerMiddle); ++m) {
    tools::SoundTemplateSpec middle;
    middle.name = "middle" + std::to_string(m);
    middle.kind = 1;
    // The leaf counter runs on across the containers: middle0 names leaf0 to leaf5, middle1 leaf6
    // to leaf10, and middle2 leaf11 to leaf15.
    for (uint32_t i = 0; i < kLeavesPerMiddle[m]; ++i) middle.body += "leaf" + std::to_string(leaf++) + "\n";
    bank.templates.push_back(middle);
    middles += middle.name + "\n";
  }
  for (uint32_t i = 0; i < kLeafCount; ++i) {
    tools::SoundTemplateSpec t;
    t.name = "leaf" + std::to_string(i);
    t.body = "w";
    bank.templates.push_back(t);
  }
  tools::SoundTemplateSpec top;
  top.name = "top";
  top.kind = 1;
  top.body = middles;
  bank.templates.push_back(top);
  return bank;
}

// The loaded bank and the creation record of its top row.
struct TreeBench {
  // The image, the set, the row and the descriptor all come from one engine heap inside one
  // physical block, so none of them is freed singly.
  explicit TreeBench(benchmark::State& bench) {
    memory = xapi::XPhysicalAlloc(kHeapBytes, 0, 0, kPhysicalFlags);
    heap = CreateEngineHeapInBuffer(memory, kHeapBytes);
    const std::vector<uint8_t> image = tools::WriteSoundBank(TreeBank());
    const uint32_t bytes = GuestZeroed(heap, static_cast<uint32_t>(image.size()));
    std::memcpy(GuestRecord<uint8_t>(bytes), image.data(), image.size());
    // The set is put together by hand in zeroed memory: the class table and the allocator are
    // filled in before the load uses it.
    set = GuestZeroed(heap, sizeof(SoundTableSet));
    GuestRecord<SoundTableSet>(set)->table_class = kSoundTableSetInterface.address();
    GuestRecord<SoundTableSet>(set)->allocator = heap;
    result = GuestZeroed(heap, 4);
    LoadInPlace(set, bytes, static_cast<uint32_t>(image.size()), result);
    const uint32_t name = GuestZeroed(heap, 4);
    // Four bytes take in the terminating zero of the name.
    std::memcpy(GuestRecord<char>(name), "top", 4);
    const uint32_t row = GuestZeroed(heap, sizeof(TemplateRecord));
    descriptor = GuestZeroed(heap, sizeof(NodeDescriptor));
    NodeDescriptor& d = *GuestRecord<NodeDescriptor>(descriptor);
    d.allocator = heap;
    d.tableHolder = set;
    d.row = row;
    // The row is looked up only if the load reported zero, since the test stops at the first
    // failure.
    if (*GuestRecord<be_i32>(result) != 0 || LoadTableRowByKey(set, name, row) != 1u) {
      bench.SkipWithError("the tree bank did not load");
      descriptor = 0u;
    }
  }
  ~TreeBench() {
    // The set and the result cell lie inside the block, so the unload has to come before the free.
    UnloadInPlace(set, result);
    xapi::XPhysicalFree(memory);
  }
  uint32_t Create() const { return CreateSoundNode(descriptor); }

  uint32_t memory = 0;
  uint32_t heap = 0;
  uint32_t set = 0;
  uint32_t result = 0;
  uint32_t descriptor = 0;
};

// Gives seconds because SetIterationTime expects them.
double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CreateSoundTree(benchmark::State& bench) {
  TitleLoaded title;
  GuestThreadContext thread;
  // Locals are destroyed in reverse order, so the bank is unloaded while the guest thread context
  // still exists.
  TreeBench tree(bench);
  if (tree.descriptor == 0u) return;
  for (auto _ : bench) {
    const auto start = std::chrono::steady_clock::now();
    const uint32_t node = tree.Create();
    bench.SetIterationTime(Seconds(start));
    if (node == 0u) {
      bench.SkipWithError("the tree was not built");
      return;
    }
    // Runs after the time has been recorded. Disposing of the tree in each round keeps the trees
    // from piling up in the 1 MiB heap.
    CallVirtual<void>(node, kNodeSlotDispose);
  }
}
BENCHMARK(BM_CreateSoundTree)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DisposeSoundTree(benchmark::State& bench) {
  TitleLoaded title;
  GuestThreadContext thread;
  TreeBench tree(bench);
  if (tree.descriptor == 0u) return;
  for (auto _ : bench) {
    const uint32_t node = tree.Create();
    if (node == 0u) {
      bench.SkipWithError("the tree was not built");
      return;
    }
    // The clock starts only once the tree exists, so creation stays out of the figure.
    const auto start = std::chrono::steady_clock::now();
    CallVirtual<void>(node, kNodeSlotDispose);
    bench.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_DisposeSoundTree)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::soundengine
