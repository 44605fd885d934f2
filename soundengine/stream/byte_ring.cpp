/*
 * Moves bytes between a producer and a consumer by lending out spans of one shared data area. Both
 * sides have a count and a position: taking a span lowers the side's count and advances its
 * position, and committing the span to the other side raises that side's count, so bytes under a
 * held span belong to neither count. Counts and positions change under the ring's lock if it has
 * one. For creation, CalcSpanRingSize gives the memory size and InitByteRing carves the record,
 * the optional lock and the data area from it in that order.
 */
#include "soundengine/stream/byte_ring.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/stream/object_block.h"

#include <algorithm>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kRingAlignment = 8;
// The extra 8 bytes cover raising the record to an 8-byte boundary, which costs at most 7.
constexpr uint32_t kRingSizeWithLock = sizeof(ByteRing) + 8 + kLockBufferSize;
constexpr uint32_t kRingSizeWithoutLock = sizeof(ByteRing) + 8;

ByteRing& Ring(uint32_t ring) { return *GuestRecord<ByteRing>(ring); }
EngineSpan& Span(uint32_t span) { return *GuestRecord<EngineSpan>(span); }
uint8_t* Bytes(uint32_t address) { return GuestRecord<uint8_t>(address); }

// The side's {count, position, acquired total} words; null for other sides.
struct SideWords {
  be_u32* count;
  be_u32* position;
  be_u32* acquired;
};

// A ring of capacity 0 holds nothing: its spans are empty and its
// positions stay at 0. An offset is mostly less than two capacities, which
// wraps without a division.
uint32_t Wrap(uint32_t offset, uint32_t capacity) {
  if (capacity == 0u) return 0u;
  if (offset < capacity) return offset;
  const uint32_t once = offset - capacity;
  // With capacity 100, offset 130 gives 30 by subtraction and 250 gives 50 by the division.
  return once < capacity ? once : once % capacity;
}

SideWords SideOf(ByteRing& ring, uint32_t side) {
  if (side == kRingSideFree) return {&ring.free, &ring.producer, &ring.acquired_free};
  if (side == kRingSideReadable) return {&ring.readable, &ring.consumer, &ring.acquired_readable};
  return {nullptr, nullptr, nullptr};
}

bool RefusedAlignment(uint32_t desc) {
  if (GuestRecord<ByteRingDesc>(desc)->alignment != 0u) return false;
  ReportEngineError(kReportError, kTextRingAlignmentZero.address());
  return true;
}

// Copies what the producer wrote to where the consumer reads it: bytes in
// the first mirror-length bytes also behind the capacity, bytes behind the
// capacity also at the start.
void CopyWrittenSpan(const ByteRing& ring, const EngineSpan& span) {
  const uint32_t offset = span.position - ring.data;
  const uint32_t length = span.length;
  if (offset < ring.mirror) {
    // With capacity 100 and mirror 20, a span at offset 5 of length 30 has bytes 5 to 19 copied to
    // 105 to 119, where a span crossing the wrap will read them.
    const uint32_t count = std::min<uint32_t>(length, ring.mirror - offset);
    std::memmove(Bytes(ring.data + offset + ring.capacity), Bytes(ring.data + offset), count);
  }
  if (offset + length > ring.capacity) {
    // With the same sizes, a span at offset 90 of length 25 has bytes 100 to 114 copied to 0 to
    // 14, because the consumer's spans may break at another place and go on from the start.
    std::memmove(Bytes(ring.data), Bytes(ring.data + ring.capacity), offset + length - ring.capacity);
  }
}

}  // namespace

void InitWorkCursor(uint32_t memory, uint32_t size, uint32_t cursor) {
  *GuestRecord<WorkCursor>(cursor) = WorkCursor{memory, memory, size};
}

uint32_t TakeFromCursor(uint32_t cursor, uint32_t size, uint32_t alignment) {
  WorkCursor& record = *GuestRecord<WorkCursor>(cursor);
  // Division instead of a mask lets the alignment be other than a power of two. From 0x1005, a
  // take of 60 bytes at alignment 8 gives 0x1008 and moves next to 0x1044. Alignment 0 gives
  // position 0, which is why InitByteRing refuses it beforehand.
  const uint32_t position = alignment != 0u ? (record.next + alignment - 1u) / alignment * alignment : 0u;
  record.next = position + size;
  return position;
}

