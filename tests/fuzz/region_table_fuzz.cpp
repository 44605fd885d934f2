// Sample data as a sound file delivers it: whatever its bytes, the memory
// sample reader's table and header paths hand over only regions that lie
// inside the data, and the stream sample reader's table read over the first
// span neither reads past it nor keeps more than three regions; nothing is
// left allocated.

#include "fuzz_sound_engine.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/sample/memory_reader.h"
#include "soundengine/sample/sample_readers.h"
#include "soundengine/stream/span_queue.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace korvend;
using namespace korvend::soundengine;

namespace {

constexpr uint32_t kHeapBytes = 0x80000;
constexpr uint32_t kScratch = 0x1000;
constexpr uint32_t kRingNodes = 6;
constexpr uint32_t kUpdates = 6;
constexpr uint32_t kStreamSpan = 2048;

uint32_t Heap() { return fuzz::SharedEngineHeap(fuzz::OutputBuffer(kHeapBytes + kScratch), kHeapBytes); }

uint32_t Scratch() { return fuzz::OutputBuffer(kScratch); }
int32_t HeapUsed() { return fuzz::EngineHeapUsed(Heap()); }

uint32_t Ring() {
  const uint32_t options = Scratch();
  *GuestRecord<SpanQueueOptions>(options) = SpanQueueOptions{0u, 2};
  return CreateSpanQueueWithOptions(Heap(), 1, kRingNodes, options);
}

// Drains the voice side, checking every span against the data.
void TakeVoiceSide(uint32_t ring, uint32_t image, uint32_t length) {
  const uint32_t span = Scratch() + 16;
  for (;;) {
    TakeSpan(ring, 1, 0xFFFFFFFFu, span);
    const ReaderRegion taken = *GuestRecord<ReaderRegion>(span);
    if (uint32_t{taken.offset} == 0u) return;
    fuzz::CheckInside(taken.offset, taken.size, image, length);
  }
}

void RunMemoryReader(uint32_t image, uint32_t length, int32_t wholeLoop) {
  const uint32_t ring = Ring();
  if (ring == 0u) std::abort();
  const uint32_t reader = CreateMemorySampleReader(Heap(), ring);
  if (reader == 0u) std::abort();
  MemorySampleReader& r = *GuestRecord<MemorySampleReader>(reader);
  r.data = image;
  r.size = length;
  r.base.enable = 1;
  r.base.state = kReaderRunning;
  r.base.wholeLoop = wholeLoop;
  const uint32_t count = Scratch() + 32;
  for (uint32_t i = 0; i < kUpdates; ++i) {
    UpdateMemorySampleReader(reader, count);
    if (*GuestRecord<be_u32>(count) > kReaderRegionLimit || r.base.regionCount > kReaderRegionLimit) std::abort();
    TakeVoiceSide(ring, image, length);
  }
  DeleteReaderIfPresent(reader);
  DestroySpanQueue(ring);
}

// The stream reader's table read over a first span of the data; no feeder
// is needed for it.
void ReadStreamTable(uint32_t image, uint32_t length) {
  const uint32_t ring = Ring();
  if (ring == 0u) std::abort();
  const uint32_t reader = Scratch() + 64;
  std::memset(GuestRecord<uint8_t>(reader), 0, sizeof(StreamSampleReader));
  SampleReader& b = GuestRecord<StreamSampleReader>(reader)->base;
  b.ring = ring;
  b.allocator = Heap();
  const uint32_t span = Scratch() + 16;
  const uint32_t first = std::min(length, kStreamSpan);
  *GuestRecord<ReaderRegion>(span) = ReaderRegion{image, first};
  if (first != 0u) AppendSpan(ring, 1, span);
  const uint32_t count = Scratch() + 32;
  if (ReadRegionTable(reader, count) == 1u) {
    if (*GuestRecord<be_u32>(count) > kReaderRegionLimit) std::abort();
    if (b.loopFlag != 0u && b.loopRegion >= b.regionCount) std::abort();
  }
  DestroySpanQueue(ring);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize - kScratch) return 0;
  Heap();
  const int32_t used = HeapUsed();
  const uint32_t image = fuzz::PlaceInput(data, size);
  const auto length = static_cast<uint32_t>(size);
  for (int32_t wholeLoop : {0, 1}) RunMemoryReader(image, length, wholeLoop);
  ReadStreamTable(image, length);
  if (HeapUsed() != used) std::abort();
  if (size != 0 && std::memcmp(GuestRecord<uint8_t>(image), data, size) != 0) std::abort();
  return 0;
}
