// The file stream feeder over a scripted device and a small buffer pool of
// its own: the request queue, creation and teardown, stop and failure, the
// pump's opens, gathers and completions, and the ring hand-over.

#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/stream/feeder_texts.h"
#include "soundengine/stream/file_stream_feeder.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/stream/stream_buffer_pool.h"
#include "soundengine/stream/stream_pool_texts.h"
#include "tests/soundengine/engine_fixture.h"
#include "tests/soundengine/file_fixture.h"
#include "tests/soundengine/scripted_stream_device.h"

#include <cstring>
#include <string>

namespace korvend::soundengine::test {
namespace {

// Each test gets its own arena, heap, scripted device and ring, while the engine state behind
// gStreamSystem, gStreamDeviceFactory and gFeederReadInFlight is global. A test calls MakePool
// before MakeFeeder, because creating a feeder without a stream system is refused. Nothing runs in
// the background here: the feeder moves when a test pumps, updates or transfers, and the device
// answers from gDeviceScript.
class FeederTest : public EngineTest {
 protected:
  static void SetUpTestSuite() { LoadTitleWithRecorder(kScriptedDeviceFunctions); }
  void SetUp() override {
    EngineTest::SetUp();
    heap_ = CreateEngineHeapInBuffer(arena_.Take(kHeapBytes), kHeapBytes);
    // The in-flight word below is global and a test may leave it at 1, so it is cleared before
    // each test; a stale 1 would keep every gather in the next test from starting.
    PlaceScriptedDevice(arena_.Take(40));
    *gFeederReadInFlight = 0u;
    const uint32_t options = arena_.Take(sizeof(SpanQueueOptions));
    *GuestRecord<SpanQueueOptions>(options) = SpanQueueOptions{0u, 2};
    ring_ = CreateSpanQueueWithOptions(heap_, 1, 6, options);
  }
  // The globals point into this test's arena, so they must not outlive it. CreationRefusals also
  // counts on starting with no stream system at all.
  void TearDown() override {
    *gStreamSystem = 0u;
    *gStreamDeviceFactory = StreamDeviceFactory{};
  }

