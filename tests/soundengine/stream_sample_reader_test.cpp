// The stream sample reader over a scripted device and a small buffer pool:
// the first request, the region table read from the first span, and the
// region submissions (a looping region queued again and again, the input
// end with the last region).

#include "soundengine/core/engine_heap.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/sample/sample_readers.h"
#include "soundengine/stream/file_stream_feeder.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/stream/stream_buffer_pool.h"
#include "soundengine/stream/stream_pool_texts.h"
#include "tests/soundengine/engine_fixture.h"
#include "tests/soundengine/file_fixture.h"
#include "tests/soundengine/scripted_stream_device.h"
#include "tools/sample_data_writer.h"

#include <cstring>
#include <utility>
#include <vector>

namespace korvend::soundengine::test {
namespace {

// Sets up a stream sample reader in guest memory and drives it by direct calls, with a scripted
// device in place of a real file. SetUp builds the heap, the device, the buffer pool and the span
// queue before the reader that uses them. The tests then either hand a span to the queue and have
// the region table read from it, or start in the submitting phase and step the reader with Update.
// What the reader asked for is seen by emptying its feeder's request queue.
class StreamReaderTest : public EngineTest {
 protected:
  static constexpr uint32_t kHeapBytes = 65536;
  static constexpr uint32_t kBuffers = 4;
  static constexpr uint32_t kBufferBytes = 4096;

  static void SetUpTestSuite() { LoadTitleWithRecorder(kScriptedDeviceFunctions); }
  void SetUp() override {
    EngineTest::SetUp();
    heap_ = CreateEngineHeapInBuffer(arena_.Take(kHeapBytes), kHeapBytes);
    PlaceScriptedDevice(arena_.Take(40));
    *gFeederReadInFlight = 0u;
    MakePool();
    const uint32_t options = arena_.Take(sizeof(SpanQueueOptions));
    *GuestRecord<SpanQueueOptions>(options) = SpanQueueOptions{0u, 2};
    ring_ = CreateSpanQueueWithOptions(heap_, 1, 6, options);
    reader_ = CreateStreamSampleReader(heap_, ring_);
    ASSERT_NE(reader_, 0u);
    count_ = arena_.Take(4);
  }
  // The pool lies in the fixture's arena, so the global must not keep its address once the test is
  // over.
  void TearDown() override {
    *gStreamSystem = 0u;
    *gStreamDeviceFactory = StreamDeviceFactory{};
  }
  // Buffers are pushed on the front of the free list, so the last one made is the first in it. A
  // block is a header followed by 4096 data bytes; the tag goes into the header's first four
  // bytes, and data points just past the header.
  void MakePool() {
    const uint32_t pool = arena_.Take(sizeof(StreamBufferPool));
    StreamBufferPool& p = *GuestRecord<StreamBufferPool>(pool);
    p.allocator = heap_;
    p.buffer_count = kBuffers;
    p.buffer_size = kBufferBytes;
    p.seconds_per_stream = 0.5f;
    p.minimum_seconds = 1.0f;
    for (uint32_t i = 0; i < kBuffers; ++i) {
      const uint32_t address = arena_.Take(sizeof(StreamBuffer));
      const uint32_t block = arena_.Take(kStreamBufferHeaderSize + kBufferBytes);
      std::memcpy(GuestRecord<uint8_t>(block), GuestRecord<uint8_t>(kTagStreamBuffer.address()), 4);
      StreamBuffer& b = *GuestRecord<StreamBuffer>(address);
      b.file_offset = kFreeBufferOffset;
      b.capacity = kBufferBytes;
      b.data = block + kStreamBufferHeaderSize;
      b.next = p.free_list;
      p.free_list = address;
    }
    *gStreamSystem = pool;
  }
  StreamSampleReader& R() const { return *GuestRecord<StreamSampleReader>(reader_); }
  FileStreamFeeder& F() const { return *GuestRecord<FileStreamFeeder>(R().feeder); }
  // The queued requests as {offset, size}, taken out.
  std::vector<std::pair<uint64_t, uint64_t>> TakeRequests() {
    std::vector<std::pair<uint64_t, uint64_t>> taken;
    const uint32_t out = arena_.Take(sizeof(FeedRequest));
    // Popping takes the requests out of the feeder, which makes room for later submissions, so
    // calling this changes what the next Update can queue. The out record is reused, hence the
    // values are copied before the next pop.
    while (PopFeedRequest(R().feeder + static_cast<uint32_t>(offsetof(FileStreamFeeder, queue)), out) == 1u) {
      const FeedRequest& r = *GuestRecord<FeedRequest>(out);
      taken.emplace_back(uint64_t{r.offset}, uint64_t{r.size});
    }
    return taken;
  }
  // A reader in the submitting phase over `regions`.
  void Submitting(std::vector<ReaderRegion> regions, int loopRegion) {
    // Goes straight to the submit phase, without a file or a table read. A negative loopRegion
    // means that nothing loops: the flag becomes 0 and the unsigned index is stored as 0.
    SampleReader& b = R().base;
    for (size_t i = 0; i < regions.size(); ++i) b.regions[i] = regions[i];
    b.regionCount = static_cast<uint32_t>(regions.size());
    b.loopFlag = loopRegion >= 0 ? 1 : 0;
    b.loopRegion = static_cast<uint16_t>(loopRegion < 0 ? 0 : loopRegion);
    b.tablePhase = kTableSubmitting;
    b.state = kReaderRunning;
    b.enable = 1;
    R().submitPhase = kSubmitNext;
  }
  void Update() { UpdateStreamSampleReader(reader_, count_); }

