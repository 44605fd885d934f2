// The file stream feeders' share of an engine update pass: for 8 streamed
// sounds over one pool of 16 buffers, the scheduling step, then each
// feeder's read pump and ring hand-over, with the consumer releasing what
// it was handed. The device completes every read at once (the reads
// themselves are not measured).

#include "bench/physical_blocks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/stream/file_stream_feeder.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/stream/stream_buffer_pool.h"
#include "soundengine/stream/stream_pool_texts.h"
#include "soundengine/stream/stream_system.h"
#include "tests/soundengine/scripted_stream_device.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kPhysicalFlags = 0x20000404;
constexpr int32_t kFeeders = 8;
// Two buffers per feeder on average, all taken from the one shared free list.
constexpr int32_t kBuffers = 16;
constexpr uint32_t kBufferBytes = 16 * 1024;
constexpr int32_t kHeapBytes = 64 * 1024;
// 256 kbit/s, a stereo block-coded stream.
constexpr float kStreamRate = 256000.0f;


// The static local runs the set-up once per process, however often the benchmark function is
// entered. The table is static too, so that it outlives the lambda that installs it.
void LoadTitle() {
  static const bool loaded = [] {
    LoadTitleImage();
    static const GuestFunctionTable table = TitleFunctionsWith(test::kScriptedDeviceFunctions);
    InstallGuestFunctionTable(table);
    return true;
  }();
  (void)loaded;
}

// Builds the pool by hand in two blocks: the pool record with its StreamBuffer array right behind
// it, and the data blocks, each a header followed by 16 KiB. The pool is also published through
// gStreamSystem, and its address is returned.
uint32_t MakePool(bench::PhysicalBlocks& guest, uint32_t heap) {
  const uint32_t pool = guest.TakeZeroed(sizeof(StreamBufferPool) + kBuffers * sizeof(StreamBuffer), kPhysicalFlags);
  StreamBufferPool& p = *GuestRecord<StreamBufferPool>(pool);
  p.allocator = heap;
  p.buffer_count = kBuffers;
  p.buffer_size = static_cast<int32_t>(kBufferBytes);
  // At 256 kbit/s a stream takes 32,000 bytes a second, so half a second is 16,000 bytes and fits
  // in one buffer of 16,384.
  p.seconds_per_stream = 0.5f;
  p.minimum_seconds = 1.0f;
  const uint32_t blocks = guest.TakeZeroed(kBuffers * (kStreamBufferHeaderSize + kBufferBytes), kPhysicalFlags);
  // Each buffer is pushed on the head of the list, so going from 15 down to 0 leaves the list in
  // address order, buffer 0 first. Buffer 15 gets a null next, because the pool record was taken
  // zeroed.
  for (int32_t i = kBuffers - 1; i >= 0; --i) {
    const uint32_t address = pool + sizeof(StreamBufferPool) + static_cast<uint32_t>(i) * sizeof(StreamBuffer);
    StreamBuffer& b = *GuestRecord<StreamBuffer>(address);
    b.file_offset = kFreeBufferOffset;
    b.capacity = kBufferBytes;
    const uint32_t block = blocks + static_cast<uint32_t>(i) * (kStreamBufferHeaderSize + kBufferBytes);
    std::memcpy(GuestRecord<uint8_t>(block), GuestRecord<uint8_t>(kTagStreamBuffer.address()), 4);
    // The buffer points past the header, whose first four bytes are the tag copied above.
    b.data = block + kStreamBufferHeaderSize;
    b.next = p.free_list;
    p.free_list = address;
  }
  *gStreamSystem = pool;
  return pool;
}