  // A pool of `count` buffers of `capacity` bytes, each behind its tagged
  // block header.
  uint32_t MakePool(int32_t count, uint32_t capacity) {
    // The pool is laid out by hand in the arena, not allocated from heap_. Tests that compare the
    // heap's used figure before and after a feeder's life therefore see the feeder's allocations
    // and not the pool's.
    const uint32_t pool = arena_.Take(sizeof(StreamBufferPool));
    const uint32_t buffers = arena_.Take(static_cast<uint32_t>(count) * sizeof(StreamBuffer));
    StreamBufferPool& p = *GuestRecord<StreamBufferPool>(pool);
    p.allocator = heap_;
    p.buffer_count = count;
    p.buffer_size = static_cast<int32_t>(capacity);
    p.seconds_per_stream = 0.5f;
    p.minimum_seconds = 1.0f;
    // Buffers are pushed onto the head of the free list, so running from the last to the first
    // leaves buffer 0 at the head and the list in ascending order.
    for (int32_t i = count - 1; i >= 0; --i) {
      const uint32_t address = buffers + static_cast<uint32_t>(i) * sizeof(StreamBuffer);
      const uint32_t block = arena_.Take(kStreamBufferHeaderSize + capacity);
      // The four tag bytes open the block header, and the data pointer is set
      // kStreamBufferHeaderSize past them, so the header always sits directly before the data.
      std::memcpy(GuestRecord<uint8_t>(block), GuestRecord<uint8_t>(kTagStreamBuffer.address()), 4);
      StreamBuffer& b = *GuestRecord<StreamBuffer>(address);
      b.file_offset = kFreeBufferOffset;
      b.capacity = capacity;
      b.data = block + kStreamBufferHeaderSize;
      b.next = p.free_list;
      p.free_list = address;
    }
    *gStreamSystem = pool;
    return pool;
  }
  uint32_t MakeFeeder() {
    // A failed creation is reported by EXPECT, which does not stop the test; the zero address is
    // still returned to the caller.
    const uint32_t feeder = CreateFileStreamFeeder(heap_, ring_);
    EXPECT_NE(feeder, 0u);
    return feeder;
  }
  static FileStreamFeeder& F(uint32_t feeder) { return *GuestRecord<FileStreamFeeder>(feeder); }
  // The chain's address is read from the feeder on each call, so the reference stays right for
  // whichever feeder is passed. It must not be kept past DestroyFileStreamFeeder.
  static StreamQueue& Chain(uint32_t feeder) { return *GuestRecord<StreamQueue>(F(feeder).chain); }
  // The queue is embedded in the feeder record, so its guest address is the feeder's address plus
  // the field offset. The queue functions take that address directly.
  static uint32_t QueueOf(uint32_t feeder) { return feeder + offsetof(FileStreamFeeder, queue); }
  static uint32_t FreeBuffers(uint32_t pool) {
    uint32_t n = 0;
    for (uint32_t b = GuestRecord<StreamBufferPool>(pool)->free_list; b != 0u; b = GetLinkNext(b)) ++n;
    return n;
  }
  // A running feeder whose chain reads now, with a queued range and the
  // chain's rate in bits per second.
  uint32_t ReadingFeeder(float rate, uint64_t size) {
    // The setup uses one pump for two steps: the idle status lets it open the range, and the
    // complete status, asked for in the same call, moves the phase to open. The read request and
    // the pool's neediest chain are then set by hand, since a gather needs both and no pool
    // scheduling runs in these tests.
    const uint32_t feeder = MakeFeeder();
    SetFeederStreamRate(feeder, rate);
    QueueFileStreamRequest(feeder, 7u, path_, 0, size, 0);
    StartFileStreamFeeder(feeder);
    gDeviceScript.statuses = {kDeviceIdle, kDeviceComplete};
    PumpFeederReads(feeder);  // open, then opened
    EXPECT_EQ(F(feeder).device_phase, kDevicePhaseOpen);
    Chain(feeder).read_request = 1u;
    GuestRecord<StreamBufferPool>(*gStreamSystem)->neediest = F(feeder).chain;
    return feeder;
  }
  // Reads just the elements in use, since the array has room for as many elements as the pool has
  // buffers. The result is empty once a read has completed.
  std::vector<uint64_t> ElementCounts(uint32_t feeder) {
    std::vector<uint64_t> counts;
    for (int32_t i = 0; i < F(feeder).elements_in_use; ++i) {
      counts.push_back(GuestRecord<GatherElement>(F(feeder).elements)[i].count);
    }
    return counts;
  }
  // Plays the consumer giving bytes back: the span goes into queue 0 of the ring, from which
  // TransferFeederRing takes released bytes. The length may be less or more than one buffer.
  void Release(uint32_t position, uint32_t length) {
    const uint32_t span = arena_.Take(sizeof(EngineSpan));
    *GuestRecord<EngineSpan>(span) = EngineSpan{position, length};
    AppendSpan(ring_, 0, span);
  }

