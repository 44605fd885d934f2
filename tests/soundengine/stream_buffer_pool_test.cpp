// The stream buffer pool: rate shares and refill thresholds, membership,
// flushing and returning buffers; the queues' buffer flow, stealing, read
// planning, ranges, measures, the read request and the neediest stream.

#include "soundengine/core/engine_heap.h"
#include "soundengine/core/object_words.h"
#include "soundengine/stream/stream_buffer_pool.h"
#include "soundengine/stream/stream_pool_texts.h"
#include "tests/soundengine/engine_fixture.h"
#include "tests/soundengine/heap_buffer.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace korvend::soundengine::test {
namespace {

// Tests a stream buffer pool and the queues attached to it on hand-built guest records, with
// 800-byte buffers. A buffer goes from the pool's free list to a queue's pending list, is
// committed to ready, taken by the consumer, put on the consumed list and released to the pool; a
// new range moves ready buffers to the carried list. Tests often write rates, thresholds and byte
// counts straight into the records to set up a state, then call the function under test. Many use
// a rate of 8 bits per second, at which one byte lasts one second.
constexpr int32_t kBufferSize = 800;
constexpr int32_t kMaxBuffers = 16;
constexpr uint32_t kBufferBlock = kStreamBufferHeaderSize + kBufferSize;
// Seconds that `buffers` buffers hold at `rate` bits per second.
float BufferSeconds(float buffers, float rate) { return buffers * kBufferSize * 8.0f / rate; }

class StreamPoolTest : public EngineTest {
 protected:
  StreamPoolTest() : heap_buffer_(kHeapBytes) {}
  void SetUp() override {
    EngineTest::SetUp();
    MakePool(10);
  }

  // A pool of `count` tagged buffers, every one free, buffer 0 at the head.
  void MakePool(int32_t count) {
    StreamBufferPool& p = Pool();
    // Clears the stream list too, so this must run before a test makes its queues, or after it has
    // destroyed them.
    p = StreamBufferPool{};
    p.allocator = heap_buffer_.heap();
    // May exceed the 16 buffers that exist: the share arithmetic works from this count, while the
    // free list gets the real ones.
    p.buffer_count = count;
    p.buffer_size = kBufferSize;
    p.seconds_per_stream = 0.5f;
    p.minimum_seconds = 1.0f;
    // Runs backwards because each buffer is pushed at the head; buffer 0 is pushed last and handed
    // out first.
    for (int32_t i = std::min(count, kMaxBuffers) - 1; i >= 0; --i) {
      const uint32_t block = data_.address() + static_cast<uint32_t>(i) * kBufferBlock;
      std::memcpy(GuestRecord<uint8_t>(block), "SBUF", 4);
      StreamBuffer& b = Buffer(BufferAt(i));
      b = StreamBuffer{};
      b.file_offset = kFreeBufferOffset;
      b.capacity = static_cast<uint32_t>(kBufferSize);
      b.data = block + kStreamBufferHeaderSize;
      b.next = p.free_list;
      p.free_list = BufferAt(i);
    }
  }
  uint32_t pool() const { return pool_.address(); }
  StreamBufferPool& Pool() const { return *pool_.as<StreamBufferPool>(); }
  uint32_t BufferAt(int32_t i) const { return buffers_.address() + static_cast<uint32_t>(i) * sizeof(StreamBuffer); }
  static StreamBuffer& Buffer(uint32_t buffer) { return *GuestRecord<StreamBuffer>(buffer); }
  static StreamQueue& Queue(uint32_t queue) { return *GuestRecord<StreamQueue>(queue); }
  // A zero rate leaves the queue passive. For a rated one SetStreamRate also shares out the pool
  // again, which the tests rely on when they read thresholds straight afterwards.
  uint32_t NewQueue(float rate) {
    const uint32_t queue = CreateStreamQueue(pool());
    if (rate != 0.0f) SetStreamRate(queue, rate);
    return queue;
  }
  // The indexes of a list's buffers, head first.
  std::vector<int32_t> Indexes(uint32_t head) const {
    std::vector<int32_t> indexes;
    for (uint32_t b = head; b != 0u; b = GetLinkNext(b)) {
      indexes.push_back(static_cast<int32_t>((b - buffers_.address()) / sizeof(StreamBuffer)));
    }
    return indexes;
  }
  // Free buffers read at `offset` onwards, one per byte count, on `ready`.
  void AddReady(uint32_t queue, int64_t offset, std::initializer_list<int32_t> bytes) {
    // Buffers follow each other in the file: offset 1000 with counts 200 and 300 gives data at
    // 1000 and 1200. Going through pending and commit puts them on `ready` in that order.
    for (int32_t count : bytes) {
      const uint32_t b = PopFree();
      Buffer(b).file_offset = static_cast<uint64_t>(offset);
      Buffer(b).valid_bytes = count;
      offset += count;
      AppendPendingBuffer(queue, b);
    }
    CommitPendingBuffers(queue);
  }
  // Takes the head directly, past the read planning of AcquireReadBuffer, so the caller sets
  // offset and byte count itself. The free list must not be empty.
  uint32_t PopFree() {
    const uint32_t b = Pool().free_list;
    Pool().free_list = GetLinkNext(b);
    SetLinkNext(b, 0u);
    return b;
  }
  size_t CountReportsStarting(const GuestGlobalBase& text) const {
    const std::vector<std::string> texts = ReportTexts();
    return static_cast<size_t>(std::count_if(texts.begin(), texts.end(),
                                             [&](const std::string& t) { return t.rfind(Text(text), 0) == 0; }));
  }