void BM_FeederPumpAndTransferEightStreams(benchmark::State& bench) {
  LoadTitle();
  GuestThreadContext thread;
  bench::PhysicalBlocks guest;  // given back when the benchmark ends
  const uint32_t heap = CreateEngineHeapInBuffer(guest.TakeZeroed(kHeapBytes, kPhysicalFlags), kHeapBytes);
  MakePool(guest, heap);
  test::PlaceScriptedDevice(guest.TakeZeroed(64, kPhysicalFlags));
  test::gDeviceScript.statuses = {kDeviceIdle, kDeviceComplete};
  const uint32_t scratch = guest.TakeZeroed(64, kPhysicalFlags);
  // One 64-byte block is shared out: options at 0, the span at 16 and the path at 32.
  const uint32_t options = scratch;
  const uint32_t span = scratch + 16;
  const uint32_t path = scratch + 32;
  // Ten bytes: nine characters and the terminator.
  std::memcpy(GuestRecord<char>(path), "music.str", 10);
  *GuestRecord<SpanQueueOptions>(options) = SpanQueueOptions{0u, 2};
  std::array<uint32_t, kFeeders> feeders{};
  std::array<uint32_t, kFeeders> rings{};
  for (int32_t i = 0; i < kFeeders; ++i) {
    rings[i] = CreateSpanQueueWithOptions(heap, 1, 6, options);
    feeders[i] = CreateFileStreamFeeder(heap, rings[i]);
    SetFeederStreamRate(feeders[i], kStreamRate);
    // 1 << 30 bytes is 65,536 buffers of 16 KiB, which leaves plenty to read after the warm-up.
    QueueFileStreamRequest(feeders[i], 0u, path, 0, uint64_t{1} << 30, 0);
    StartFileStreamFeeder(feeders[i]);
  }
  // Open every range, then let the devices complete each read at once.
  for (uint32_t feeder : feeders) {
    // Set again for each feeder, so that each one's first pump starts from the same script, idle
    // and then complete.
    test::gDeviceScript.statuses = {kDeviceIdle, kDeviceComplete};
    PumpFeederReads(feeder);
  }
  test::gDeviceScript.statuses = {kDeviceComplete};
  int64_t reads = 0;
  // One update pass over all feeders. Scheduling comes first, then each feeder pumps its reads
  // before its ring hand-over, so data that has just arrived can be passed on in the same pass.
  auto pass = [&] {
    ScheduleStreamSystem();
    for (int32_t i = 0; i < kFeeders; ++i) {
      PumpFeederReads(feeders[i]);
      TransferFeederRing(feeders[i]);
      UpdateStreamReadRequest(GuestRecord<FileStreamFeeder>(feeders[i])->chain);
      // The consumer releases whatever it holds.
      CallVirtualSlotTwoExclusive(rings[i], span);
      // A position of 0 is taken as nothing handed out; any other span is given back to the ring
      // it came from.
      if (GuestRecord<EngineSpan>(span)->position != 0u) AppendSpan(rings[i], 0, span);
    }
    // Counted before the call log is cleared. Clearing it each pass keeps a read from being
    // counted twice and the log from growing with the iteration count.
    reads += static_cast<int64_t>(test::gDeviceScript.Count(kDeviceSlotRead));
    test::gDeviceScript.calls.clear();
  };
  // 64 untimed passes bring the streams to a steady state; the count is then zeroed, so that
  // reads_per_pass covers the timed passes alone.
  for (int32_t warm = 0; warm < 64; ++warm) pass();
  reads = 0;
  for (auto _ : bench) pass();
  // Gathered reads per pass: the streams keep reading in steady state.
  bench.counters["reads_per_pass"] = benchmark::Counter(static_cast<double>(reads) / static_cast<double>(bench.iterations()));
  // The chains are read while the guest blocks still exist. The globals are cleared after that,
  // since the pool's memory goes when this function returns.
  int64_t delivered = 0;
  for (uint32_t feeder : feeders) delivered += SumConsumedBytes(GuestRecord<FileStreamFeeder>(feeder)->chain);
  benchmark::DoNotOptimize(delivered);
  *gStreamSystem = 0u;
  *gStreamDeviceFactory = StreamDeviceFactory{};
}
BENCHMARK(BM_FeederPumpAndTransferEightStreams);

}  // namespace
}  // namespace korvend::soundengine