  static constexpr int32_t kHeapBytes = 32768;
  // Must be declared before path_, whose initialiser takes its text from this arena; members are
  // initialised in declaration order. Its 4 MiB also has to hold the largest pool, four buffers of
  // 400,000 bytes.
  GuestArena arena_{1u << 22};
  uint32_t heap_ = 0;
  uint32_t ring_ = 0;
  uint32_t path_ = arena_.Text("sound\\music.str");
};

// The queue is a ring of two entries whose count tells full from empty. After two appends the
// write index has wrapped to 0 and equals the read index, just as it does in an empty queue.
TEST_F(FeederTest, RequestQueueKeepsTwoInOrderAndCutsLongPaths) {
  MakePool(2, 1024);
  const uint32_t feeder = MakeFeeder();
  const uint32_t queue = QueueOf(feeder);
  const FeedRequestQueue& q = F(feeder).queue;
  const uint32_t out = arena_.Take(sizeof(FeedRequest));
  // At 300 characters the path is longer than an entry can hold. The entry keeps the first 255 and
  // a terminator, and the request is still accepted.
  const std::string long_path(300, 'p');
  EXPECT_EQ(QueueFeedRequest(queue, 1u, arena_.Text(long_path), 10, 20, 0), 1u);
  EXPECT_EQ(QueueFeedRequest(queue, 2u, path_, 30, 40, 1), 1u);
  // A third request returns 0 and must leave the count, both indices and the two stored entries as
  // they were.
  EXPECT_EQ(QueueFeedRequest(queue, 3u, path_, 50, 60, 0), 0u);
  EXPECT_EQ(q.count, 2);
  EXPECT_EQ(q.read_index, 0);
  EXPECT_EQ(q.write_index, 0);
  EXPECT_EQ(q.entries[0].request_word, 1u);
  EXPECT_EQ(q.entries[1].request_word, 2u);

  ASSERT_EQ(PopFeedRequest(queue, out), 1u);
  // This refers to the out record itself, which the pops further down overwrite, so the first
  // request's fields have to be checked before them.
  const FeedRequest& got = *GuestRecord<FeedRequest>(out);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.path.data())), long_path.substr(0, 255));
  EXPECT_EQ(got.offset, 10u);
  EXPECT_EQ(got.size, 20u);
  // Queue, pop, queue, queue: the order survives the wrapped write index.
  EXPECT_EQ(QueueFeedRequest(queue, 4u, path_, 0, 0, 0), 1u);
  // Request 1 has left, so request 4 went into entry 0 while request 2 still waits in entry 1.
  // Reading from index 1 and wrapping gives 2, then 4.
  std::vector<uint32_t> words;
  while (PopFeedRequest(queue, out) == 1u) words.push_back(GuestRecord<FeedRequest>(out)->request_word);
  EXPECT_EQ(words, (std::vector<uint32_t>{2u, 4u}));
  EXPECT_EQ(PeekFeedRequest(queue, out), 0u);
}

// Creation sizes the element array by the pool's buffer count, links the new chain into the pool's
// stream list and gets its device from the factory. Teardown has to undo each of these, which the
// device's release count, the empty stream list and the restored heap figure show.
TEST_F(FeederTest, CreationTakesChainElementsAndDevice) {
  const uint32_t pool = MakePool(5, 1024);
  // Taken after the ring and the pool exist, so the comparison at the end covers what the feeder
  // itself allocated and freed.
  const int32_t used = GuestRecord<EngineHeap>(heap_)->used;
  const uint32_t feeder = MakeFeeder();
  const FileStreamFeeder& f = F(feeder);
  EXPECT_EQ(f.capacity, 5);
  EXPECT_EQ(f.first_read, 1);
  EXPECT_EQ(f.device, gDeviceScript.device);
  EXPECT_EQ(gDeviceScript.factory_allocator, heap_);
  EXPECT_EQ(Chain(feeder).owner, feeder);
  EXPECT_EQ(GuestRecord<StreamBufferPool>(pool)->streams, uint32_t{f.chain});
  DestroyFileStreamFeeder(feeder);
  EXPECT_EQ(gDeviceScript.Count(kDeviceSlotRelease), 1u);
  EXPECT_EQ(GuestRecord<StreamBufferPool>(pool)->streams, 0u);
  EXPECT_EQ(GuestRecord<EngineHeap>(heap_)->used, used);
}

// The order matters: the first refusal needs a global state without a pool, so MakePool comes
// after it. Each later case has the earlier requirements met and lacks one more.
TEST_F(FeederTest, CreationRefusals) {
  EXPECT_EQ(CreateFileStreamFeeder(heap_, ring_), 0u);
  EXPECT_EQ(ReportTexts().back(), Text(kTextFeederNoStreamSystem));
  const uint32_t pool = MakePool(2, 1024);
  EXPECT_EQ(CreateFileStreamFeeder(heap_, 0u), 0u);
  // Finding the text at position 0 checks for a prefix, so the reported line may carry more after
  // the fixed text.
  EXPECT_EQ(ReportTexts().back().rfind(Text(kTextFeederBadArgument), 0), 0u);
  // Without a factory hook, the chain and the element array are given back.
  const int32_t used = GuestRecord<EngineHeap>(heap_)->used;
  *gStreamDeviceFactory = StreamDeviceFactory{};
  EXPECT_EQ(CreateFileStreamFeeder(heap_, ring_), 0u);
  EXPECT_EQ(ReportTexts().back(), Text(kTextFeederNoDevice));
  EXPECT_EQ(GuestRecord<EngineHeap>(heap_)->used, used);
  EXPECT_EQ(GuestRecord<StreamBufferPool>(pool)->streams, 0u);
}

