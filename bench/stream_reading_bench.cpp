// The stream library's reading layer: a 943-entry bank's index loaded
// through a sector reader with the one-sector buffer (every poll and server
// pass of the load, file reads carried out by the pass), and one server pass
// over 16 idle readers with no work.

#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "streamplayer/buffer_targets.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/reading_layer.h"
#include "streamplayer/sector_readers.h"
#include "streamplayer/stream_bank_loader.h"
#include "streamplayer/stream_file_service.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_server_pass.h"
#include "streamplayer/stream_texts.h"
#include "tools/stream_bank_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace korvend::streamplayer {
namespace {

constexpr uint32_t kRegion = 0x6D000000;
constexpr uint32_t kPair = kRegion;
constexpr uint32_t kName = kRegion + 0x100;
constexpr uint32_t kRecord = kRegion + 0x1000;
constexpr uint32_t kFile = kRegion + 0x10000;
constexpr uint32_t kEntries = 943;

// The library's lock, the memory device and the reading layer, without the
// file service's threads: the passes carry the file jobs out.
void Ready() {
  static const bool ready = [] {
    LoadTitleImage();
    static GuestThreadContext thread;
    vela::GuestMemory::Commit(kRegion, 0x100000, "stream reading bench");
    InitStreamDeviceTables();
    RegisterStreamDevice(kMemoryDeviceName.address(), GuestAddressOf<&MemoryStreamDevice>(), 0);
    AcquireStreamLibraryLock();
    StartReadRequestPool();
    StartBufferTargetPool();
    StartReadingLayer();
    const tools::StreamBankSpec spec = tools::PatternStreamBank(kEntries, 1);
    std::vector<uint8_t> index = tools::BuildStreamBank(spec);
    index.resize(tools::StreamBankEntryOffset(spec, 0));
    std::memcpy(GuestRecord<uint8_t>(kFile), index.data(), index.size());
    *GuestRecord<MemoryFile>(kPair) = MemoryFile{be_u32{kFile}, be_u32{static_cast<uint32_t>(index.size())}};
    std::memcpy(GuestRecord<char>(kName), "MEM:bank", 9);
    RegisterStreamBankRecord(kRecord, 282 + 2 * kEntries);
    return true;
  }();
  (void)ready;
}

void BM_LoadStreamBank943(benchmark::State& state) {
  Ready();
  int64_t polls = 0;
  for (auto _ : state) {
    LoadStreamBank(0, kName, kPair, kRecord);
    while (PollStreamBankLoad(0) == 2) {
      RunStreamServerPass();
      ++polls;
    }
    ++polls;
  }
  state.counters["polls"] = benchmark::Counter(static_cast<double>(polls), benchmark::Counter::kAvgIterations);
  state.counters["per_poll"] =
      benchmark::Counter(static_cast<double>(polls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadStreamBank943);

void BM_IdleServerPass16Readers(benchmark::State& state) {
  Ready();
  uint32_t readers[kSectorReaderCount];
  for (uint32_t& reader : readers) reader = AllocSectorReader();
  for (auto _ : state) RunStreamServerPass();
  for (uint32_t reader : readers) CloseSectorReader(reader);
}
BENCHMARK(BM_IdleServerPass16Readers);

}  // namespace
}  // namespace korvend::streamplayer
