// A whole 64 MiB data file read the way the loader reads it (open, one
// unbuffered overlapped read, polled until done, close) beside a host pread of
// the same file into the same memory. The file is read once first, so both
// are served from the page cache.

#include "game/data/file_layer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/kernel/game_files.h"
#include "platform/kernel/game_path.h"
#include "platform/runtime/guest_memory.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace korvend::data {
namespace {

constexpr uint32_t kFileBytes = 64u << 20;
constexpr uint32_t kBuffer = 0x68000000;
// The path string starts where the read buffer ends, so a full read of kFileBytes stops just below
// it and leaves it intact for the next open.
constexpr uint32_t kPath = kBuffer + kFileBytes;

struct BenchFile {
  std::filesystem::path root;
  std::filesystem::path file;

  BenchFile() : root(std::filesystem::temp_directory_path() / ("korvend_file_bench_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(root);
    file = root / "big.bin";
    std::vector<char> bytes(kFileBytes);
    for (uint32_t i = 0; i < kFileBytes; ++i) bytes[i] = static_cast<char>(i * 31);
    std::ofstream(file, std::ios::binary).write(bytes.data(), kFileBytes);
    // The lambda holds its own copy of root, so the resolver does not depend on this object's
    // members.
    kernel::SetGameFileResolver([r = root](std::string_view path) { return kernel::ResolveGamePath(r, path); });
    LoadTitleImage();
    // The extra 0x1000 bytes take in kPath, which lies just past the buffer; they must be
    // committed before the string is written there.
    vela::GuestMemory::Commit(kBuffer, kFileBytes + 0x1000, "file bench buffer");
    WriteGuestString(kPath, "game:\\big.bin", 0x100);
  }
  ~BenchFile() { std::filesystem::remove_all(root); }
};

// Built on the first call and shared by both benchmarks, so the 64 MiB are written once; the
// folder is removed at program exit.
const BenchFile& TheFile() {
  static BenchFile file;
  return file;
}

void WarmPageCache(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes(1 << 20);
  // 64 MiB is an exact multiple of the 1 MiB chunk, so 64 reads succeed and the next one, at end
  // of file, ends the loop.
  while (in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
  }
}

void BM_FileLayerWholeRead(benchmark::State& bench) {
  const BenchFile& file = TheFile();
  WarmPageCache(file.file);
  GuestThreadContext thread;
  InitFileLayer();
  for (auto _ : bench) {
    int32_t id = OpenLayerFile(kPath, 1, 1);
    if (id == 0 || !StartFileRead(id, 0, kFileBytes, kBuffer)) {
      bench.SkipWithError("the file layer could not start the read");
      break;
    }
    int32_t state;
    while ((state = GetFileIoResult(id)) == kFileReading) std::this_thread::yield();
    // Closed before the state is judged, so a failed read gives its id back too.
    CloseLayerFile(id);
    if (state != kFileReadDone) {
      bench.SkipWithError("the read failed");
      break;
    }
  }
  ShutdownFileLayer();
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * kFileBytes);
}
// Wall-clock time takes in the whole wait for the read, including the spells when this thread has
// yielded the processor.
BENCHMARK(BM_FileLayerWholeRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HostPreadWholeFile(benchmark::State& bench) {
  const BenchFile& file = TheFile();
  WarmPageCache(file.file);
  uint8_t* buffer = vela::GuestMemory::HostAddress(kBuffer);
  for (auto _ : bench) {
    int descriptor = open(file.file.c_str(), O_RDONLY | O_CLOEXEC);
    uint32_t done = 0;
    while (done < kFileBytes) {
      // A short count moves done on and the next pread resumes there. Zero or an error ends the
      // loop, which also covers a failed open: descriptor -1 makes pread return -1, done stays 0
      // and the check below reports it.
      ssize_t bytes = pread(descriptor, buffer + done, kFileBytes - done, done);
      if (bytes <= 0) break;
      done += static_cast<uint32_t>(bytes);
    }
    close(descriptor);
    if (done != kFileBytes) {
      bench.SkipWithError("pread stopped early");
      break;
    }
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * kFileBytes);
}
BENCHMARK(BM_HostPreadWholeFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace korvend::data