// Stopping a running feeder takes several updates: the stop closes the device and sets
// stop_request, and the state stays running until the device settles. A failed device counts as
// settled as well as an idle one; otherwise a stop after a device error would never finish.
TEST_F(FeederTest, StopWhileRunningWaitsForAnIdleOrFailedDevice) {
  MakePool(2, 1024);
  for (const int32_t settles : {kDeviceIdle, kDeviceFailed}) {
    const uint32_t feeder = MakeFeeder();
    // With a request waiting, the pump would have something to open during the stop, which gives
    // the check for no opens its meaning.
    QueueFileStreamRequest(feeder, 0u, path_, 0, 100, 0);
    StartFileStreamFeeder(feeder);
    gDeviceScript.calls.clear();
    // These statuses apply once the device is closed. The first update sees busy and changes
    // nothing; the second sees the settled status, goes idle, clears the stop request and empties
    // the queue.
    gDeviceScript.after_close = {kDeviceBusy, settles};
    StopFileStreamFeeder(feeder);
    EXPECT_EQ(gDeviceScript.Count(kDeviceSlotClose), 1u);
    EXPECT_EQ(F(feeder).state, kFeederRunning);
    EXPECT_EQ(F(feeder).stop_request, 1);
    UpdateFileStreamFeeder(feeder);
    EXPECT_EQ(F(feeder).state, kFeederRunning);
    UpdateFileStreamFeeder(feeder);
    EXPECT_EQ(F(feeder).state, kFeederIdle);
    EXPECT_EQ(F(feeder).stop_request, 0);
    EXPECT_EQ(F(feeder).queue.count, 0);
    EXPECT_EQ(gDeviceScript.Count(kDeviceSlotOpen), 0u) << "a stop request keeps the pump from opening";
    DestroyFileStreamFeeder(feeder);
  }
}

// A played-out feeder is reset inside the stop call itself, with no device call and no later
// update. The state, phase and in-flight word are forced here, so the reset must clear the global
// read slot too, or other feeders could not read.
TEST_F(FeederTest, StopWhenPlayedOutResetsAtOnceWithoutTheDevice) {
  MakePool(2, 1024);
  const uint32_t feeder = MakeFeeder();
  QueueFileStreamRequest(feeder, 0u, path_, 0, 100, 0);
  F(feeder).state = kFeederPlayedOut;
  F(feeder).device_phase = kDevicePhaseReading;
  *gFeederReadInFlight = 1u;
  gDeviceScript.calls.clear();
  StopFileStreamFeeder(feeder);
  EXPECT_TRUE(gDeviceScript.calls.empty());
  EXPECT_EQ(F(feeder).state, kFeederIdle);
  EXPECT_EQ(F(feeder).device_phase, kDevicePhaseNone);
  EXPECT_EQ(F(feeder).queue.count, 0);
  EXPECT_EQ(*gFeederReadInFlight, 0u);
  DestroyFileStreamFeeder(feeder);
}

// Destroying a running feeder has to stop it and then service the device until it settles, since
// the device may still be using the feeder's memory. Three busy answers and one idle make four
// rounds of service and status, and the release comes last.
TEST_F(FeederTest, TeardownServicesARunningFeederUntilItIsIdle) {
  const uint32_t pool = MakePool(2, 1024);
  const uint32_t feeder = MakeFeeder();
  StartFileStreamFeeder(feeder);
  gDeviceScript.calls.clear();
  gDeviceScript.after_close = {kDeviceBusy, kDeviceBusy, kDeviceBusy, kDeviceIdle};
  DestroyFileStreamFeeder(feeder);
  EXPECT_EQ(gDeviceScript.Count(kDeviceSlotService), 4u);
  EXPECT_EQ(gDeviceScript.Count(kDeviceSlotStatus), 4u);
  EXPECT_EQ(gDeviceScript.calls.back().slot, kDeviceSlotRelease);
  EXPECT_EQ(GuestRecord<StreamBufferPool>(pool)->streams, 0u);
}