  GuestArena arena_{1u << 22};
  uint32_t heap_ = 0;
  uint32_t ring_ = 0;
  uint32_t reader_ = 0;
  uint32_t count_ = 0;
};

TEST_F(StreamReaderTest, TheFileIsFirstReadFor2048BytesAtItsStart) {
  SetStreamSampleFile(reader_, 0x55, arena_.Text("sound\\voice.str"));
  EXPECT_STREQ(R().path, "sound\\voice.str");
  EXPECT_EQ(R().requestWord, 0x55u);
  EXPECT_EQ(F().state, kFeederRunning);
  EXPECT_EQ(TakeRequests(), (std::vector<std::pair<uint64_t, uint64_t>>{{0, kStreamTableReadBytes}}));
}

TEST_F(StreamReaderTest, TheTableOfTheFirstSpanGivesThreeRegionsAsFileOffsetsAndTheSpanGoesBack) {
  // The pairs are region size and loop mark, and the sizes add up to the 150 sample bytes. The
  // mark on region 0 does not end the list, but the one on region 2 does, so three regions come
  // out and those of 40 and 50 bytes are left off.
  const tools::SampleDataSpec spec{std::vector<uint8_t>(150, 1), {{10, true}, {20}, {30, true}, {40, true}, {50}}, true};
  const std::vector<uint8_t> file = tools::WriteSampleData(spec);
  const uint32_t table = tools::SampleDataTableBytes(spec);
  const uint32_t first = arena_.Bytes(std::vector<uint8_t>(file.begin(), file.begin() + table + 10));
  const uint32_t span = arena_.Take(sizeof(EngineSpan));
  *GuestRecord<EngineSpan>(span) = EngineSpan{first, table + 10};
  AppendSpan(ring_, 1, span);
  ASSERT_EQ(ReadRegionTable(reader_, count_), 1u);
  EXPECT_EQ(*GuestRecord<be_u32>(count_), 3u);
  EXPECT_EQ(R().base.loopRegion, 2u);
  EXPECT_EQ(R().base.regions[0].offset, table);
  EXPECT_EQ(R().base.regions[2].offset, table + 30);
  EXPECT_EQ(R().base.regions[2].size, 30u);  // lies past the span: a file offset
  // The span has moved from queue 1 to queue 0 at its full length, including the 10 sample bytes
  // after the table.
  EXPECT_EQ(GetQueuedLength(ring_, 1), 0u);
  EXPECT_EQ(GetQueuedLength(ring_, 0), table + 10);
  // The whole-loop word makes region 0 the one looping region.
  AppendSpan(ring_, 1, span);
  R().base.wholeLoop = 1;
  ASSERT_EQ(ReadRegionTable(reader_, count_), 1u);
  EXPECT_EQ(*GuestRecord<be_u32>(count_), 1u);
  EXPECT_EQ(R().base.loopRegion, 0u);
  // Without a span there is no table yet, and a table longer than the
  // span is refused: the span's length is the image's.
  EXPECT_EQ(ReadRegionTable(reader_, count_), 0u);
  *GuestRecord<EngineSpan>(span) = EngineSpan{first, table - 1};
  AppendSpan(ring_, 1, span);
  EXPECT_EQ(ReadRegionTable(reader_, count_), 0u);
}

TEST_F(StreamReaderTest, ALoopingSecondRegionIsQueuedAgainAndTheInputNeverEnds) {
  Submitting({{100, 10}, {110, 20}}, 1);
  std::vector<std::pair<uint64_t, uint64_t>> seen;
  for (int i = 0; i < 6; ++i) {
    Update();
    // Requests are taken out after each update because the feeder holds only two; left in place,
    // they would block the next round.
    for (auto r : TakeRequests()) seen.push_back(r);
  }
  // Four requests mean that region 1 was queued at least three times.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::make_pair(uint64_t{100}, uint64_t{10}));
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], std::make_pair(uint64_t{110}, uint64_t{20})) << i;
  EXPECT_EQ(F().input_end, 0);
}

TEST_F(StreamReaderTest, TheInputEndIsMarkedInTheUpdateThatQueuesTheThirdRegion) {
  Submitting({{100, 10}, {110, 20}, {130, 30}}, -1);
  Update();
  Update();
  EXPECT_EQ(F().input_end, 0);
  Update();
  // This call also empties the feeder, without which the next update could not queue the third
  // region.
  EXPECT_EQ(TakeRequests().size(), 2u);  // the feeder holds two; the third waits
  Update();
  EXPECT_EQ(R().base.regionIndex, 3u);
  EXPECT_EQ(F().input_end, 1);
  EXPECT_EQ(TakeRequests(), (std::vector<std::pair<uint64_t, uint64_t>>{{130, 30}}));
}

}  // namespace
}  // namespace korvend::soundengine::test
