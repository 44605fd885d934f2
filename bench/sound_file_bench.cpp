// The sound engine's file layer: a 1 MiB game data file read whole through a
// sound file source on a worker without a thread (the caller steps it) beside
// a plain fread of the same file, and one 64 KiB chunk read through the
// source (its file kept open) beside the same chunk read straight through the
// default file functions; the difference is the source's step overhead; and
// the open and close of the file alone, the part of a whole read that a
// single fread does not pay for the guest path. The file is read once first,
// so every read is served from the page cache.

#include "bench/physical_blocks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/kernel/game_files.h"
#include "platform/kernel/game_path.h"
#include "soundengine/core/record_pools.h"
#include "soundengine/core/worker_set.h"
#include "soundengine/files/default_file_functions.h"
#include "soundengine/files/source_record.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr uint32_t kFileBytes = 1u << 20;
constexpr uint32_t kChunkBytes = 64u << 10;

// Made for each benchmark: the file in a folder of its own that the game's
// paths resolve to, and the physical blocks of the benchmark, given back with
// the resolver and the folder when it ends.
struct SoundFileBench {
  bench::PhysicalBlocks blocks;
  std::filesystem::path root;
  std::filesystem::path file;
  uint32_t buffer = 0;
  uint32_t path = 0;
  uint32_t record = 0;

  SoundFileBench()
      : root(std::filesystem::temp_directory_path() / ("korvend_sound_file_bench_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(root);
    file = root / "music.bin";
    std::vector<char> bytes(kFileBytes);
    for (uint32_t i = 0; i < kFileBytes; ++i) bytes[i] = static_cast<char>(i * 31);
    std::ofstream(file, std::ios::binary).write(bytes.data(), kFileBytes);
    kernel::SetGameFileResolver([r = root](std::string_view guest_path) { return kernel::ResolveGamePath(r, guest_path); });
    InstallGuestFunctionTable(LoadTitleImage().functions);
    buffer = GuestBlock(kFileBytes);
    path = GuestBlock(64);
    WriteGuestString(path, "game:\\music.bin", 64);
  }
  ~SoundFileBench() {
    kernel::SetGameFileResolver({});
    std::filesystem::remove_all(root);
  }
  SoundFileBench(const SoundFileBench&) = delete;
  SoundFileBench& operator=(const SoundFileBench&) = delete;
  uint32_t GuestBlock(uint32_t size) { return blocks.TakeZeroed(size, kPhysicalFlags); }
};

void WarmPageCache(const std::filesystem::path& file) {
  std::vector<char> bytes(kFileBytes);
  std::ifstream(file, std::ios::binary).read(bytes.data(), kFileBytes);
}

// The file-handle pool, the synchronous workers and one source bound to the file.
class SourceSetUp {
 public:
  explicit SourceSetUp(SoundFileBench& bench) {
    *gRecordPools = RecordPoolState{};
    *gSourcePools = SourcePoolState{};
    const int32_t handles = CalcFileHandlePoolSize(4);
    InitFileHandlePool(4, bench.GuestBlock(static_cast<uint32_t>(handles) + 8u), handles);
    CreateWorkerSet(kWorkerModeSynchronous);
    CreateExtraWorker(kWorkerModeSynchronous);
    const SourcePoolParams params{1, 0, 64};
    const uint32_t size = bench.GuestBlock(8);
    CalcSourcePoolsSize(params, size);
    const int32_t bytes = *GuestRecord<be_i32>(size);
    InitSourcePools(params, bench.GuestBlock(static_cast<uint32_t>(bytes)), bytes);
    CreateSourceRecord(size, 0);
    record_ = *GuestRecord<be_u32>(size);
    ok_ = record_ != 0u && OpenSourceRecord(record_, 0u, bench.path, -1, 0u) == 0;
  }
  ~SourceSetUp() {
    if (record_ != 0u) DestroySourceRecord(record_);
    ShutdownSourcePools();
    DestroyWorkerSet();
    DestroyExtraWorker();
    ShutdownFileHandlePool();
  }
  uint32_t record() const { return record_; }
  bool ok() const { return ok_; }
  // Reads and steps the source's worker on this thread until the read ends.
  bool Read(int64_t offset, uint32_t length, uint32_t buffer) const {
    if (ReadSourceRecord(record_, offset, length, buffer, length) != 0) return false;
    const uint32_t worker = GetSetWorker(0);
    while (GuestRecord<SourceRecord>(record_)->state == kSourceReading) WakeEngineWorker(worker);
    return GuestRecord<SourceRecord>(record_)->state == kSourceDone;
  }