uint32_t CalcSpanRingSize(uint32_t desc) {
  const ByteRingDesc& record = *GuestRecord<ByteRingDesc>(desc);
  const uint32_t own = record.lock_flag == 1u ? kRingSizeWithLock : kRingSizeWithoutLock;
  // The full alignment is added because the data area may have to move up by as much as alignment
  // - 1 bytes. Capacity 4096, mirror 512 and alignment 128 without a lock need 4804 bytes.
  return record.capacity + record.mirror + record.alignment + own;
}

uint32_t CalcSpanRingHeapSize(uint32_t capacity, uint32_t mirror, uint32_t alignment, uint32_t lock_flag_word) {
  GuestStackScratch scratch(sizeof(ByteRingDesc));
  *GuestRecord<ByteRingDesc>(scratch.address()) =
      ByteRingDesc{*GuestRecord<be_u32>(lock_flag_word), capacity, mirror, alignment, 0u};
  return CalcSpanRingSize(scratch.address()) + ObjectBlockHeapOverhead();
}

uint32_t GetByteRingSize(uint32_t capacity, uint32_t mirror, uint32_t alignment) {
  GuestStackScratch no_lock(4);
  *GuestRecord<be_u32>(no_lock.address()) = 0u;
  return CalcSpanRingHeapSize(capacity, mirror, alignment, no_lock.address());
}

uint32_t InitByteRing(uint32_t desc, uint32_t memory, uint32_t size) {
  if (RefusedAlignment(desc)) return 0;
  const ByteRingDesc config = *GuestRecord<ByteRingDesc>(desc);
  GuestStackScratch cursor(sizeof(WorkCursor));
  InitWorkCursor(memory, size, cursor.address());
  const uint32_t ring = TakeFromCursor(cursor.address(), sizeof(ByteRing), kRingAlignment);
  ByteRing& record = Ring(ring);
  record = ByteRing{};
  record.operations = ByteRingTable();
  record.class_name = kTextByteRingName.address();
  if (config.lock_flag == 1u) {
    record.lock = CreateLockFromCursor(cursor.address(), kTextRingLockNotCreated.address());
    if (record.lock == 0u) return 0;
  }
  record.instance_name = config.instance_name;
  record.data = TakeFromCursor(cursor.address(), config.capacity + config.mirror, config.alignment);
  record.capacity = config.capacity;
  record.mirror = config.mirror;
  // Resets through the operation table: the record was zeroed, so until this call free is 0 and
  // the ring offers no space.
  CallSlotOne(ring, 0, 0, 0, 0, 0, 0, 0);
  return ring;
}

uint32_t CreateByteRingFromDesc(uint32_t desc, uint32_t allocator, int32_t kind) {
  // Checked before the allocation, so a bad descriptor takes no memory; InitByteRing repeats the
  // test for direct callers.
  if (RefusedAlignment(desc)) return 0;
  const uint32_t size = CalcSpanRingSize(desc);
  return CreateInObjectBlock(allocator, kind, size, kTextByteRingName.address(), kTextRingNoMemory.address(),
                             [&](uint32_t memory) { return InitByteRing(desc, memory, size); });
}

uint32_t CreateByteRing(uint32_t allocator, uint32_t capacity, uint32_t mirror, uint32_t alignment) {
  GuestStackScratch scratch(sizeof(ByteRingDesc));
  *GuestRecord<ByteRingDesc>(scratch.address()) =
      ByteRingDesc{0u, capacity, mirror, alignment, kTextPlainByteRingName.address()};
  return CreateByteRingFromDesc(scratch.address(), allocator, kAllocKindLow);
}

// The data bytes stay as they are. No span may be held across a reset, since committing it later
// would add its length to counts that have already started afresh.
uint32_t ResetByteRing(uint32_t ring) {
  ByteRing& record = Ring(ring);
  OptionalLockScope lock(record.lock);
  record.readable = 0u;
  record.producer = 0u;
  record.consumer = 0u;
  record.free = record.capacity;
  record.acquired_free = record.committed_free = record.acquired_readable = record.committed_readable = 0u;
  return 0;
}

