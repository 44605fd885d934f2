// One pass of queued sprites: 2,000 records of one list drawn by
// DrawSpriteList, kind 0 through the elements' compiled display lists and
// kind 1 group by group (one group each), on the null backend (the
// program's) and, as a report only, on the recorder. The measures: kind 0 at
// most 1 us and kind 1 at most 5 us per record, the list path at least five
// times cheaper. Also reported: compiling the display lists of a package of
// 100 elements.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_sprite_data.h"
#include "bench/gl_bench_device.h"
#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_hooks.h"
#include "game/render/gl/gl_display_list_state.h"
#include "game/render/gl/gl_display_lists.h"
#include "game/sprites/sprite_element_registration.h"
#include "game/sprites/sprite_index_buffers.h"
#include "game/sprites/sprite_list_draw.h"
#include "game/sprites/sprite_lists.h"
#include "game/sprites/sprite_lookup.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_queue_reset.h"
#include "game/sprites/sprite_vertex_buffers.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"
#include "platform/xapi/physical_memory.h"
#include "tools/name_directory_writer.h"
#include "tools/sprite_package_writer.h"

namespace korvend::sprites {
namespace {

constexpr int32_t kSlot = 0;
constexpr uint32_t kElements = 100;
constexpr uint32_t kVertices = 24;
constexpr uint32_t kIndices = 36;
constexpr int32_t kRecords = 2000;
constexpr int32_t kList = 16;  // pass 0, the default bucket

constexpr const char* kBench = "sprite pass bench";

// Does not return, so a failed set-up step ends the run instead of leaving a pass that draws less
// than its item count claims.
[[noreturn]] void Fail(const char* what) { BenchFail(kBench, what); }

uint32_t GuestCopy(const std::vector<uint8_t>& bytes) { return BenchGuestCopy(kBench, bytes); }

std::string ElementName(uint32_t i) { return "e" + std::to_string(i); }

// The value stored with each name is the bare index. It equals the full id, `slot << 16 | index`,
// only because kSlot is 0; another slot would need the shift here as well.
void InstallDirectory() {
  std::vector<tools::DirectoryName> names;
  for (uint32_t i = 0; i < kElements; ++i) names.push_back({ElementName(i), static_cast<int32_t>(i)});
  InstallSpriteDirectory(kBench, names);
}

// Slot 0 as loaded: 100 elements of one part (positions, normals, texture
// coordinates, colours) and one group of 12 triangles, with their buffers.
void LoadPackage() {
  tools::SpriteModelSpec spec;
  std::vector<uint32_t> indices;
  // The index wraps at 24, so the 36 indices run 0 to 23 and then 0 to 11, and none points past
  // the part's vertices.
  for (uint32_t k = 0; k < kIndices; ++k) indices.push_back(k % kVertices);
  for (uint32_t i = 0; i < kElements; ++i) {
    tools::SpriteElementSpec element = tools::MakeSpriteElement(ElementName(i));
    tools::SpritePartSpec part = tools::MakeSpritePart(kVertices, {0, 1, 4, 8});
    part.groups.push_back(tools::MakeSpriteGroup(1, indices));
    element.parts.push_back(part);
    spec.elements.push_back(element);
  }
  tools::BuiltSpriteModel built = tools::BuildSpriteModel(spec);
  SpritePackageSlot& record = SpritePackageSlotAt(SpritePackageSlotAddress(kSlot));
  uint32_t model = GuestCopy(built.bytes);
  if (FixupSpriteLayout(model, static_cast<uint32_t>(built.bytes.size()), 0) != 1) Fail("model refused");
  // Clears what an earlier scene left in the slot, so that scene must have released its lists and
  // buffers by now. The fields have to be set after this line.
  std::memset(static_cast<void*>(&record), 0, sizeof(SpritePackageSlot));
  record.number = kSlot;
  record.model = model;
  // This call and the next get only the slot's address and find the model through the record, so
  // `model` must be stored first.
  if (BuildSpriteRecordTable(SpritePackageSlotAddress(kSlot)) != 1) Fail("no vertex buffers");
  if (BuildSpriteMeshTable(SpritePackageSlotAddress(kSlot)) != 1) Fail("no index buffers");
  // No texture pack is loaded here; both flags are set by hand so that the slot reads as finished.
  record.model_done = 1;
  record.pack_done = 1;
  // The directory goes in before the element table, which is built against its names.
  InstallDirectory();
  BuildSpriteElementTable(kSlot, model);
}

// Undoes RegisterAllSpriteElements for the slot. `first_list` and `list_count` keep their old
// values, so each call needs a registration before it; a second call in a row would delete the
// same range of list numbers again.
void FreeDisplayLists() {
  SpritePackageSlot& record = SpritePackageSlotAt(SpritePackageSlotAddress(kSlot));
  render::glDeleteLists(record.first_list, static_cast<int32_t>(uint32_t{record.list_count}));
  core::FreeGameMemory(record.element_records);
  record.element_records = 0;
}

// The members are built in the order they are declared, and the destructor's body runs before they
// are destroyed, so the package is released while the guest thread and the blocks still exist.
struct PassScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  BenchBlockScope blocks;

