#pragma once
// The process-wide pool of stream read buffers and the per-stream queues
// that borrow them. Every stream with a data rate gets a whole number of the
// pool's buffers in proportion to its rate and a refill threshold in
// seconds; a queue moves each borrowed buffer from pending (read in flight)
// to ready (read done, file order), to the consumer's list, and back to the
// pool. Buffers still ready when a new byte range starts are carried over
// and consumed first. The same queue measures the seconds it holds, asks
// for data with hysteresis, and the pool picks the neediest stream and
// steals surplus buffers from the best supplied one.
//
// No locks: the stream readers' service passes serialise all access.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// A buffer's file offset while it is free.
inline constexpr uint64_t kFreeBufferOffset = 0xFFFFFFFFFFFFFFFFull;
// The block header in front of every buffer's data area; its first four
// bytes hold the pool's buffer tag.
inline constexpr uint32_t kStreamBufferHeaderSize = 32;
// The most rated streams a re-sharing gives shares to.
inline constexpr int32_t kMaxRatedStreams = 128;

struct StreamBuffer {
  be_u32 next;  // link in whichever list holds the buffer
  be_u32 reserved;
  be_u64 file_offset;  // kFreeBufferOffset while free
  be_u32 capacity;
  be_i32 valid_bytes;
  be_u32 data;  // kStreamBufferHeaderSize bytes behind the block header
};
KORVEND_RECORD_SIZE(StreamBuffer, 28);
KORVEND_FIELD_AT(StreamBuffer, file_offset, 8);
KORVEND_FIELD_AT(StreamBuffer, capacity, 16);
KORVEND_FIELD_AT(StreamBuffer, valid_bytes, 20);
KORVEND_FIELD_AT(StreamBuffer, data, 24);

struct StreamQueue {
  be_u32 next;  // link in the pool's stream list
  be_u32 allocator;
  be_u32 pool;
  be_u32 ready;     // reads done, file order
  be_u32 carried;   // ready when the current range started; consumed first
  be_u32 pending;   // reads in flight, file order
  be_u32 consumed;  // handed to the consumer, not yet released
  be_f32 rate;      // bits per second; zero: a passive stream without a share
  be_f32 buffered_seconds;
  be_u32 range_cookie;
  be_i64 range_start;
  be_i64 range_length;
  be_i64 position;  // first byte the consumer has not taken
  be_u32 acquired;
  be_u32 reading_ended;  // the owner reads no more of the range
  be_u32 owner;
  be_u32 read_request;  // need-data word
  be_f32 refill_seconds;
  be_u32 reserved;
};
KORVEND_RECORD_SIZE(StreamQueue, 88);
KORVEND_FIELD_AT(StreamQueue, ready, 12);
KORVEND_FIELD_AT(StreamQueue, consumed, 24);
KORVEND_FIELD_AT(StreamQueue, rate, 28);
KORVEND_FIELD_AT(StreamQueue, range_cookie, 36);
KORVEND_FIELD_AT(StreamQueue, range_start, 40);
KORVEND_FIELD_AT(StreamQueue, range_length, 48);
KORVEND_FIELD_AT(StreamQueue, position, 56);
KORVEND_FIELD_AT(StreamQueue, acquired, 64);
KORVEND_FIELD_AT(StreamQueue, reading_ended, 68);
KORVEND_FIELD_AT(StreamQueue, owner, 72);
KORVEND_FIELD_AT(StreamQueue, read_request, 76);
KORVEND_FIELD_AT(StreamQueue, refill_seconds, 80);

struct StreamBufferPool {
  be_u32 reserved0;
  be_u32 allocator;  // the queues' allocator
  be_i32 buffer_count;
  be_i32 buffer_size;
  be_u32 free_list;
  be_u32 streams;  // newest first
  be_u32 reserved24[3];
  be_u32 neediest;  // the stream the read scheduler serves next
  be_f32 seconds_per_stream;
  be_f32 minimum_seconds;
};
KORVEND_RECORD_SIZE(StreamBufferPool, 48);
KORVEND_FIELD_AT(StreamBufferPool, allocator, 4);
KORVEND_FIELD_AT(StreamBufferPool, buffer_count, 8);
KORVEND_FIELD_AT(StreamBufferPool, buffer_size, 12);
KORVEND_FIELD_AT(StreamBufferPool, free_list, 16);
KORVEND_FIELD_AT(StreamBufferPool, streams, 20);
KORVEND_FIELD_AT(StreamBufferPool, neediest, 36);
KORVEND_FIELD_AT(StreamBufferPool, seconds_per_stream, 40);
KORVEND_FIELD_AT(StreamBufferPool, minimum_seconds, 44);

// The process-wide pool; 0 while the engine is not set up.
extern GuestGlobal<be_u32> gStreamSystem;

// Linked records: the first word is the next link.
uint32_t GetLinkNext(uint32_t record);
void SetLinkNext(uint32_t record, uint32_t next);

// Membership and rate shares. A queue's rate is read with the shared
// accessor GetVariationScale (params/randomized_parameter.h).
int32_t StreamHasRate(uint32_t queue);
int32_t CountRatedStreams(uint32_t pool);
void SetStreamRate(uint32_t queue, float rate);
void AttachStreamToPool(uint32_t pool, uint32_t queue);
void DetachStreamFromPool(uint32_t pool, uint32_t queue);
void RedistributeStreamBuffers(uint32_t pool);
uint32_t CreateStreamQueue(uint32_t pool);
void FlushStreamQueue(uint32_t queue);
void DestroyStreamQueue(uint32_t queue);
void ReturnBufferToPool(uint32_t pool, uint32_t buffer);
void ReleaseStreamBuffer(uint32_t queue, uint32_t buffer);

// List operations.
void AppendPendingBuffer(uint32_t queue, uint32_t buffer);
void CommitPendingBuffers(uint32_t queue);
uint32_t TakeNextBuffer(uint32_t queue);
void AppendConsumedBuffer(uint32_t queue, uint32_t buffer);
uint32_t PopConsumedBuffer(uint32_t queue);
int64_t SumReadyBytes(uint32_t queue);
int64_t SumCarriedBytes(uint32_t queue);
int64_t SumConsumedBytes(uint32_t queue);
uint32_t CountConsumedBuffers(uint32_t queue);
uint32_t GetStreamReadRequest(uint32_t queue);

// Measures and read scheduling.
int32_t IsRangeFullyRead(uint32_t queue);
int32_t IsRangeFullyConsumed(uint32_t queue);
float ComputeBufferedSeconds(uint32_t queue);
float ComputeQueuedSeconds(uint32_t queue);
float GetPoolTargetSeconds(uint32_t pool, int32_t multiplier);
void UpdateStreamReadRequest(uint32_t queue);
void SelectNeediestStream(uint32_t pool);
uint32_t TakeFreeBuffer(uint32_t pool, uint32_t requester);
uint32_t StealTailBuffer(uint32_t queue);
uint32_t AcquireReadBuffer(uint32_t queue);
int32_t StartStreamRange(uint32_t queue, uint32_t cookie, int64_t start, int64_t length);

std::span<const GuestFunctionDef> StreamBufferPoolGuestFunctions();
std::span<GuestGlobalBase* const> StreamBufferPoolGuestGlobals();

}  // namespace korvend::soundengine