  static constexpr int32_t kHeapBytes = 32 * 1024;
  HeapBuffer heap_buffer_;
  GuestStackScratch pool_{sizeof(StreamBufferPool)};
  GuestStackScratch buffers_{kMaxBuffers * sizeof(StreamBuffer)};
  GuestStackScratch data_{kMaxBuffers * kBufferBlock};
};

// A threshold is the share less 1.5 buffers, but not below 0: shares of 7, 3, 2 and 1 give 5.5,
// 1.5, 0.5 and 0.
struct ShareCase {
  int32_t buffers;
  std::vector<float> rates;  // in attach order (the list holds them reversed)
  std::vector<float> thresholds;  // in buffers, in attach order
};

TEST_F(StreamPoolTest, RatedStreamsGetThresholdsFromTheirShares) {
  const ShareCase cases[] = {
      // Shares 7 and 3 (7.5 and 2.5 truncated, the remainder to the rate-1
      // stream of least coverage): 5.5 and 1.5 buffers.
      {10, {3.0f, 1.0f}, {5.5f, 1.5f}},
      // Equal coverage: the remainder goes to the head of the list (the newest);
      // a share of two buffers holds half a buffer, a share of one none.
      {3, {1.0f, 1.0f}, {0.0f, 0.5f}},
      {2, {2.0f, 2.0f}, {0.0f, 0.0f}},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.buffers);
    MakePool(c.buffers);
    std::vector<uint32_t> queues;
    for (float rate : c.rates) queues.push_back(NewQueue(rate));
    for (size_t k = 0; k < queues.size(); ++k) {
      EXPECT_FLOAT_EQ(Queue(queues[k]).refill_seconds, BufferSeconds(c.thresholds[k], c.rates[k])) << k;
    }
    for (uint32_t queue : queues) DestroyStreamQueue(queue);
  }
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(StreamPoolTest, PassiveStreamsKeepTheirThresholdsAndAreNotCounted) {
  const uint32_t a = NewQueue(0.0f);
  const uint32_t b = NewQueue(0.0f);
  Queue(a).refill_seconds = 7.0f;
  RedistributeStreamBuffers(pool());
  EXPECT_EQ(CountRatedStreams(pool()), 0);
  EXPECT_EQ(StreamHasRate(b), 0);
  EXPECT_FLOAT_EQ(Queue(a).refill_seconds, 7.0f);
  EXPECT_EQ(GetWordAtFour(a), heap_buffer_.heap());
  EXPECT_EQ(Pool().streams, b);
  EXPECT_EQ(GetLinkNext(b), a);
}

TEST_F(StreamPoolTest, BeyondOneHundredTwentyEightRatedStreamsOnlyTheFirstGetSharesWithOneWarning) {
  // 256 buffers over 128 sharers give 2 each, hence a threshold of half a buffer.
  MakePool(256);
  std::vector<uint32_t> queues;
  for (int i = 0; i < 129; ++i) queues.push_back(NewQueue(0.0f));
  for (uint32_t queue : queues) {
    // Written directly, since SetStreamRate would redistribute for each queue and overwrite the
    // marker value 7 set below.
    Queue(queue).rate = 8.0f;
    Queue(queue).refill_seconds = 7.0f;
  }
  RedistributeStreamBuffers(pool());
  // The list holds the first attached queue last.
  EXPECT_FLOAT_EQ(Queue(queues.front()).refill_seconds, 7.0f);
  for (size_t k = 1; k < queues.size(); ++k) {
    ASSERT_FLOAT_EQ(Queue(queues[k]).refill_seconds, BufferSeconds(0.5f, 8.0f)) << k;
  }
  EXPECT_EQ(CountReportsStarting(kTextTooManyRatedStreams), 1u);
  EXPECT_EQ(Passed(), 1u);
}

TEST_F(StreamPoolTest, DetachingRelinksTheListAndReportsAQueueNotInIt) {
  const uint32_t a = NewQueue(1.0f);
  const uint32_t b = NewQueue(1.0f);
  const uint32_t c = NewQueue(1.0f);
  DetachStreamFromPool(pool(), b);
  EXPECT_EQ(GetLinkNext(c), a);
  EXPECT_EQ(GetLinkNext(b), 0u);
  // c and a now split the ten buffers, and 5 - 1.5 = 3.5.
  EXPECT_FLOAT_EQ(Queue(c).refill_seconds, BufferSeconds(3.5f, 1.0f));  // shares 5 and 5

  // A leftover link on a queue that is no longer listed: the call finds no match, reports it and
  // still clears the link.
  SetLinkNext(b, c);
  DetachStreamFromPool(pool(), b);
  EXPECT_EQ(GetLinkNext(b), 0u);
  EXPECT_EQ(CountReportsStarting(kTextStreamNotInPool), 1u);

  DetachStreamFromPool(pool(), c);
  DetachStreamFromPool(pool(), a);
  EXPECT_EQ(Pool().streams, 0u);
  SetLinkNext(a, c);
  Queue(a).refill_seconds = 7.0f;
  DetachStreamFromPool(pool(), a);  // an empty list: nothing changes
  EXPECT_EQ(GetLinkNext(a), c);
  EXPECT_EQ(Passed(), 1u);
}

TEST_F(StreamPoolTest, FlushingReturnsCarriedReadyPendingAndConsumedBuffersInThatOrder) {
  const uint32_t q = NewQueue(8.0f);
  StartStreamRange(q, 0u, 0, 10000);
  AddReady(q, 0, {100});  // buffer 0, carried into the next range
  // Starting a range moves what is still ready to the carried list and sets the position to the
  // new start, 1000.
  StartStreamRange(q, 5u, 1000, 10000);
  AddReady(q, 1000, {200, 300});  // buffers 1 and 2
  const uint32_t consumed = PopFree();  // buffer 3
  Buffer(consumed).valid_bytes = 50;
  AppendConsumedBuffer(q, consumed);
  const uint32_t pending = AcquireReadBuffer(q);  // buffer 4
  AppendPendingBuffer(q, pending);
  ASSERT_EQ(Queue(q).acquired, 1u);

  FlushStreamQueue(q);
  const std::vector<int32_t> free = Indexes(Pool().free_list);
  // Each returned buffer becomes the new head, so the list reads backwards: 0 went first, then 1
  // and 2, then 4, and last 3.
  EXPECT_EQ(std::vector<int32_t>(free.begin(), free.begin() + 5), (std::vector<int32_t>{3, 4, 2, 1, 0}));
  // Gives 2300: flushing moves the position past ready and pending data as if it had been taken.
  // The 50 bytes in the consumed buffer add nothing.
  EXPECT_EQ(Queue(q).position, 1000 + 200 + 300 + kBufferSize);  // not over the carried buffer
  EXPECT_EQ(Queue(q).acquired, 0u);
  EXPECT_EQ(Queue(q).range_cookie, 5u);
  EXPECT_FLOAT_EQ(Queue(q).rate, 8.0f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Buffer(BufferAt(i)).file_offset, kFreeBufferOffset) << i;
  EXPECT_EQ(Queue(q).ready | Queue(q).carried | Queue(q).pending | Queue(q).consumed, 0u);
  EXPECT_EQ(Passed(), 0u);
}

TEST_F(StreamPoolTest, ALinkedOrUntaggedBufferIsReportedAndStillReturned) {
  const uint32_t untagged = PopFree();
  const uint32_t linked = PopFree();
  // PopFree cleared the link; setting it makes the buffer look as if it were still on a list,
  // which is reported without stopping the return.
  SetLinkNext(linked, BufferAt(9));
  ReturnBufferToPool(pool(), linked);
  EXPECT_EQ(Pool().free_list, linked);
  EXPECT_EQ(CountReportsStarting(kTextBufferStillLinked), 1u);

  GuestRecord<uint8_t>(Buffer(untagged).data - kStreamBufferHeaderSize)[2] = 'X';
  ReturnBufferToPool(pool(), untagged);
  EXPECT_EQ(Pool().free_list, untagged);
  EXPECT_EQ(GetLinkNext(untagged), linked);
  EXPECT_EQ(CountReportsStarting(kTextBufferTagMismatch), 1u);
}

TEST_F(StreamPoolTest, AQueueWithoutMemoryIsReportedAndNull) {
  HeapBuffer tiny(96);
  Pool().allocator = tiny.heap();
  EXPECT_EQ(CreateStreamQueue(pool()), 0u);
  EXPECT_EQ(CountReportsStarting(kTextStreamQueueNoMemory), 1u);
  EXPECT_EQ(Pool().streams, 0u);
}

TEST_F(StreamPoolTest, NullBuffersAreReportedAndNotAppended) {
  const uint32_t q = NewQueue(8.0f);
  AppendPendingBuffer(q, 0u);
  AppendConsumedBuffer(q, 0u);
  EXPECT_EQ(CountReportsStarting(kTextAppendNullBuffer), 2u);
  EXPECT_EQ(Queue(q).pending | Queue(q).consumed, 0u);
}

TEST_F(StreamPoolTest, StealingTakesFromTheBestSuppliedOtherQueueAndKeepsOneReadyBuffer) {
  // The three AddReady calls use up all six buffers, so TakeFreeBuffer has to steal.
  MakePool(6);
  const uint32_t rated = NewQueue(8.0f);
  const uint32_t passive = NewQueue(0.0f);
  const uint32_t requester = NewQueue(8.0f);
  AddReady(rated, 0, {800, 800});      // buffers 0, 1: 1,600 seconds
  AddReady(passive, 0, {100, 100});    // buffers 2, 3: the large time
  AddReady(requester, 0, {800, 800});  // buffers 4, 5
  // The passive queue holding data is the first victim.
  EXPECT_EQ(TakeFreeBuffer(pool(), requester), BufferAt(3));
  // The steal takes the tail, the data needed last, so the victim can play on from buffer 2.
  EXPECT_EQ(Indexes(Queue(passive).ready), std::vector<int32_t>{2});
  // Still the best supplied, with one ready buffer: no second candidate.
  EXPECT_EQ(TakeFreeBuffer(pool(), requester), 0u);
  // The requester itself best supplied: nothing.
  Queue(requester).rate = 1.0f;
  // Now the requester holds 1600 * 8 / 1 = 12800 seconds, against 1600 for `rated` and 100 for
  // `passive`.
  Queue(passive).rate = 8.0f;
  EXPECT_EQ(TakeFreeBuffer(pool(), requester), 0u);
  // A queue that reads no more keeps its buffers.
  Queue(requester).rate = 8.0f;
  Queue(rated).reading_ended = 1u;
  // This makes `rated` the best supplied at 12800 seconds, so its ended flag is what keeps its
  // buffers from being taken.
  Queue(rated).rate = 1.0f;
  EXPECT_EQ(TakeFreeBuffer(pool(), requester), 0u);
  EXPECT_EQ(Indexes(Queue(rated).ready), (std::vector<int32_t>{0, 1}));
}

TEST_F(StreamPoolTest, AStolenBufferIsPlannedAgainAtItsOffset) {
  MakePool(3);
  const uint32_t victim = NewQueue(1.0f);
  const uint32_t thief = NewQueue(8.0f);
  ASSERT_EQ(StartStreamRange(victim, 0u, 4000, 5000), 1);
  AddReady(victim, 4000, {800, 800});
  const uint64_t stolen_offset = Buffer(BufferAt(1)).file_offset;
  EXPECT_EQ(TakeFreeBuffer(pool(), thief), BufferAt(2));  // the free list first
  const uint32_t stolen = TakeFreeBuffer(pool(), thief);
  ASSERT_EQ(stolen, BufferAt(1));
  EXPECT_EQ(Indexes(Queue(victim).ready), std::vector<int32_t>{0});
  ReleaseStreamBuffer(thief, stolen);
  // Buffer 0 still covers 4000 to 4800, so the victim's next planned read starts at 4800 again. A
  // steal costs a second read but leaves no gap in the data.
  const uint32_t again = AcquireReadBuffer(victim);
  EXPECT_EQ(again, BufferAt(1));
  EXPECT_EQ(Buffer(again).file_offset, stolen_offset);
  EXPECT_EQ(Buffer(again).valid_bytes, 800);
}

TEST_F(StreamPoolTest, PlannedReadsStopAtTheRangeEnd) {
  const uint32_t q = NewQueue(8.0f);
  ASSERT_EQ(StartStreamRange(q, 0u, 100, 2000), 1);
  // The range ends at 100 + 2000 = 2100: reads start at 100, 900 and 1700, and the last is cut to
  // 400 bytes.
  const int32_t expected[] = {800, 800, 400};
  for (int32_t bytes : expected) {
    const uint32_t b = AcquireReadBuffer(q);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(Buffer(b).valid_bytes, bytes);
    AppendPendingBuffer(q, b);
  }
  EXPECT_EQ(Buffer(GetLinkNext(GetLinkNext(Queue(q).pending))).file_offset, 1700u);
  // With the range planned to its end, no buffer may leave the free list or lose its free mark.
  const uint32_t head = Pool().free_list;
  EXPECT_EQ(AcquireReadBuffer(q), 0u);
  EXPECT_EQ(Pool().free_list, head);
  EXPECT_EQ(Buffer(head).file_offset, kFreeBufferOffset);
  EXPECT_EQ(IsRangeFullyRead(q), 0);  // pending reads do not count
  CommitPendingBuffers(q);
  EXPECT_EQ(IsRangeFullyRead(q), 1);
  EXPECT_EQ(Queue(q).acquired, 0u);
}

TEST_F(StreamPoolTest, CarriedBuffersGoFirstAndHoldBackTheNextRange) {
  const uint32_t q = NewQueue(8.0f);
  ASSERT_EQ(StartStreamRange(q, 1u, 0, 1000), 1);
  AddReady(q, 0, {600, 400});
  ASSERT_EQ(StartStreamRange(q, 2u, 0, 500), 1);
  AddReady(q, 0, {500});
  // Refused while carried buffers remain, and the current range stays as it was; the same call
  // succeeds at the end, once they are taken.
  EXPECT_EQ(StartStreamRange(q, 3u, 0, 700), 0);
  EXPECT_EQ(Queue(q).range_cookie, 2u);
  EXPECT_EQ(Queue(q).range_length, 500);
  EXPECT_EQ(SumCarriedBytes(q), 1000);
  EXPECT_EQ(TakeNextBuffer(q), BufferAt(0));
  EXPECT_EQ(TakeNextBuffer(q), BufferAt(1));
  // Carried bytes belong to the range before, so taking them does not move the position of the
  // current one.
  EXPECT_EQ(Queue(q).position, 0);
  EXPECT_EQ(TakeNextBuffer(q), BufferAt(2));
  EXPECT_EQ(Queue(q).position, 500);
  EXPECT_EQ(TakeNextBuffer(q), 0u);
  EXPECT_EQ(StartStreamRange(q, 3u, 0, 700), 1);
}

TEST_F(StreamPoolTest, ConsumptionCountsTheBytesTheConsumerStillHolds) {
  const uint32_t q = NewQueue(8.0f);
  ASSERT_EQ(StartStreamRange(q, 0u, 0, 1000), 1);
  AddReady(q, 0, {600, 400});
  AppendConsumedBuffer(q, TakeNextBuffer(q));
  AppendConsumedBuffer(q, TakeNextBuffer(q));
  EXPECT_EQ(CountConsumedBuffers(q), 2u);
  EXPECT_EQ(IsRangeFullyConsumed(q), 0);
  // Setting the byte count to 0 plays a consumer that has used up the buffer. The check goes by
  // bytes left, not by buffers: the last one is still listed when the range counts as consumed.
  Buffer(Queue(q).consumed).valid_bytes = 0;
  ReleaseStreamBuffer(q, PopConsumedBuffer(q));
  EXPECT_EQ(SumConsumedBytes(q), 400);
  EXPECT_EQ(IsRangeFullyConsumed(q), 0);
  Buffer(Queue(q).consumed).valid_bytes = 0;
  EXPECT_EQ(IsRangeFullyConsumed(q), 1);
}

TEST_F(StreamPoolTest, SecondsHeldAndThePoolTarget) {
  const uint32_t q = NewQueue(8.0f);
  EXPECT_FLOAT_EQ(ComputeBufferedSeconds(q), 0.0f);
  Queue(q).rate = 0.0f;
  EXPECT_FLOAT_EQ(ComputeBufferedSeconds(q), 0.0f);
  EXPECT_FLOAT_EQ(GetPoolTargetSeconds(pool(), 1), 1.0f);  // no rated stream: the minimum
  AddReady(q, 0, {100});
  EXPECT_FLOAT_EQ(ComputeBufferedSeconds(q), 1.0e9f);  // data at the zero rate
  Queue(q).rate = 8.0f;
  AppendPendingBuffer(q, PopFree());
  Buffer(Queue(q).pending).valid_bytes = 300;
  EXPECT_FLOAT_EQ(ComputeBufferedSeconds(q), 100.0f);
  EXPECT_FLOAT_EQ(Queue(q).buffered_seconds, 100.0f);
  // Buffered time counts the 100 ready bytes; queued time adds the 300 pending ones, 400 bytes at
  // one a second.
  EXPECT_FLOAT_EQ(ComputeQueuedSeconds(q), 400.0f);
  // Four rated streams at 0.5 s each make 2 s, and the second argument multiplies that: 6 s for 3.
  for (int i = 0; i < 3; ++i) NewQueue(1.0f);
  EXPECT_FLOAT_EQ(GetPoolTargetSeconds(pool(), 1), 2.0f);
  EXPECT_FLOAT_EQ(GetPoolTargetSeconds(pool(), 3), 6.0f);
}

// The request has two limits: it turns on below the pool target and off above refill_seconds. In
// between it keeps its value, so it does not flicker as data comes and goes.
TEST_F(StreamPoolTest, TheReadRequestStartsBelowTheTargetAndEndsAboveTheThreshold) {
  const uint32_t q = NewQueue(8.0f);
  ASSERT_EQ(StartStreamRange(q, 0u, 0, 100000), 1);
  UpdateStreamReadRequest(q);  // 0 s held, target 1 s
  EXPECT_EQ(GetStreamReadRequest(q), 1u);
  AddReady(q, 0, {8});  // 8 s
  Queue(q).refill_seconds = 8.0f;
  UpdateStreamReadRequest(q);  // exactly the threshold: still asking
  EXPECT_EQ(GetStreamReadRequest(q), 1u);
  AddReady(q, 8, {1});
  UpdateStreamReadRequest(q);
  EXPECT_EQ(GetStreamReadRequest(q), 0u);
  UpdateStreamReadRequest(q);  // 9 s is not below the 1 s target
  EXPECT_EQ(GetStreamReadRequest(q), 0u);
  // Below the threshold but the range is fully read.
  Queue(q).read_request = 1u;
  // The 9 ready bytes now cover the whole range, so the request ends although 9 s is below the
  // threshold of 20 s.
  Queue(q).range_length = 9;
  Queue(q).refill_seconds = 20.0f;
  UpdateStreamReadRequest(q);
  EXPECT_EQ(GetStreamReadRequest(q), 0u);
}

TEST_F(StreamPoolTest, TheNeediestStreamIsTheRatedAskingOneHoldingLeast) {
  const uint32_t a = NewQueue(8.0f);
  const uint32_t b = NewQueue(8.0f);
  const uint32_t c = NewQueue(8.0f);
  const uint32_t passive = NewQueue(0.0f);  // list: passive, c, b, a
  AddReady(a, 0, {100});
  AddReady(b, 0, {100});
  AddReady(c, 0, {50});
  // `passive` holds nothing and asks as well, yet is passed over because it has no rate; c wins
  // with 50 s against 100 s.
  for (uint32_t q : {a, b, c, passive}) Queue(q).read_request = 1u;
  SelectNeediestStream(pool());
  EXPECT_EQ(Pool().neediest, c);
  Queue(c).read_request = 0u;
  SelectNeediestStream(pool());
  EXPECT_EQ(Pool().neediest, b);  // equal to a, earlier in the list
  EXPECT_FLOAT_EQ(Queue(a).buffered_seconds, 100.0f);
  Queue(a).read_request = Queue(b).read_request = 0u;
  SelectNeediestStream(pool());
  // With no rated stream asking, the earlier choice is cleared, not kept.
  EXPECT_EQ(Pool().neediest, 0u);
}

}  // namespace
}  // namespace korvend::soundengine::test
