// A frame's worth of sprite draw requests on the null backend (the
// program's): 2,000 DrawSpriteById over four loaded packages, the second
// half into the alternate lists, each frame starting with the queue's reset.
// The measure: 0.3 us per sprite. The same frame on the recorder is a report
// only.

#include "bench/bench_sprite_data.h"
#include "bench/gl_bench_device.h"
#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/memory/heap_set.h"
#include "game/sprites/sprite_alt_lists.h"
#include "game/sprites/sprite_draw_entries.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"
#include "platform/xapi/physical_memory.h"
#include "tools/name_directory_writer.h"
#include "tools/sprite_package_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::sprites {
namespace {

constexpr int32_t kPackages = 4;
constexpr uint32_t kElementsPerPackage = 16;
constexpr int kSpritesPerFrame = 2000;

constexpr const char* kBench = "sprite request bench";

[[noreturn]] void Fail(const char* what) { BenchFail(kBench, what); }

uint32_t GuestCopy(const std::vector<uint8_t>& bytes) { return BenchGuestCopy(kBench, bytes); }

std::string ElementName(int32_t slot, uint32_t i) { return "p" + std::to_string(slot) + "_" + std::to_string(i); }

// The name directory as the loaded data of a finished request.
void InstallDirectory(const std::vector<tools::DirectoryName>& names) { InstallSpriteDirectory(kBench, names); }

// Packages 0..3 as loaded: converted models of elements spread in front of
// the view, display-list records with opaque statistics, the name directory
// of every element and the element tables built against it.
std::vector<uint32_t> LoadPackages() {
  std::vector<uint32_t> ids;
  std::vector<tools::DirectoryName> names;
  for (int32_t slot = 0; slot < kPackages; ++slot) {
    tools::SpriteModelSpec spec;
    for (uint32_t i = 0; i < kElementsPerPackage; ++i) {
      spec.elements.push_back(
          tools::SpriteElementSpec{ElementName(slot, i), {static_cast<float>(i), 0.0f, -10.0f, 1.0f}, {}, 1});
      uint32_t id = static_cast<uint32_t>(slot) << 16 | i;
      names.push_back({ElementName(slot, i), static_cast<int32_t>(id)});
      ids.push_back(id);
    }
    tools::BuiltSpriteModel built = tools::BuildSpriteModel(spec);
    SpritePackageSlot& record = SpritePackageSlotAt(SpritePackageSlotAddress(slot));
    uint32_t model = GuestCopy(built.bytes);
    if (FixupSpriteLayout(model, static_cast<uint32_t>(built.bytes.size()), 0) != 1) Fail("model refused");
    std::memset(static_cast<void*>(&record), 0, sizeof(SpritePackageSlot));
    record.number = slot;
    record.model = model;
    record.model_done = 1;
    record.pack_done = 1;
    std::vector<uint8_t> lists(kElementsPerPackage * sizeof(SpriteElementRecord));
    record.element_records = GuestCopy(lists);
    record.list_count = 2 * kElementsPerPackage;
    for (uint32_t i = 0; i < kElementsPerPackage; ++i) {
      GuestRecord<SpriteElementRecord>(record.element_records)[i].opaque_counters[6] = 1u;
    }
  }
  InstallDirectory(names);
  for (int32_t slot = 0; slot < kPackages; ++slot) {
    BuildSpriteElementTable(slot, SpritePackageSlotAt(SpritePackageSlotAddress(slot)).model);
  }
  return ids;
}

void QueueFrame(const std::vector<uint32_t>& ids) {
  SpriteResetDrawParams();
  for (int i = 0; i < kSpritesPerFrame; ++i) {
    if (i == kSpritesPerFrame / 2) SpriteSelectListArrayA();
    DrawSpriteById(ids[static_cast<size_t>(i) % ids.size()]);
  }
  if (gSpriteQueueState->records_used != kSpritesPerFrame) Fail("sprites not queued");
}

void RunRequestFrames(benchmark::State& bench) {
  LoadTitleImage();
  GuestThreadContext thread;
  const BenchBlockScope blocks;
  render::EnsureGlBenchDevice();
  SpriteQueueConstruct(GuestPtrTo(gSpriteQueueState.get()));
  SpriteResetQueue();
  core::InitHeapSet();
  std::vector<uint32_t> ids = LoadPackages();
  for (auto _ : bench) QueueFrame(ids);
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kSpritesPerFrame);
}

void BM_SpriteRequests2000(benchmark::State& bench) { RunRequestFrames(bench); }
BENCHMARK(BM_SpriteRequests2000)->Unit(benchmark::kMicrosecond);

// Report only: the recorder is a test tool, never the measure.
void BM_SpriteRequests2000OnRecorder(benchmark::State& bench) {
  d3d::D3DRecorder recorder;
  d3d::SetD3DBackend(&recorder);
  RunRequestFrames(bench);
  d3d::SetD3DBackend(nullptr);
}
BENCHMARK(BM_SpriteRequests2000OnRecorder)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::sprites