EngineSpan TakeRingSpan(uint32_t ring, uint32_t side, uint32_t maximum) {
  ByteRing& record = Ring(ring);
  OptionalLockScope lock(record.lock);
  const SideWords words = SideOf(record, side);
  if (words.count == nullptr) return EngineSpan{};
  const uint32_t position = *words.position;
  // Three limits: what the side has, the contiguous room up to the end of the mirror, and the
  // caller's maximum. With capacity 100, mirror 20, position 90 and count 60, an unlimited take
  // gives 30 bytes and leaves position 20 and count 30.
  const uint32_t length = std::min<uint32_t>({*words.count, record.capacity + record.mirror - position, maximum});
  *words.position = Wrap(position + length, record.capacity);
  *words.count = *words.count - length;
  *words.acquired = *words.acquired + length;
  return EngineSpan{record.data + position, length};
}

bool CommitRingSpanValue(uint32_t ring, uint32_t side, const EngineSpan& given) {
  ByteRing& record = Ring(ring);
  if (given.length == 0u || given.position == 0u) return true;
  if (side == kRingSideReadable) {
    // The copies come before the count is raised: once readable grows, the consumer may take a
    // span that reaches into the copied bytes.
    CopyWrittenSpan(record, given);
    OptionalLockScope lock(record.lock);
    // The count takes in the length, not the place, so spans have to be committed in the order in
    // which they were taken.
    record.readable = record.readable + given.length;
    record.committed_readable = record.committed_readable + given.length;
    return true;
  }
  if (side == kRingSideFree) {
    OptionalLockScope lock(record.lock);
    record.free = record.free + given.length;
    record.committed_free = record.committed_free + given.length;
    return true;
  }
  return false;
}

bool GiveBackRingSpan(uint32_t ring, uint32_t side, const EngineSpan& given) {
  ByteRing& record = Ring(ring);
  if (given.length == 0u) return true;
  OptionalLockScope lock(record.lock);
  const SideWords words = SideOf(record, side);
  if (words.count == nullptr) return false;
  const uint32_t capacity = record.capacity;
  // Capacity is added first so that the unsigned subtraction does not go below zero. With capacity
  // 100, a span of 30 from offset 90 left the position at 20, and 20 + 100 - 30 leads back to 90.
  // The tail of the last span passes the test too, so a caller can keep its front part.
  const uint32_t back = Wrap(*words.position + capacity - given.length, capacity);
  if (capacity == 0u || back != Wrap(given.position - record.data, capacity)) return true;
  *words.position = back;
  *words.count = *words.count + given.length;
  *words.acquired = *words.acquired - given.length;
  return true;
}

uint32_t AcquireRingSpan(uint32_t ring, uint32_t side, uint32_t maximum, uint32_t span_out) {
  Span(span_out) = TakeRingSpan(ring, side, maximum);
  return 0;
}

uint32_t CommitRingSpan(uint32_t ring, uint32_t side, uint32_t span) {
  if (!CommitRingSpanValue(ring, side, Span(span))) Span(span) = EngineSpan{};
  return 0;
}

uint32_t UndoRingSpan(uint32_t ring, uint32_t side, uint32_t span) {
  if (!GiveBackRingSpan(ring, side, Span(span))) Span(span) = EngineSpan{};
  return 0;
}

uint32_t GetRingAvailable(uint32_t ring, uint32_t side) {
  ByteRing& record = Ring(ring);
  OptionalLockScope lock(record.lock);
  const SideWords words = SideOf(record, side);
  // This is the side's total, which can be more than one acquire returns, as that stops at the end
  // of the mirror.
  return words.count != nullptr ? uint32_t{*words.count} : 0u;
}

std::span<const GuestFunctionDef> ByteRingGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(InitWorkCursor),      GUEST_FUNCTION(TakeFromCursor),       GUEST_FUNCTION(CalcSpanRingSize),
      GUEST_FUNCTION(CalcSpanRingHeapSize), GUEST_FUNCTION(GetByteRingSize),     GUEST_FUNCTION(InitByteRing),
      GUEST_FUNCTION(CreateByteRingFromDesc), GUEST_FUNCTION(CreateByteRing),   GUEST_FUNCTION(ResetByteRing),
      GUEST_FUNCTION(AcquireRingSpan),     GUEST_FUNCTION(CommitRingSpan),       GUEST_FUNCTION(UndoRingSpan),
      GUEST_FUNCTION(GetRingAvailable),
  };
  return functions;
}

}  // namespace korvend::soundengine
