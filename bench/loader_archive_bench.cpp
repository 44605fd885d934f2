// A 16 MiB archive entry through the resource loader, passes back to back,
// beside the floor of the same work done directly: a compressed entry beside
// a plain read of the archive plus a raw inflate of the entry's deflate
// bytes, a stored entry beside a plain read plus one memcpy of its bytes.

#include "bench/bench_loader.h"
#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/data/file_layer.h"
#include "game/data/load_request.h"
#include "game/data/resource_loader.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/kernel/game_files.h"
#include "platform/kernel/game_path.h"
#include "platform/runtime/guest_memory.h"
#include "tools/archive_writer.h"
#include "tests/support/new_loader.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace korvend::data {
namespace {

// Builds one archive file holding the same 16 MiB of generated text twice, once compressed and
// once stored, and times several ways of getting those bytes into memory. The benchmarks share one
// lazily built fixture, which also commits the guest memory where the request record and the name
// strings live, so each fetches it before its timed loop. The loader runs start a request, pump
// until it is idle and release it; the plain runs read the file by offset and unpack or copy the
// bytes themselves. Rates are reported per unpacked byte, which makes the figures comparable
// across runs.
constexpr uint32_t kEntryBytes = 16 * 1024 * 1024;
constexpr uint32_t kRegion = 0x68800000;
// The request record has the 256 bytes before the first name; at 88 bytes it ends well short of
// it.
constexpr uint32_t kRequest = kRegion;
constexpr uint32_t kArchiveName = kRegion + 0x100;
constexpr uint32_t kCompressedName = kRegion + 0x200;
constexpr uint32_t kStoredName = kRegion + 0x300;
constexpr uint32_t kGzipHeaderBytes = 10;  // no optional fields
constexpr uint32_t kGzipTrailerBytes = 8;

// Text-like bytes, as game data compresses.
std::vector<uint8_t> EntryBytes() {
  static const char* const kWords[] = {"stage ", "actor ", "model ", "sprite ", "0.125 ", "\n", "light ", "\t"};
  std::vector<uint8_t> bytes;
  bytes.reserve(kEntryBytes);
  for (uint32_t seed = 1; bytes.size() < kEntryBytes;) {
    // A fixed seed gives the same bytes on every run. The first step yields 1103527590, whose
    // upper half is 16838, and 16838 % 8 = 6 picks "light ".
    seed = seed * 1103515245u + 12345u;
    // The size test inside the loop cuts the last word short, so the result is exactly kEntryBytes
    // long.
    for (const char* c = kWords[(seed >> 16) % 8]; *c != 0 && bytes.size() < kEntryBytes; ++c) bytes.push_back(*c);
  }
  return bytes;
}

struct BenchArchive {
  std::filesystem::path root;
  std::filesystem::path file;
  std::vector<uint32_t> offsets;  // compressed, stored
  std::vector<uint32_t> stored;

