// The synchronous load of a sprite package on the recorder: a generated model
// of about 4 MB and a 1 MB texture pack with its id table, read by the loader
// and prepared (BM_SpritePackageSynchronousLoad), and the preparation step by
// step: the model checked and converted, its vertex and index buffers built,
// compacted and relocated; the pack checked, converted and turned into
// textures. The measure they are held to: one byte-swapping copy of the same
// bytes (BM_ByteSwapPass).

#include "bench/byte_swap_pass.h"
#include "bench/gl_bench_device.h"
#include "game/data/file_layer.h"
#include "game/data/load_request.h"
#include "game/data/resource_loader.h"
#include "game/memory/heap_set.h"
#include "game/draw/file_words.h"
#include "game/draw/texture_pack.h"
#include "game/draw/texture_table.h"
#include "game/sprites/sprite_index_buffers.h"
#include "game/sprites/sprite_model_compact.h"
#include "game/sprites/sprite_model_access.h"
#include "game/sprites/sprite_model_convert.h"
#include "game/sprites/sprite_package_load.h"
#include "game/sprites/sprite_package_records.h"
#include "game/sprites/sprite_package_table.h"
#include "game/sprites/sprite_queue.h"
#include "game/sprites/sprite_vertex_buffers.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/recorder.h"
#include "platform/kernel/game_files.h"
#include "platform/kernel/game_path.h"
#include "platform/xapi/physical_memory.h"
#include "tests/support/new_loader.h"
#include "tools/archive_writer.h"
#include "tools/name_directory_writer.h"
#include "tools/sprite_package_writer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace korvend::sprites {
namespace {

constexpr uint32_t kElements = 80;
constexpr uint32_t kVertices = 1024;
constexpr uint32_t kIndices = 1536;
constexpr uint32_t kPackTextures = 4;
constexpr uint32_t kPackSide = 256;  // 256 KiB of RGBA texels each
constexpr int32_t kSlot = 0;

// 80 elements of one part (positions, normals, texture coordinates, colours:
// 48 bytes a vertex) and one 16-bit group; 4.1 MB.
const std::vector<uint8_t>& ModelFile() {
  static const std::vector<uint8_t> bytes = [] {
    tools::SpriteModelSpec spec;
    for (uint32_t i = 0; i < kElements; ++i) {
      tools::SpriteElementSpec element = tools::MakeSpriteElement("element_" + std::to_string(i));
      tools::SpritePartSpec part = tools::MakeSpritePart(kVertices, {0, 1, 4, 8});
      std::vector<uint32_t> indices;
      for (uint32_t k = 0; k < kIndices; ++k) indices.push_back(k % kVertices);
      part.groups.push_back(tools::MakeSpriteGroup(1, indices));
      element.parts.push_back(part);
      spec.elements.push_back(element);
    }
    return tools::BuildSpriteModel(spec).bytes;
  }();
  return bytes;
}

const std::vector<uint8_t>& PackFile() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint32_t> ids;
    for (uint32_t k = 0; k < kPackTextures; ++k) ids.push_back(0x03000000 | k);
    return tools::BuildSpritePack(kPackTextures, ids, true, kPackSide);
  }();
  return bytes;
}

uint32_t Size(const std::vector<uint8_t>& bytes) { return static_cast<uint32_t>(bytes.size()); }

// A guest block of `size` bytes for the whole run.
uint32_t Block(uint32_t size) {
  uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
  if (block == 0) std::abort();
  return block;
}

void Place(uint32_t block, const std::vector<uint8_t>& bytes) {
  std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
}

// The renderer for one benchmark, on the recorder when asked.
struct BenchScene {
  bool image_loaded = (LoadTitleImage(), true);  // before the thread takes a guest stack
  GuestThreadContext thread;
  d3d::D3DRecorder recorder;

  explicit BenchScene(bool on_recorder = true) {
    render::EnsureGlBenchDevice();
    if (on_recorder) d3d::SetD3DBackend(&recorder);
  }
  ~BenchScene() { d3d::SetD3DBackend(nullptr); }
};

void BM_ByteSwapPass(benchmark::State& bench) {
  RunByteSwapPass(bench, Size(ModelFile()) + Size(PackFile()));
}
BENCHMARK(BM_ByteSwapPass)->Unit(benchmark::kMillisecond);

void BM_SpriteModelConvert(benchmark::State& bench) {
  BenchScene scene;
  const std::vector<uint8_t>& file = ModelFile();
  uint32_t block = Block(Size(file));
  for (auto _ : bench) {
    bench.PauseTiming();
    Place(block, file);
    bench.ResumeTiming();
    if (FixupSpriteLayout(block, Size(file), 0) != 1) std::abort();
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * Size(file));
  xapi::XPhysicalFree(block);
}
BENCHMARK(BM_SpriteModelConvert)->Unit(benchmark::kMillisecond);

