/*
 * A fixed set of read buffers is shared among the streams of a pool according to their data rates.
 * A buffer goes from the free list to a stream's pending list, becomes ready on commit, is taken
 * by the consumer, and returns to the pool after its time on the consumed list. Ready buffers left
 * over when a new range starts become carried and are taken first. The rates give each stream a
 * share of the buffers, the share gives a refill threshold, and the threshold decides when its
 * read request ends. No lock is taken here, so calls on one pool and its streams must not overlap.
 */
#include "soundengine/stream/stream_buffer_pool.h"

#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/object_words.h"
#include "soundengine/params/randomized_parameter.h"
#include "soundengine/stream/stream_pool_texts.h"

#include <array>
#include <cmath>
#include <cstring>

namespace korvend::soundengine {

GuestGlobal<be_u32> gStreamSystem{"gStreamSystem"};

namespace {

// The rate of a passive stream and the threshold of a one-buffer share.
constexpr float kStreamZero = 0.0f;
// The numerator of a stream's share.
constexpr float kStreamUnity = 1.0f;
// Seconds above any real coverage.
constexpr float kStreamLargeTime = 1.0e9f;
// Bits per second to bytes per second.
constexpr float kStreamRateScale = 0.125f;
constexpr int64_t kBitsPerByte = 8;
constexpr uint32_t kStreamQueueAlignment = 4;

StreamQueue& Queue(uint32_t queue) { return *GuestRecord<StreamQueue>(queue); }
StreamBufferPool& Pool(uint32_t pool) { return *GuestRecord<StreamBufferPool>(pool); }
StreamBuffer& Buffer(uint32_t buffer) { return *GuestRecord<StreamBuffer>(buffer); }

// Single precision to a 32-bit integer toward zero, saturating; NaN gives
// the smallest value.
int32_t TruncateSaturated(float value) {
  // NaN has to be tested first, since it fails both comparisons below. The limits keep the cast in
  // range, because converting a float outside the int32_t range is undefined.
  if (std::isnan(value)) return INT32_MIN;
  if (value >= 2147483648.0f) return INT32_MAX;
  if (value < -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// Keeps the low 32 bits. Callers compute in 64 bits and wrap here, which avoids signed overflow.
int32_t Wrapped(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// The link of the added buffer is left alone, so a whole chain can be added in one call;
// CommitPendingBuffers relies on this.
void AppendToList(be_u32& head, uint32_t buffer) {
  if (head == 0u) {
    head = buffer;
    return;
  }
  uint32_t last = head;
  while (GetLinkNext(last) != 0u) last = GetLinkNext(last);
  SetLinkNext(last, buffer);
}

// The head unlinked with its link cleared, or 0.
uint32_t PopList(be_u32& head) {
  const uint32_t buffer = head;
  if (buffer == 0u) return 0u;
  head = GetLinkNext(buffer);
  SetLinkNext(buffer, 0u);
  return buffer;
}

int64_t SumListBytes(uint32_t head) {
  int64_t total = 0;
  for (uint32_t b = head; b != 0u; b = GetLinkNext(b)) total += int32_t{Buffer(b).valid_bytes};
  return total;
}

void AppendNamedList(be_u32& head, uint32_t buffer) {
  if (buffer == 0u) return ReportEngineError(kReportError, kTextAppendNullBuffer.address());
  // Exactly one buffer is added: a link left from an earlier list would otherwise bring its
  // followers along.
  SetLinkNext(buffer, 0u);
  AppendToList(head, buffer);
}

// The buffer must already be unlinked from its stream's lists, as its link word is reused for the
// free list.
void ReleaseToPool(uint32_t pool, uint32_t buffer) {
  Buffer(buffer).file_offset = kFreeBufferOffset;
  ReturnBufferToPool(pool, buffer);
}

float SecondsOf(const StreamQueue& q, int64_t total) {
  // No bytes means 0 seconds whatever the rate. Bytes without a rate count as the large time, so a
  // passive stream that holds data looks better supplied than any normal one. At 128000 bits per
  // second, 32000 bytes last 2 seconds.
  if (total == 0) return kStreamZero;
  if (!(q.rate == kStreamZero)) return static_cast<float>(total * kBitsPerByte) / q.rate;
  return kStreamLargeTime;
}

// The rated streams of one re-sharing, in list order.
struct ShareTable {
  int32_t count = 0;
  std::array<uint32_t, kMaxRatedStreams> stream{};
  std::array<float, kMaxRatedStreams> rate{};
  std::array<int32_t, kMaxRatedStreams> share{};
};

bool CollectRatedStreams(const StreamBufferPool& pool, int32_t wanted, ShareTable& table) {
  // Stopping at the wanted count keeps the fixed arrays of the table within bounds. Rated streams
  // further down the list get no entry, and their thresholds stay as they were.
  for (uint32_t q = pool.streams; q != 0u && table.count < wanted; q = GetLinkNext(q)) {
    if (StreamHasRate(q) == 0) continue;
    table.stream[table.count] = q;
    table.rate[table.count] = GetVariationScale(q);
    ++table.count;
  }
  return table.count == wanted;
}

float CoveredSeconds(int32_t share, int32_t buffer_size, float rate) {
  // The product is formed unsigned so that an overflow wraps. Four buffers of 32768 bytes at
  // 128000 bits per second cover 131072 / 16000 = 8.192 seconds.
  const int32_t bytes = static_cast<int32_t>(static_cast<uint32_t>(share) * static_cast<uint32_t>(buffer_size));
  return static_cast<float>(bytes) / (rate * kStreamRateScale);
}

void ShareProportionally(ShareTable& t, int32_t n) {
  const float whole = static_cast<float>(n);
  float sum = kStreamZero;
  for (int32_t k = 0; k < t.count; ++k) sum += t.rate[k];
  const float fraction = kStreamUnity / sum;
  // Truncation can leave buffers over: 10 buffers at rates in the ratio 1 to 2 give 3 and 6, and
  // ShareRemainder hands out the last one.
  for (int32_t k = 0; k < t.count; ++k) t.share[k] = TruncateSaturated(whole * (fraction * t.rate[k]));
}

// One buffer at a time to the first stream of least coverage.
void ShareRemainder(ShareTable& t, int32_t n, int32_t buffer_size) {
  int32_t remaining = n;
  for (int32_t k = 0; k < t.count; ++k) remaining = Wrapped(int64_t{remaining} - t.share[k]);
  for (; remaining >= 1; --remaining) {
    int32_t best = 0;
    float best_seconds = kStreamLargeTime;
    for (int32_t k = 0; k < t.count; ++k) {
      const float covered = CoveredSeconds(t.share[k], buffer_size, t.rate[k]);
      // A stream whose share was truncated to 0 covers 0 seconds and so comes first. The strict
      // comparison gives a tie to the earlier stream: shares of 3 and 6 at rates 1 to 2 cover
      // equal time, and the result is 4 and 6.
      if (covered < best_seconds) {
        best = k;
        best_seconds = covered;
      }
    }
    t.share[best] += 1;
  }
}

// The seconds that share - 1.5 buffers cover at the stream's rate.
void SetThresholds(const ShareTable& t, int32_t buffer_size) {
  for (int32_t k = 0; k < t.count; ++k) {
    StreamQueue& q = Queue(t.stream[k]);
    const int32_t share = t.share[k];
    if (share <= 0) {
      ReportEngineError(kReportWarning, kTextStreamShareEmpty.address());
    } else if (share == 1) {
      // With a threshold of 0, a read request ends as soon as the stream holds any bytes.
      q.refill_seconds = kStreamZero;
    } else {
      // Written as share - 2 whole buffers plus half a buffer. Four buffers of 32768 bytes give
      // 65536 + 16384 = 81920 bytes, or 5.12 seconds at 128000 bits per second.
      const int32_t bytes = Wrapped(int64_t{buffer_size} * (share - 2) + buffer_size / 2);
      q.refill_seconds = static_cast<float>(bytes) / (t.rate[k] * kStreamRateScale);
    }
  }
}

}  // namespace

// The link is the first word of both buffers and stream queues, so the same walk serves either
// list. Moving that word in one of the records would break every list here.
uint32_t GetLinkNext(uint32_t record) { return *GuestRecord<be_u32>(record); }

void SetLinkNext(uint32_t record, uint32_t next) { *GuestRecord<be_u32>(record) = next; }

int32_t StreamHasRate(uint32_t queue) { return Queue(queue).rate == kStreamZero ? 0 : 1; }

int32_t CountRatedStreams(uint32_t pool) {
  int32_t count = 0;
  for (uint32_t q = Pool(pool).streams; q != 0u; q = GetLinkNext(q)) count += StreamHasRate(q);
  return count;
}

// One new rate changes the shares of the other rated streams too, so the whole pool is recomputed.
void SetStreamRate(uint32_t queue, float rate) {
  Queue(queue).rate = rate;
  RedistributeStreamBuffers(Queue(queue).pool);
}

// The newest stream goes to the front of the list, which also puts it first when shares or
// supplies tie.
void AttachStreamToPool(uint32_t pool, uint32_t queue) {
  SetLinkNext(queue, Pool(pool).streams);
  Pool(pool).streams = queue;
  RedistributeStreamBuffers(pool);
}

void DetachStreamFromPool(uint32_t pool, uint32_t queue) {
  StreamBufferPool& p = Pool(pool);
  if (p.streams == 0u) return;
  if (p.streams == queue) {
    p.streams = GetLinkNext(queue);
  } else {
    uint32_t before = p.streams;
    while (before != 0u && GetLinkNext(before) != queue) before = GetLinkNext(before);
    // The stream was not in this pool's list: its link is cleared and the error reported, while
    // the list itself stays unchanged.
    if (before == 0u) {
      SetLinkNext(queue, 0u);
      ReportEngineErrorByCode(kReportError, kTextStreamNotInPool.address(), kEngineErrorState);
      RedistributeStreamBuffers(pool);
      return;
    }
    SetLinkNext(before, GetLinkNext(queue));
  }
  SetLinkNext(queue, 0u);
  RedistributeStreamBuffers(pool);
}

// Only the refill thresholds change here. No buffer moves between streams; the new shares take
// effect through later read requests.
void RedistributeStreamBuffers(uint32_t pool) {
  const StreamBufferPool& p = Pool(pool);
  const int32_t n = p.buffer_count;
  const int32_t active = CountRatedStreams(pool);
  // Without buffers or rated streams there is nothing to divide, and returning early also avoids
  // dividing by a rate sum of no streams.
  if (n <= 0 || active < 1) return;
  if (active > kMaxRatedStreams) ReportEngineError(kReportWarning, kTextTooManyRatedStreams.address());
  ShareTable table;
  if (!CollectRatedStreams(p, std::min(active, kMaxRatedStreams), table)) {
    return ReportEngineError(kReportError, kTextRatedStreamsMissing.address());
  }
  ShareProportionally(table, n);
  ShareRemainder(table, n, p.buffer_size);
  SetThresholds(table, p.buffer_size);
}

uint32_t CreateStreamQueue(uint32_t pool) {
  const uint32_t allocator = GetWordAtFour(pool);
  const uint32_t queue =
      AllocTaggedBlock(sizeof(StreamQueue), allocator, kAllocKindHigh, kTagStreamQueue.address(), kStreamQueueAlignment);
  if (queue == 0u) {
    ReportEngineErrorByCode(kReportError, kTextStreamQueueNoMemory.address(), kEngineErrorMemory);
    return 0u;
  }
  StreamQueue& q = Queue(queue);
  q.allocator = allocator;
  q.pool = pool;
  q.next = 0u;
  AttachStreamToPool(pool, queue);
  q.ready = q.carried = q.pending = q.consumed = 0u;
  q.range_cookie = 0u;
  q.range_start = q.range_length = q.position = 0;
  q.acquired = q.reading_ended = q.read_request = 0u;
  // Rate zero makes the stream passive: it counts for no share and SelectNeediestStream passes
  // over it until SetStreamRate gives it a rate.
  q.rate = kStreamZero;
  q.refill_seconds = kStreamZero;
  return queue;
}

void FlushStreamQueue(uint32_t queue) {
  // Pending buffers are moved to ready first, so that the TakeNextBuffer loop drains them along
  // with the carried and ready ones. A buffer that a caller has taken and put on no list is not
  // reached.
  CommitPendingBuffers(queue);
  const uint32_t pool = Queue(queue).pool;
  for (uint32_t b = TakeNextBuffer(queue); b != 0u; b = TakeNextBuffer(queue)) ReleaseToPool(pool, b);
  for (uint32_t b = PopConsumedBuffer(queue); b != 0u; b = PopConsumedBuffer(queue)) ReleaseToPool(pool, b);
}

void DestroyStreamQueue(uint32_t queue) {
  // The buffers go back while the queue still knows its pool, and the queue leaves the pool's list
  // before its memory is freed.
  FlushStreamQueue(queue);
  DetachStreamFromPool(Queue(queue).pool, queue);
  FreeTaggedBlock(queue, sizeof(StreamQueue));
}

void ReturnBufferToPool(uint32_t pool, uint32_t buffer) {
  if (GetLinkNext(buffer) != 0u) {
    ReportEngineErrorByCode(kReportError, kTextBufferStillLinked.address(), kEngineErrorState);
  }
  // The tag lies in the header in front of the buffer's data. A mismatch is reported once, at the
  // first differing byte, and does not stop the return.
  const uint8_t* tag = GuestRecord<uint8_t>(Buffer(buffer).data - kStreamBufferHeaderSize);
  const uint8_t* expected = GuestRecord<uint8_t>(kTagStreamBuffer.address());
  for (int i = 0; i < 4; ++i) {
    if (tag[i] == expected[i]) continue;
    ReportEngineErrorByCode(kReportError, kTextBufferTagMismatch.address(), kEngineErrorState);
    break;
  }
  SetLinkNext(buffer, Pool(pool).free_list);
  Pool(pool).free_list = buffer;
}

void ReleaseStreamBuffer(uint32_t queue, uint32_t buffer) { ReleaseToPool(Queue(queue).pool, buffer); }

void AppendPendingBuffer(uint32_t queue, uint32_t buffer) { AppendNamedList(Queue(queue).pending, buffer); }

void CommitPendingBuffers(uint32_t queue) {
  StreamQueue& q = Queue(queue);
  // The whole pending chain is hooked on at once, in read order. Until this call TakeNextBuffer
  // cannot see those buffers.
  if (q.pending != 0u) AppendToList(q.ready, q.pending);
  q.pending = 0u;
  q.acquired = 0u;
}

uint32_t TakeNextBuffer(uint32_t queue) {
  StreamQueue& q = Queue(queue);
  // Carried buffers hold bytes of the earlier range, so they are handed out first and leave the
  // position alone, which counts in the current range only.
  if (q.carried != 0u) return PopList(q.carried);
  const uint32_t buffer = PopList(q.ready);
  if (buffer != 0u) q.position = int64_t{q.position} + int32_t{Buffer(buffer).valid_bytes};
  return buffer;
}

void AppendConsumedBuffer(uint32_t queue, uint32_t buffer) { AppendNamedList(Queue(queue).consumed, buffer); }

uint32_t PopConsumedBuffer(uint32_t queue) { return PopList(Queue(queue).consumed); }

int64_t SumReadyBytes(uint32_t queue) { return SumListBytes(Queue(queue).ready); }

int64_t SumCarriedBytes(uint32_t queue) { return SumListBytes(Queue(queue).carried); }

int64_t SumConsumedBytes(uint32_t queue) { return SumListBytes(Queue(queue).consumed); }

uint32_t CountConsumedBuffers(uint32_t queue) {
  uint32_t count = 0;
  for (uint32_t b = Queue(queue).consumed; b != 0u; b = GetLinkNext(b)) ++count;
  return count;
}

uint32_t GetStreamReadRequest(uint32_t queue) { return Queue(queue).read_request; }

int32_t IsRangeFullyRead(uint32_t queue) {
  const StreamQueue& q = Queue(queue);
  // With a start of 1000, a length of 500, a position of 1200 and 300 ready bytes, 200 + 300
  // reaches 500 and the answer is 1. Pending bytes do not count until they are committed.
  return (q.position - q.range_start) + SumReadyBytes(queue) >= q.range_length ? 1 : 0;
}

int32_t IsRangeFullyConsumed(uint32_t queue) {
  const StreamQueue& q = Queue(queue);
  // Bytes on the consumed list have been taken but not yet released, so they are subtracted: 500
  // bytes taken with 100 still listed count as 400.
  return (q.position - q.range_start) - SumConsumedBytes(queue) >= q.range_length ? 1 : 0;
}

float ComputeBufferedSeconds(uint32_t queue) {
  StreamQueue& q = Queue(queue);
  // Pending bytes are left out, unlike in ComputeQueuedSeconds, which also does not store its
  // result.
  const float seconds = SecondsOf(q, SumReadyBytes(queue) + SumCarriedBytes(queue) + SumConsumedBytes(queue));
  q.buffered_seconds = seconds;
  return seconds;
}

float ComputeQueuedSeconds(uint32_t queue) {
  const StreamQueue& q = Queue(queue);
  return SecondsOf(q, SumReadyBytes(queue) + SumCarriedBytes(queue) + SumConsumedBytes(queue) + SumListBytes(q.pending));
}

float GetPoolTargetSeconds(uint32_t pool, int32_t multiplier) {
  const StreamBufferPool& p = Pool(pool);
  // The target grows with the number of rated streams: 0.5 seconds per stream, four streams and a
  // multiplier of 1 give 2 seconds, unless the pool's minimum is higher.
  const float target = static_cast<float>(multiplier) *
                       (float{p.seconds_per_stream} * static_cast<float>(CountRatedStreams(pool)));
  return p.minimum_seconds < target ? target : float{p.minimum_seconds};
}

void UpdateStreamReadRequest(uint32_t queue) {
  StreamQueue& q = Queue(queue);
  const float target = GetPoolTargetSeconds(q.pool, 1);
  const float held = ComputeBufferedSeconds(queue);
  // Separate limits start and stop a request, so it does not flicker around one level. With a
  // target of 2 seconds and a threshold of 5.12, reading is requested below 2 and goes on until
  // more than 5.12 are held or the range is fully read.
  if (q.read_request == 1u) {
    if (q.refill_seconds < held || IsRangeFullyRead(queue) == 1) q.read_request = 0u;
  } else if (held < target) {
    q.read_request = 1u;
  }
}

void SelectNeediestStream(uint32_t pool) {
  uint32_t best = 0u;
  float best_seconds = kStreamLargeTime;
  for (uint32_t q = Pool(pool).streams; q != 0u; q = GetLinkNext(q)) {
    if (StreamHasRate(q) == 0) continue;
    const float held = ComputeBufferedSeconds(q);
    // The supply is measured afresh, but the request flag is used as it stands, so
    // UpdateStreamReadRequest has to run for the streams beforehand. If no stream qualifies,
    // neediest becomes 0.
    if (Queue(q).read_request == 1u && held < best_seconds) {
      best = q;
      best_seconds = held;
    }
  }
  Pool(pool).neediest = best;
}

uint32_t TakeFreeBuffer(uint32_t pool, uint32_t requester) {
  StreamBufferPool& p = Pool(pool);
  if (p.free_list != 0u) return PopList(p.free_list);
  uint32_t victim = 0u;
  float most = kStreamZero;
  for (uint32_t q = p.streams; q != 0u; q = GetLinkNext(q)) {
    // With the free list empty, the best supplied stream has to give up a buffer. Passive streams
    // holding data measure as the large time and are therefore picked before normally supplied
    // ones.
    const float held = ComputeBufferedSeconds(q);
    if (held > most) {
      victim = q;
      most = held;
    }
  }
  // If the requester itself is the best supplied, it gets nothing instead of losing its own data.
  if (victim == 0u || victim == requester) return 0u;
  return StealTailBuffer(victim);
}

uint32_t StealTailBuffer(uint32_t queue) {
  const StreamQueue& q = Queue(queue);
  // At least two ready buffers are required, so the victim keeps one. The last buffer is taken
  // because its bytes are needed latest; with none pending, the victim's next AcquireReadBuffer
  // asks for them again, since it sums the shortened list.
  if (q.ready == 0u || GetLinkNext(q.ready) == 0u) return 0u;
  uint32_t before = q.ready;
  while (GetLinkNext(GetLinkNext(before)) != 0u) before = GetLinkNext(before);
  if (q.reading_ended == 1u) return 0u;
  const uint32_t last = GetLinkNext(before);
  SetLinkNext(before, 0u);
  return last;
}

uint32_t AcquireReadBuffer(uint32_t queue) {
  StreamQueue& q = Queue(queue);
  const uint32_t buffer = TakeFreeBuffer(q.pool, queue);
  if (buffer == 0u) return 0u;
  // The next offset follows everything taken, ready or pending: position 1000, 300 ready and 200
  // pending give 1500. Carried bytes belong to the earlier range and are left out. The buffer must
  // go to AppendPendingBuffer before the next call, or the same offset comes up again.
  const int64_t next = SumReadyBytes(queue) + q.position + SumListBytes(q.pending);
  StreamBuffer& b = Buffer(buffer);
  b.file_offset = static_cast<uint64_t>(next);
  // Only the low 32 bits are subtracted, which gives the right remainder as long as it fits in 32
  // bits. A range from 1000 with length 600 and a next offset of 1500 leaves 100 bytes, which then
  // limits valid_bytes.
  const uint32_t left = static_cast<uint32_t>(q.range_start) + static_cast<uint32_t>(q.range_length) -
                        static_cast<uint32_t>(next);
  if (left == 0u) {
    ReleaseToPool(q.pool, buffer);
    return 0u;
  }
  const int32_t capacity = static_cast<int32_t>(uint32_t{b.capacity});
  b.valid_bytes = std::min(capacity, static_cast<int32_t>(left));
  q.acquired = 1u;
  return buffer;
}

int32_t StartStreamRange(uint32_t queue, uint32_t cookie, int64_t start, int64_t length) {
  StreamQueue& q = Queue(queue);
  // Only one earlier range can be carried at a time, so a new one is refused until TakeNextBuffer
  // has emptied the carried list.
  if (q.carried != 0u) return 0;
  q.range_cookie = cookie;
  q.range_start = start;
  q.range_length = length;
  q.position = start;
  // The unread buffers stay playable as carried ones, and ready starts empty for the new range.
  // Pending buffers are not moved, so they should be committed first; a later commit would count
  // them as part of the new range.
  q.carried = q.ready;
  q.ready = 0u;
  return 1;
}

std::span<const GuestFunctionDef> StreamBufferPoolGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(GetLinkNext),           GUEST_FUNCTION(SetLinkNext),
      GUEST_FUNCTION(StreamHasRate),         GUEST_FUNCTION(CountRatedStreams),
      GUEST_FUNCTION(SetStreamRate),
      GUEST_FUNCTION(AttachStreamToPool),    GUEST_FUNCTION(DetachStreamFromPool),
      GUEST_FUNCTION(RedistributeStreamBuffers), GUEST_FUNCTION(CreateStreamQueue),
      GUEST_FUNCTION(FlushStreamQueue),      GUEST_FUNCTION(DestroyStreamQueue),
      GUEST_FUNCTION(ReturnBufferToPool),    GUEST_FUNCTION(ReleaseStreamBuffer),
      GUEST_FUNCTION(AppendPendingBuffer),   GUEST_FUNCTION(CommitPendingBuffers),
      GUEST_FUNCTION(TakeNextBuffer),        GUEST_FUNCTION(AppendConsumedBuffer),
      GUEST_FUNCTION(PopConsumedBuffer),     GUEST_FUNCTION(SumReadyBytes),
      GUEST_FUNCTION(SumCarriedBytes),       GUEST_FUNCTION(SumConsumedBytes),
      GUEST_FUNCTION(CountConsumedBuffers),  GUEST_FUNCTION(GetStreamReadRequest),
      GUEST_FUNCTION(IsRangeFullyRead),      GUEST_FUNCTION(IsRangeFullyConsumed),
      GUEST_FUNCTION(ComputeBufferedSeconds), GUEST_FUNCTION(ComputeQueuedSeconds),
      GUEST_FUNCTION(GetPoolTargetSeconds),  GUEST_FUNCTION(UpdateStreamReadRequest),
      GUEST_FUNCTION(SelectNeediestStream),  GUEST_FUNCTION(TakeFreeBuffer),
      GUEST_FUNCTION(StealTailBuffer),       GUEST_FUNCTION(AcquireReadBuffer),
      GUEST_FUNCTION(StartStreamRange),
  };
  return functions;
}

std::span<GuestGlobalBase* const> StreamBufferPoolGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gStreamSystem};
  return globals;
}

}  // namespace korvend::soundengine