// One update turns a device failure during a read into a failed feeder. It must also drop the
// chain's read request and clear the global in-flight word, because a slot left at 1 would block
// gathers by any feeder.
TEST_F(FeederTest, DeviceFailureFailsTheFeederAndFreesTheReadSlot) {
  MakePool(4, 1000);
  const uint32_t feeder = ReadingFeeder(8000.0f, 4000);
  gDeviceScript.statuses = {kDeviceBusy};
  PumpFeederReads(feeder);
  ASSERT_EQ(F(feeder).device_phase, kDevicePhaseReading);
  ASSERT_EQ(*gFeederReadInFlight, 1u);
  gDeviceScript.statuses = {kDeviceFailed};
  UpdateFileStreamFeeder(feeder);
  EXPECT_EQ(GetFeederState(feeder), kFeederFailed);
  EXPECT_EQ(Chain(feeder).read_request, 0u);
  EXPECT_EQ(*gFeederReadInFlight, 0u);
  DestroyFileStreamFeeder(feeder);
}

// Walks one range through opening, open and closed. The keep flag decides what happens to the
// request at opening: with 1 it stays queued and is opened again after the range closes, with 0 it
// is removed.
TEST_F(FeederTest, PumpOpensOnlyOnAnIdleDeviceAndHonoursTheKeepFlag) {
  MakePool(4, 1000);
  const uint32_t feeder = MakeFeeder();
  QueueFileStreamRequest(feeder, 9u, path_, 0, 500, 1);
  StartFileStreamFeeder(feeder);
  F(feeder).stop_request = 1;
  gDeviceScript.calls.clear();
  EXPECT_EQ(PumpFeederReads(feeder), 0u);
  EXPECT_TRUE(gDeviceScript.calls.empty()) << "a pending stop keeps the device untouched";
  F(feeder).stop_request = 0;

  // A busy device belongs to an earlier operation, so the pump returns 0 and leaves the phase
  // alone until the device reports idle.
  gDeviceScript.statuses = {kDeviceBusy};
  EXPECT_EQ(PumpFeederReads(feeder), 0u);
  EXPECT_EQ(gDeviceScript.Count(kDeviceSlotOpen), 0u);
  // The pump asks for the status before and after opening. Idle then busy starts the open and
  // leaves it unfinished, which makes the opening phase visible.
  gDeviceScript.statuses = {kDeviceIdle, kDeviceBusy};
  EXPECT_EQ(PumpFeederReads(feeder), 1u);
  ASSERT_EQ(gDeviceScript.Count(kDeviceSlotOpen), 1u);
  EXPECT_EQ(gDeviceScript.Last(kDeviceSlotOpen)->a, 9u);
  // The path handed to the device lies in the feeder's own current record, four bytes in, and not
  // in the queue entry. It stays valid when the entry is removed or reused.
  EXPECT_EQ(gDeviceScript.Last(kDeviceSlotOpen)->b, feeder + offsetof(FileStreamFeeder, current) + 4u);
  EXPECT_EQ(F(feeder).device_phase, kDevicePhaseOpening);
  EXPECT_EQ(Chain(feeder).reading_ended, 0u);
  EXPECT_EQ(F(feeder).queue.count, 1) << "a kept request stays queued";
  EXPECT_EQ(Chain(feeder).range_length, 500);

  // Opened; the range counts as read at once here (nothing of it left to
  // read once its bytes are filled), so the range closes and opens again.
  gDeviceScript.statuses = {kDeviceComplete};
  PumpFeederReads(feeder);
  EXPECT_EQ(F(feeder).device_phase, kDevicePhaseOpen);
  Chain(feeder).range_length = 0;
  PumpFeederReads(feeder);
  EXPECT_EQ(F(feeder).device_phase, kDevicePhaseClosed);
  EXPECT_EQ(Chain(feeder).reading_ended, 1u);
  gDeviceScript.statuses = {kDeviceIdle, kDeviceBusy};
  PumpFeederReads(feeder);
  EXPECT_EQ(gDeviceScript.Count(kDeviceSlotOpen), 2u);

  // Keep flag 0: removed when opened.
  F(feeder).queue.count = 0;
  // The count and the indices have to agree, so an empty queue needs count 0 and the read index
  // equal to the write index.
  F(feeder).queue.read_index = F(feeder).queue.write_index;
  F(feeder).device_phase = kDevicePhaseNone;
  QueueFileStreamRequest(feeder, 3u, path_, 0, 500, 0);
  gDeviceScript.statuses = {kDeviceIdle, kDeviceBusy};
  PumpFeederReads(feeder);
  EXPECT_EQ(F(feeder).queue.count, 0);
  DestroyFileStreamFeeder(feeder);
}