void SpriteModelBuffers(benchmark::State& bench, bool on_recorder) {
  BenchScene scene(on_recorder);
  const std::vector<uint8_t>& file = ModelFile();
  uint32_t block = Block(Size(file));
  Place(block, file);
  if (FixupSpriteLayout(block, Size(file), 0) != 1) std::abort();
  uint32_t slot = SpritePackageSlotAddress(kSlot);
  SpritePackageSlotAt(slot).model = block;
  for (auto _ : bench) {
    if (BuildSpriteRecordTable(slot) != 1 || BuildSpriteMeshTable(slot) != 1) std::abort();
    bench.PauseTiming();
    ReleaseElementIndexBuffers(slot);
    ReleaseElementVertexBuffers(slot);
    scene.recorder.Clear();
    bench.ResumeTiming();
  }
  SpritePackageSlotAt(slot).model = 0;
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * Size(file));
  xapi::XPhysicalFree(block);
}

void BM_SpriteModelBuffers(benchmark::State& bench) { SpriteModelBuffers(bench, true); }
BENCHMARK(BM_SpriteModelBuffers)->Unit(benchmark::kMillisecond);

// The same on the null backend (the program's): the recorder keeps a text of
// every call, which the program does not pay.
void BM_SpriteModelBuffersNullBackend(benchmark::State& bench) { SpriteModelBuffers(bench, false); }
BENCHMARK(BM_SpriteModelBuffersNullBackend)->Unit(benchmark::kMillisecond);

void BM_SpriteModelCompact(benchmark::State& bench) {
  BenchScene scene;
  const std::vector<uint8_t>& file = ModelFile();
  uint32_t block = Block(Size(file));
  Place(block, file);
  if (FixupSpriteLayout(block, Size(file), 0) != 1) std::abort();
  std::vector<uint8_t> converted(GuestRecord<uint8_t>(block), GuestRecord<uint8_t>(block) + file.size());
  for (auto _ : bench) {
    bench.PauseTiming();
    Place(block, converted);
    bench.ResumeTiming();
    if (CompactSpriteModelData(block, Size(file)) == 0) std::abort();
    RelocateSpriteModelData(block);
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * Size(file));
  xapi::XPhysicalFree(block);
}
BENCHMARK(BM_SpriteModelCompact)->Unit(benchmark::kMillisecond);

void BM_SpritePackTextures(benchmark::State& bench) {
  BenchScene scene;
  draw::InitTextureTable();
  const std::vector<uint8_t>& file = PackFile();
  uint32_t block = Block(Size(file));
  uint32_t out = Block(4);
  for (auto _ : bench) {
    bench.PauseTiming();
    Place(block, file);
    bench.ResumeTiming();
    if (!draw::CheckTexturePackWithIds(block, Size(file)).empty()) std::abort();
    draw::FixupTexturePack(block);
    uint32_t ids = block + *GuestRecord<be_u32>(block + 8);
    draw::SwapFileWords(ids, kPackTextures);
    if (draw::CreatePackTextures(block, out, ids) != 1) std::abort();
    bench.PauseTiming();
    draw::FreePackTextures(*GuestRecord<be_u32>(out));
    scene.recorder.Clear();
    bench.ResumeTiming();
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * Size(file));
  xapi::XPhysicalFree(out);
  xapi::XPhysicalFree(block);
}
BENCHMARK(BM_SpritePackTextures)->Unit(benchmark::kMillisecond);

// Package 0's files and the name directory of its elements in a data folder
// of the benchmark's own, with a loader over it and the package table
// started; all taken down at the end.
struct BenchPackageFolder {
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("korvend_sprite_bench_" + std::to_string(getpid()));

  BenchPackageFolder() {
    std::filesystem::create_directories(root / "sprite");
    tools::WriteBinaryFile(root / "sprite" / "pkg00.spm", ModelFile());
    tools::WriteBinaryFile(root / "sprite" / "pkg00.spt", PackFile());
    std::vector<tools::DirectoryName> names;
    for (uint32_t i = 0; i < kElements; ++i) names.push_back({"element_" + std::to_string(i), static_cast<int32_t>(i)});
    tools::WriteBinaryFile(root / "sprite" / "names.dir", tools::BuildNameDirectory(names).bytes);
    kernel::SetGameFileResolver([r = root](std::string_view path) { return kernel::ResolveGamePath(r, path); });
    core::InitHeapSet();
    draw::InitTextureTable();
    data::InitFileLayer();
    test::ConstructNewLoader();
    data::ResetLoaderActivity();
    SpriteQueueConstruct(GuestPtrTo(gSpriteQueueState.get()));
    InitSpritePackageTable();
    uint32_t directory = gSpritePackageHeader->directory_request;
    while (data::IsLoadRequestBusy(directory)) {
      data::PumpLoader();
      if (data::LoadRequestAt(directory).state == data::kLoadReading) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~BenchPackageFolder() {
    DestroySpriteNameDirectory();
    data::ShutdownLoader();
    test::ForgetLoader();
    data::ShutdownFileLayer();
    kernel::SetGameFileResolver({});
    std::filesystem::remove_all(root);
  }
};

void BM_SpritePackageSynchronousLoad(benchmark::State& bench) {
  BenchScene scene;
  BenchPackageFolder folder;
  for (auto _ : bench) {
    if (LoadSpritePackage(kSlot) != 1 || GetSpriteElementCount(kSlot) != kElements) std::abort();
    bench.PauseTiming();
    ReleaseSpritePackage(kSlot);
    scene.recorder.Clear();
    bench.ResumeTiming();
  }
  render::GiveBackDeletedDisplayLists();
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * (Size(ModelFile()) + Size(PackFile())));
}
BENCHMARK(BM_SpritePackageSynchronousLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvend::sprites