  BenchArchive() : root(std::filesystem::temp_directory_path() / ("korvend_archive_bench_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(root);
    std::vector<uint8_t> bytes = EntryBytes();
    // The order here fixes index 0 as compressed and index 1 as stored for the offsets, the sizes
    // and ReadStored.
    std::vector<tools::ArchiveFile> files = {{"compressed.bin", bytes, true}, {"stored.bin", bytes, false}};
    tools::BuiltArchive built = tools::BuildArchive(tools::ArchiveKind::kCompressed, files);
    file = root / "bench.far";
    tools::WriteBinaryFile(file, built.bytes);
    offsets = built.data_offsets;
    // Sizes come from the layout: an entry runs to the start of the next one, and the last runs to
    // the end of the file.
    stored = {offsets[1] - offsets[0], static_cast<uint32_t>(built.bytes.size()) - offsets[1]};
    // The lambda holds its own copy of the root, so it doesn't depend on this object's lifetime.
    kernel::SetGameFileResolver([r = root](std::string_view path) { return kernel::ResolveGamePath(r, path); });
    InstallGuestFunctionTable(LoadTitleImage().functions);
    // Must come before the name writes below, which land inside this range.
    vela::GuestMemory::Commit(kRegion, 0x10000, "loader archive bench");
    WriteGuestString(kArchiveName, "bench.far", 64);
    WriteGuestString(kCompressedName, "compressed.bin", 64);
    WriteGuestString(kStoredName, "stored.bin", 64);
  }
  ~BenchArchive() { std::filesystem::remove_all(root); }
};

const BenchArchive& Archive() {
  // Built on the first call and destroyed at program exit, which removes the directory.
  static BenchArchive archive;
  return archive;
}

void LoadEntryThroughLoader(benchmark::State& bench, uint32_t entry) {
  Archive();
  BenchLoader loader({kRequest});
  for (auto _ : bench) {
    if (!StartLoadRequest(kRequest, kArchiveName, entry, core::kGameHeapSlot, 0)) {
      bench.SkipWithError("the entry could not be started");
      break;
    }
    while (IsLoadRequestBusy(kRequest) && !IsLoaderHalted()) PumpLoader();
    // Also catches a loop that ended because the loader halted, since a partial load has a
    // different size.
    if (GetLoadRequestSize(kRequest) != kEntryBytes) {
      bench.SkipWithError("the entry did not load whole");
      break;
    }
    // The same record serves every pass, so it is released before the next start.
    ReleaseLoadRequest(kRequest);
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * kEntryBytes);
}

void BM_LoaderCompressedEntry(benchmark::State& bench) { LoadEntryThroughLoader(bench, kCompressedName); }
// Wall time is measured, so time spent waiting for the read counts too.
BENCHMARK(BM_LoaderCompressedEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoaderStoredEntry(benchmark::State& bench) { LoadEntryThroughLoader(bench, kStoredName); }
BENCHMARK(BM_LoaderStoredEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reads the entry's stored bytes with one pread, as the plain read.
bool ReadStored(const BenchArchive& archive, uint32_t index, std::vector<uint8_t>& into) {
  int fd = open(archive.file.c_str(), O_RDONLY);
  if (fd < 0) return false;
  ssize_t got = pread(fd, into.data(), archive.stored[index], archive.offsets[index]);
  close(fd);
  return got == static_cast<ssize_t>(archive.stored[index]);
}

void BM_PlainReadAndRawInflate(benchmark::State& bench) {
  const BenchArchive& archive = Archive();
  // Both buffers are allocated outside the loop, which keeps their allocation and zero fill out of
  // the timing.
  std::vector<uint8_t> input(archive.stored[0]);
  std::vector<uint8_t> output(kEntryBytes);
  for (auto _ : bench) {
    if (!ReadStored(archive, 0, input)) {
      bench.SkipWithError("the read failed");
      break;
    }
    z_stream stream{};
    // Negative window bits select raw deflate with a 32 KiB window, so zlib expects no header and
    // checks no checksum.
    inflateInit2(&stream, -15);
    stream.next_in = input.data() + kGzipHeaderBytes;
    // The trailer is left out as well as the header: 5,000 stored bytes would leave 4,982 of
    // deflate data.
    stream.avail_in = archive.stored[0] - kGzipHeaderBytes - kGzipTrailerBytes;
    stream.next_out = output.data();
    stream.avail_out = kEntryBytes;
    int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // One call has to finish the stream, as the output buffer holds exactly one whole entry.
    if (result != Z_STREAM_END || stream.total_out != kEntryBytes) {
      bench.SkipWithError("the inflate failed");
      break;
    }
    benchmark::DoNotOptimize(output.data());
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * kEntryBytes);
}
BENCHMARK(BM_PlainReadAndRawInflate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainReadAndCopy(benchmark::State& bench) {
  const BenchArchive& archive = Archive();
  std::vector<uint8_t> input(archive.stored[1]);
  std::vector<uint8_t> output(kEntryBytes);
  for (auto _ : bench) {
    if (!ReadStored(archive, 1, input)) {
      bench.SkipWithError("the read failed");
      break;
    }
    // Copies the unpacked length, so the stored entry must span at least kEntryBytes in the file.
    std::memcpy(output.data(), input.data(), kEntryBytes);
    benchmark::DoNotOptimize(output.data());
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * kEntryBytes);
}
BENCHMARK(BM_PlainReadAndCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The owner's part of a load: the request's 16 MiB block from the game heap,
// which fills it on allocation and again when it is freed.
void BM_GameHeapBlockOfTheEntry(benchmark::State& bench) {
  Archive();
  BenchLoader loader({kRequest});
  for (auto _ : bench) {
    // The third argument points at a string in the region that Archive() commits. No file is read
    // here.
    uint32_t block = core::AllocFromHeap(core::kGameHeapSlot, kEntryBytes, kCompressedName, 0);
    if (block == 0) {
      bench.SkipWithError("no block");
      break;
    }
    core::FreeToHeap(core::kGameHeapSlot, block);
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * kEntryBytes);
}
BENCHMARK(BM_GameHeapBlockOfTheEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace korvend::data