// A gather adds buffers until the chain would hold more seconds than its threshold. Reaching the
// threshold exactly is not enough: one buffer makes 1 s against the pool's minimum of 1 s, so a
// second is taken.
TEST_F(FeederTest, GathersPadElementsAndUseTheFirstThenTheChainThreshold) {
  MakePool(8, 1000);
  // 8,000 bits per second: a buffer of 1,000 bytes holds one second.
  const uint32_t feeder = ReadingFeeder(8000.0f, 10000);
  Chain(feeder).refill_seconds = 3.5f;
  gDeviceScript.calls.clear();
  gDeviceScript.statuses = {kDeviceBusy};
  EXPECT_EQ(PumpFeederReads(feeder), 1u);
  // The first read's threshold is the pool's 1 s: two buffers make 2 s.
  EXPECT_EQ(ElementCounts(feeder), (std::vector<uint64_t>{1024u, 1024u}));
  const GatherElement& first = GuestRecord<GatherElement>(F(feeder).elements)[0];
  // The first element points at the data of the first pending buffer. Buffers of an unfinished
  // read wait on the pending list and do not count as ready until the device completes.
  EXPECT_EQ(first.data, GuestRecord<StreamBuffer>(Chain(feeder).pending)->data);
  ASSERT_EQ(gDeviceScript.calls.size(), 3u);  // seek, read, status
  EXPECT_EQ(gDeviceScript.calls[0].slot, kDeviceSlotSeek);
  EXPECT_EQ(gDeviceScript.calls[0].offset, 0u);
  EXPECT_EQ(gDeviceScript.calls[1].slot, kDeviceSlotRead);
  EXPECT_EQ(gDeviceScript.calls[1].a, uint32_t{F(feeder).elements});
  EXPECT_EQ(gDeviceScript.calls[1].b, 2u);
  EXPECT_EQ(*gFeederReadInFlight, 1u);

  gDeviceScript.statuses = {kDeviceComplete};
  EXPECT_EQ(PumpFeederReads(feeder), 1u);
  EXPECT_EQ(F(feeder).elements_in_use, 0);
  EXPECT_EQ(*gFeederReadInFlight, 0u);
  // The elements ask for 1,024 bytes each, but the chain counts the 1,000 that belong to the
  // range. The padding must not leak into the ready bytes or into the next seek, which goes to
  // 2,000 and not 2,048.
  EXPECT_EQ(SumReadyBytes(F(feeder).chain), 2000);
  // Later reads use the chain's own 3.5 s: two more buffers.
  gDeviceScript.calls.clear();
  gDeviceScript.statuses = {kDeviceBusy};
  PumpFeederReads(feeder);
  // The chain already holds 2 s. One more buffer makes 3 s, below 3.5, and the second makes 4 s,
  // so the gather stops at two.
  EXPECT_EQ(ElementCounts(feeder), (std::vector<uint64_t>{1024u, 1024u}));
  EXPECT_EQ(gDeviceScript.Last(kDeviceSlotSeek)->offset, 2000u);
  DestroyFileStreamFeeder(feeder);
}

// At 1,000,000,000 bits per second a buffer lasts 3.2 ms, so the threshold in seconds never ends
// the gather. Two buffers are 800,000 bytes and do not pass the limit; the third makes 1,200,000
// and does. A fourth buffer is free and the range has bytes for it, so neither of those is what
// stops the gather.
TEST_F(FeederTest, AGatherStopsOnceMoreThanTheByteLimitIsGathered) {
  MakePool(4, 400000);
  const uint32_t feeder = ReadingFeeder(1.0e9f, 4u * 400000u);
  gDeviceScript.statuses = {kDeviceBusy};
  PumpFeederReads(feeder);
  EXPECT_EQ(ElementCounts(feeder), (std::vector<uint64_t>(3, 400000u)));
  DestroyFileStreamFeeder(feeder);
}