 private:
  uint32_t record_ = 0;
  bool ok_ = false;
};

void BM_SourceRecordWholeRead(benchmark::State& state) {
  SoundFileBench bench;
  WarmPageCache(bench.file);
  GuestThreadContext thread;
  SourceSetUp source(bench);
  if (!source.ok()) {
    state.SkipWithError("the source could not be bound");
    return;
  }
  for (auto _ : state) {
    if (!source.Read(0, kFileBytes, bench.buffer)) {
      state.SkipWithError("the source read failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(BM_SourceRecordWholeRead)->Unit(benchmark::kMicrosecond);

void BM_FreadWholeRead(benchmark::State& state) {
  SoundFileBench bench;
  WarmPageCache(bench.file);
  uint8_t* destination = GuestRecord<uint8_t>(bench.buffer);
  for (auto _ : state) {
    std::FILE* file = std::fopen(bench.file.c_str(), "rb");
    const size_t read = file != nullptr ? std::fread(destination, 1, kFileBytes, file) : 0;
    if (file != nullptr) std::fclose(file);
    if (read != kFileBytes) {
      state.SkipWithError("fread stopped early");
      break;
    }
    benchmark::DoNotOptimize(destination[kFileBytes - 1]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(BM_FreadWholeRead)->Unit(benchmark::kMicrosecond);

void BM_SourceRecordChunk(benchmark::State& state) {
  SoundFileBench bench;
  WarmPageCache(bench.file);
  GuestThreadContext thread;
  SourceSetUp source(bench);
  // The first read opens the file; the source keeps it for the next ones.
  SetSourceCloseFlag(source.record(), 0);
  if (!source.ok() || !source.Read(0, kChunkBytes, bench.buffer)) {
    state.SkipWithError("the source could not read");
    return;
  }
  int64_t offset = 0;
  for (auto _ : state) {
    offset = (offset + kChunkBytes) % kFileBytes;
    if (!source.Read(offset, kChunkBytes, bench.buffer)) {
      state.SkipWithError("the source read failed");
      break;
    }
  }
  SetSourceCloseFlag(source.record(), 1);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kChunkBytes);
}
BENCHMARK(BM_SourceRecordChunk)->Unit(benchmark::kMicrosecond);

void BM_DefaultFunctionsChunk(benchmark::State& state) {
  SoundFileBench bench;
  WarmPageCache(bench.file);
  GuestThreadContext thread;
  SourceSetUp set_up(bench);
  const uint32_t out = bench.GuestBlock(8);
  if (OpenEngineFile(bench.path, 3, 0, out) != 0) {
    state.SkipWithError("the file could not be opened");
    return;
  }
  const uint32_t file = *GuestRecord<be_u32>(out);
  int64_t offset = 0;
  for (auto _ : state) {
    offset = (offset + kChunkBytes) % kFileBytes;
    if (ReadEngineFileAt(file, offset, kChunkBytes, bench.buffer, kChunkBytes) != 0) {
      state.SkipWithError("the read failed");
      break;
    }
  }
  CloseEngineFile(file);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kChunkBytes);
}
BENCHMARK(BM_DefaultFunctionsChunk)->Unit(benchmark::kMicrosecond);

void BM_DefaultFunctionsOpenClose(benchmark::State& state) {
  SoundFileBench bench;
  GuestThreadContext thread;
  SourceSetUp set_up(bench);
  const uint32_t out = bench.GuestBlock(8);
  for (auto _ : state) {
    if (OpenEngineFile(bench.path, 3, 0, out) != 0) {
      state.SkipWithError("the file could not be opened");
      break;
    }
    CloseEngineFile(*GuestRecord<be_u32>(out));
  }
}
BENCHMARK(BM_DefaultFunctionsOpenClose)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvend::soundengine
