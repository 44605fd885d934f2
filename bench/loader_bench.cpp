// The resource loader's cost per file: 200 queued loads of 1 KiB files
// pumped to completion, beside the host's own open, read and close of the same
// files into the same memory and beside the file layer's overlapped reads of
// them; and one pass over a queue of 200 finished requests, the loader's cost
// in every frame that has nothing to load.

#include "bench/bench_loader.h"
#include "game/memory/heap_set.h"
#include "game/data/file_layer.h"
#include "game/data/load_request.h"
#include "game/data/resource_loader.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/kernel/game_files.h"
#include "platform/kernel/game_path.h"
#include "platform/runtime/guest_memory.h"
#include "tests/support/new_loader.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace korvend::data {
namespace {

constexpr uint32_t kFiles = 200;
constexpr uint32_t kFileBytes = 1024;
constexpr uint32_t kRegion = 0x68000000;
constexpr uint32_t kRequests = kRegion;                   // kFiles records of 88 bytes
constexpr uint32_t kPaths = kRegion + 0x10000;            // 64 bytes each
constexpr uint32_t kHostBuffers = kRegion + 0x20000;      // 2,048 bytes each
constexpr uint32_t kRegionSize = 0x20000 + kFiles * 2048;

uint32_t Request(uint32_t i) { return kRequests + i * sizeof(LoadRequest); }
uint32_t PathOf(uint32_t i) { return kPaths + i * 64; }
std::string FileName(uint32_t i) { return "f" + std::to_string(i) + ".bin"; }

struct BenchFiles {
  std::filesystem::path root;

  BenchFiles() : root(std::filesystem::temp_directory_path() / ("korvend_loader_bench_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(root);
    std::vector<char> bytes(kFileBytes, 'k');
    for (uint32_t i = 0; i < kFiles; ++i) {
      std::ofstream(root / FileName(i), std::ios::binary).write(bytes.data(), kFileBytes);
    }
    kernel::SetGameFileResolver([r = root](std::string_view path) { return kernel::ResolveGamePath(r, path); });
    InstallGuestFunctionTable(LoadTitleImage().functions);
    vela::GuestMemory::Commit(kRegion, kRegionSize, "loader bench");
    for (uint32_t i = 0; i < kFiles; ++i) WriteGuestString(PathOf(i), FileName(i), 64);
  }
  ~BenchFiles() { std::filesystem::remove_all(root); }
};

const BenchFiles& Files() {
  static BenchFiles files;
  return files;
}

std::vector<uint32_t> AllRequests() {
  std::vector<uint32_t> requests;
  for (uint32_t i = 0; i < kFiles; ++i) requests.push_back(Request(i));
  return requests;
}

bool SubmitAll() {
  for (uint32_t i = 0; i < kFiles; ++i) {
    if (!SubmitLoadRequest(Request(i), PathOf(i), core::kGameHeapSlot)) return false;
  }
  return true;
}

// Pumps as a frame loop would, but without waiting for a frame.
bool PumpUntilAllLoaded() {
  for (uint32_t last = kFiles - 1; IsLoadRequestBusy(Request(last));) {
    if (IsLoaderHalted()) return false;
    PumpLoader();
    if (GetLoaderActivity() != 0) std::this_thread::yield();
  }
  return true;
}

void BM_LoaderLoads(benchmark::State& bench) {
  Files();
  BenchLoader loader(AllRequests());
  for (auto _ : bench) {
    if (!SubmitAll() || !PumpUntilAllLoaded()) {
      bench.SkipWithError("the loader did not load every file");
      break;
    }
    for (uint32_t i = 0; i < kFiles; ++i) ReleaseLoadRequest(Request(i));
  }
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kFiles);
}
BENCHMARK(BM_LoaderLoads)->Unit(benchmark::kMicrosecond);

void BM_HostOpenReadClose(benchmark::State& bench) {
  const BenchFiles& files = Files();
  std::vector<std::string> names;
  for (uint32_t i = 0; i < kFiles; ++i) names.push_back((files.root / FileName(i)).string());
  for (auto _ : bench) {
    for (uint32_t i = 0; i < kFiles; ++i) {
      int fd = open(names[i].c_str(), O_RDONLY);
      ssize_t got = pread(fd, vela::GuestMemory::HostAddress(kHostBuffers + i * 2048), 2048, 0);
      close(fd);
      if (got != kFileBytes) bench.SkipWithError("the host read failed");
    }
  }
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kFiles);
}
BENCHMARK(BM_HostOpenReadClose)->Unit(benchmark::kMicrosecond);

// The file layer's part of a load alone (open, one overlapped read polled
// until done, close): the floor that the loader's passes add to.
void BM_FileLayerOpenReadClose(benchmark::State& bench) {
  Files();
  GuestThreadContext thread;
  InitFileLayer();
  for (auto _ : bench) {
    for (uint32_t i = 0; i < kFiles; ++i) {
      int32_t id = OpenLayerFile(PathOf(i), 1, 1);
      if (id == 0 || !StartFileRead(id, 0, 2048, kHostBuffers + i * 2048)) {
        bench.SkipWithError("the file layer could not start the read");
        break;
      }
      while (GetFileIoResult(id) == kFileReading) std::this_thread::yield();
      CloseLayerFile(id);
    }
  }
  ShutdownFileLayer();
  bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations()) * kFiles);
}
BENCHMARK(BM_FileLayerOpenReadClose)->Unit(benchmark::kMicrosecond);

void BM_PumpWithFinishedQueue(benchmark::State& bench) {
  Files();
  BenchLoader loader(AllRequests());
  if (!SubmitAll() || !PumpUntilAllLoaded()) {
    bench.SkipWithError("the loader did not load every file");
    return;
  }
  for (auto _ : bench) PumpLoader();
  for (uint32_t i = 0; i < kFiles; ++i) ReleaseLoadRequest(Request(i));
}
BENCHMARK(BM_PumpWithFinishedQueue);

}  // namespace
}  // namespace korvend::data