// The two conditions are tested one at a time. First the chain is current and the global slot is
// taken; then the slot is free and the pool names no neediest chain. Either one alone must keep
// the read from being issued.
TEST_F(FeederTest, NoGatherWhileAnotherReadIsInFlightOrAnotherChainIsCurrent) {
  MakePool(8, 1000);
  const uint32_t feeder = ReadingFeeder(8000.0f, 10000);
  *gFeederReadInFlight = 1u;
  gDeviceScript.calls.clear();
  PumpFeederReads(feeder);
  EXPECT_EQ(gDeviceScript.Count(kDeviceSlotRead), 0u);
  *gFeederReadInFlight = 0u;
  GuestRecord<StreamBufferPool>(*gStreamSystem)->neediest = 0u;
  PumpFeederReads(feeder);
  EXPECT_EQ(gDeviceScript.Count(kDeviceSlotRead), 0u);
  DestroyFileStreamFeeder(feeder);
}

// The end-of-input mark alone does not drain the feeder: the queue must be empty and the current
// range closed as well. The mark is set before the request is queued, so the feeder cannot take
// the mark to mean that nothing is left.
TEST_F(FeederTest, DrainsOnlyOnceTheLastQueuedRangeIsClosed) {
  MakePool(2, 1000);
  const uint32_t feeder = MakeFeeder();
  StartFileStreamFeeder(feeder);
  MarkFeederInputEnd(feeder);
  // An open range with nothing left to read closes in this update, while
  // the last request still waits: the feeder keeps running to open it.
  F(feeder).device_phase = kDevicePhaseOpen;
  QueueFileStreamRequest(feeder, 0u, path_, 0, 0, 0);
  UpdateFileStreamFeeder(feeder);
  EXPECT_EQ(F(feeder).device_phase, kDevicePhaseClosed);
  EXPECT_EQ(GetFeederState(feeder), kFeederRunning);
  UpdateFileStreamFeeder(feeder);
  EXPECT_EQ(gDeviceScript.Count(kDeviceSlotOpen), 1u);
  // The last range opened, read and closed: draining, then played out.
  gDeviceScript.statuses = {kDeviceComplete};
  // A single update carries the empty range from opening to closed and the feeder on to played
  // out, since there are no bytes to read and no buffers waiting at the consumer.
  UpdateFileStreamFeeder(feeder);
  EXPECT_EQ(F(feeder).device_phase, kDevicePhaseClosed);
  EXPECT_EQ(GetFeederState(feeder), kFeederPlayedOut);
  DestroyFileStreamFeeder(feeder);
}

// Buffers filled straight through the chain, as a completed read leaves them.
class FeederRingTest : public FeederTest {
 protected:
  // Skips the pump and the device: buffers are acquired against a 4,000 byte range, put on the
  // pending list and committed, which makes them ready for the ring. The feeder is never started,
  // and up to four buffers can be filled.
  uint32_t FilledFeeder(int32_t buffers) {
    pool_ = MakePool(4, 1000);
    const uint32_t feeder = MakeFeeder();
    StartStreamRange(F(feeder).chain, path_, 0, 4000);
    for (int32_t i = 0; i < buffers; ++i) AppendPendingBuffer(F(feeder).chain, AcquireReadBuffer(F(feeder).chain));
    CommitPendingBuffers(F(feeder).chain);
    return feeder;
  }
  // Takes the next span as the ring's consumer would, through the ring's virtual slot. This does
  // not give the bytes back; Release does that separately.
  EngineSpan Consume() {
    const uint32_t span = arena_.Take(sizeof(EngineSpan));
    CallVirtualSlotTwoExclusive(ring_, span);
    return *GuestRecord<EngineSpan>(span);
  }
  uint32_t pool_ = 0;
};