  PassScene() {
    render::EnsureGlBenchDevice();
    // Lists never called read as called in frames 0 and 1.
    render::DisplayListState().frame_counter = 100;
    core::InitHeapSet();
    SpriteQueueConstruct(GuestPtrTo(gSpriteQueueState.get()));
    SpriteResetQueue();
    LoadPackage();
    // Comes last because it gets only the slot number and works from the model, buffers and
    // element table that LoadPackage left there.
    RegisterAllSpriteElements(kSlot);
  }
  // Goes backwards through the set-up: the display lists were made last and go first, while the
  // buffers they were compiled from still exist.
  ~PassScene() {
    FreeDisplayLists();
    render::GiveBackDeletedDisplayLists();
    ReleaseElementIndexBuffers(SpritePackageSlotAddress(kSlot));
    ReleaseElementVertexBuffers(SpritePackageSlotAddress(kSlot));
  }
};

// 2,000 records of `kind` over the 100 elements in one list, opaque only.
GuestPtr<SpriteList> QueueRecords(int32_t kind) {
  SpriteResetDrawParams();
  GuestPtr<SpriteList> list(GuestPtrTo(&gSpriteQueueState->primary_lists[kList]).address());
  for (int32_t i = 0; i < kRecords; ++i) {
    // The slot sits in the high half and the element index in the low half: record 250 gives 250 %
    // 100 = 50, so id 0x00000032. Each element is used 20 times, and neighbouring records never
    // show the same one.
    uint32_t id = static_cast<uint32_t>(kSlot) << 16 | static_cast<uint32_t>(i) % kElements;
    uint32_t address = SpriteAllocRecord();
    if (address == 0) Fail("no record");
    SpriteRecord& record = *GuestRecord<SpriteRecord>(address);
    record.kind = kind;
    // The same bit that DrawPass and OnRecorder hand to DrawSpriteList; keep them in step.
    record.draw_bits = 0x1;
    record.instance_count = 1;
    record.instance_word = 1;
    // Entries 0, 5, 10 and 15 are the diagonal of a 4x4 matrix. The result is the identity only if
    // SpriteAllocRecord hands out the other twelve entries as zero.
    for (int32_t k = 0; k < 4; ++k) record.matrices[0][5 * k] = 1.0f;
    // The instance lies in a different payload member for each kind; the reference lets the lines
    // below fill either one.
    SpriteElementInstance& instance =
        kind == kSpriteKindDisplayLists ? record.payload.display_list.instance : record.payload.instance;
    if (kind == kSpriteKindDisplayLists) record.payload.display_list.display_lists = GetSpriteElementRecord(id, 0);
    instance.element = FindSpriteElement(id);
    instance.texture_names = SpriteSlotTextureNames(kSlot);
    instance.index_buffers = SpriteElementMeshWord(id);
    instance.vertex_buffers = SpriteElementRecordWord(id);
    instance.param = -1;
    if (instance.element == 0u) Fail("element not found");
    if (!SpriteListPushBack(list, address)) Fail("no node");
  }
  return list;
}

void DrawPass(benchmark::State& bench, int32_t kind) {
  PassScene scene;
  // Needs the scene first, since the element, buffer and texture lookups read the loaded package.
  GuestPtr<SpriteList> list = QueueRecords(kind);
  // `kSlot << 16` is the id of element 0, whose first opaque list stands for the whole package.
  // Without this check, lists that failed to compile could pass for a fast draw.
  if (kind == kSpriteKindDisplayLists &&
      render::glIsList(GuestRecord<SpriteElementRecord>(GetSpriteElementRecord(kSlot << 16, 0))->opaque_lists[0]) ==
          0) {
    Fail("element lists not compiled");
  }
  // The list is filled once and nothing in the loop refills it, so the item count relies on
  // DrawSpriteList leaving the records queued.
  for (auto _ : bench) DrawSpriteList(list, 0, 0x1);
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kRecords);
}

void OnRecorder(benchmark::State& bench, int32_t kind) {
  d3d::D3DRecorder recorder;
  // Set before the scene is built, so the recorder also takes the set-up's calls; the first Clear
  // drops them along with the first pass.
  d3d::SetD3DBackend(&recorder);
  PassScene scene;
  GuestPtr<SpriteList> list = QueueRecords(kind);
  for (auto _ : bench) {
    DrawSpriteList(list, 0, 0x1);
    bench.PauseTiming();
    // The recorder keeps a text of every call, so it is emptied untimed after each pass to stop it
    // growing with the iterations.
    recorder.Clear();
    bench.ResumeTiming();
  }
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kRecords);
  d3d::SetD3DBackend(nullptr);
}

void BM_SpritePassCompiledLists2000(benchmark::State& bench) { DrawPass(bench, kSpriteKindDisplayLists); }
BENCHMARK(BM_SpritePassCompiledLists2000)->Unit(benchmark::kMicrosecond);

void BM_SpritePassElementGroups2000(benchmark::State& bench) { DrawPass(bench, kSpriteKindElement); }
BENCHMARK(BM_SpritePassElementGroups2000)->Unit(benchmark::kMicrosecond);

// Report only: the recorder is a test tool, never the measure.
void BM_SpritePassCompiledLists2000OnRecorder(benchmark::State& bench) { OnRecorder(bench, kSpriteKindDisplayLists); }
BENCHMARK(BM_SpritePassCompiledLists2000OnRecorder)->Unit(benchmark::kMicrosecond);

void BM_SpritePassElementGroups2000OnRecorder(benchmark::State& bench) { OnRecorder(bench, kSpriteKindElement); }
BENCHMARK(BM_SpritePassElementGroups2000OnRecorder)->Unit(benchmark::kMicrosecond);

// Report only: the display lists of the 100 elements compiled anew.
void BM_SpritePackageListCompile100(benchmark::State& bench) {
  PassScene scene;
  for (auto _ : bench) {
    bench.PauseTiming();
    // The first iteration frees the lists PassScene compiled, later ones those of the iteration
    // before. One set is left registered at the end, which is what the scene's destructor expects
    // to free.
    FreeDisplayLists();
    bench.ResumeTiming();
    RegisterAllSpriteElements(kSlot);
  }
  // Items are elements, not display lists, so the reported rate is elements registered per second.
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kElements);
}
BENCHMARK(BM_SpritePackageListCompile100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::sprites