// A buffer moves from the ready list to the consumed list when it is handed over, and stays there
// until its bytes are released. Taking a span with Consume therefore leaves the count at 2.
TEST_F(FeederRingTest, OneBufferAtTheConsumerIsAlwaysHandedOverThenTheRateLimits) {
  const uint32_t feeder = FilledFeeder(3);
  // Rate 0: the limit is 0 bytes, so only the first two buffers go over.
  TransferFeederRing(feeder);
  TransferFeederRing(feeder);
  TransferFeederRing(feeder);
  EXPECT_EQ(CountConsumedBuffers(F(feeder).chain), 2u);
  const EngineSpan span = Consume();
  EXPECT_EQ(span.position, GuestRecord<StreamBuffer>(Chain(feeder).consumed)->data);
  EXPECT_EQ(span.length, 1000u);
  // A limit of rate x 1/32 bytes: 64,000 bits per second allow 2,000, which
  // wait already; 64,100 allow 2,003.
  Chain(feeder).rate = 64000.0f;
  TransferFeederRing(feeder);
  EXPECT_EQ(CountConsumedBuffers(F(feeder).chain), 2u);
  // The limit has to be greater than the waiting bytes, not equal to them: 64,100 / 32 is
  // 2,003.125, just above 2,000, so the third buffer goes over.
  Chain(feeder).rate = 64100.0f;
  TransferFeederRing(feeder);
  EXPECT_EQ(CountConsumedBuffers(F(feeder).chain), 3u);
  DestroyFileStreamFeeder(feeder);
}

// Released bytes are charged to the head of the consumed list by length. A buffer returns to the
// pool's free list when its remaining count reaches zero, and the excess moves on to the next
// buffer.
TEST_F(FeederRingTest, ReleasedSpansLowerRecycleAndCarryOver) {
  const uint32_t feeder = FilledFeeder(3);
  // This rate gives a limit of 31,250,000 bytes, far above the 3,000 filled, so the limit plays no
  // part here.
  Chain(feeder).rate = 1.0e9f;
  for (int i = 0; i < 3; ++i) TransferFeederRing(feeder);
  ASSERT_EQ(CountConsumedBuffers(F(feeder).chain), 3u);
  // The three addresses are saved now because recycling relinks the buffers, and the links could
  // not be followed from the head afterwards.
  const uint32_t head = Chain(feeder).consumed;
  const uint32_t second = GetLinkNext(head);
  const uint32_t third = GetLinkNext(second);
  for (int i = 0; i < 3; ++i) Consume();
  const uint32_t free_before = FreeBuffers(pool_);
  const uint32_t data = GuestRecord<StreamBuffer>(head)->data;
  // Shorter than the head's count: only the count drops.
  Release(data, 300);
  TransferFeederRing(feeder);
  EXPECT_EQ(GuestRecord<StreamBuffer>(head)->valid_bytes, 700);
  EXPECT_EQ(FreeBuffers(pool_), free_before);
  // Equal: recycled.
  Release(data + 300, 700);
  TransferFeederRing(feeder);
  EXPECT_EQ(Chain(feeder).consumed, second);
  EXPECT_EQ(FreeBuffers(pool_), free_before + 1);
  // Longer: recycled, and the rest counts against the next buffer.
  Release(GuestRecord<StreamBuffer>(second)->data, 1200);
  TransferFeederRing(feeder);
  EXPECT_EQ(Chain(feeder).consumed, third);
  EXPECT_EQ(GuestRecord<StreamBuffer>(third)->valid_bytes, 800);
  EXPECT_EQ(FreeBuffers(pool_), free_before + 2);
  EXPECT_EQ(Passed(), 0u);
  // Released bytes with no buffer at the consumer: reported and put back.
  Release(GuestRecord<StreamBuffer>(third)->data + 200, 800);
  TransferFeederRing(feeder);
  Release(0x1234u, 10);
  TransferFeederRing(feeder);
  EXPECT_EQ(ReportTexts().back(), Text(kTextFeederReleasedWithoutBuffer));
  // The ten bytes are still in queue 0 after the transfer, so the unmatched release is not lost.
  EXPECT_EQ(GetQueuedLength(ring_, 0), 10u);
  DestroyFileStreamFeeder(feeder);
}

}  // namespace
}  // namespace korvend::soundengine::test
