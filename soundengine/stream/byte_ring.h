#pragma once
// The byte ring through which the stream decoders pass their data without
// copying: side 0 acquires free space as one contiguous span, fills it and
// commits it to side 1, which acquires, reads and commits it back. A mirror
// area behind the ring keeps every span contiguous across the wrap. The
// ring, and the span queue, are carved from their memory with a work cursor.
// A ring of capacity 0 holds nothing: every span it offers is empty.
//
// Operation slots: 0 release (DestroySpanQueue), 1 reset, 2 acquire, 3 undo
// (give back), 4 commit, 5 available.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/record_layout.h"
#include "soundengine/core/dispatch.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kRingSideFree = 0;      // space side 0 may fill
inline constexpr uint32_t kRingSideReadable = 1;  // data side 1 may read
inline constexpr uint32_t kRingAnyLength = 0xFFFFFFFFu;

struct WorkCursor {
  be_u32 start;
  be_u32 next;
  be_u32 size;  // recorded, not tested: callers size the memory
};
KORVEND_RECORD_SIZE(WorkCursor, 12);

struct ByteRingDesc {
  be_u32 lock_flag;  // 1: the ring gets its own lock
  be_u32 capacity;
  be_u32 mirror;
  be_u32 alignment;  // of the data area, at least 1
  be_u32 instance_name;
};
KORVEND_RECORD_SIZE(ByteRingDesc, 20);

struct ByteRing {
  be_u32 operations;
  be_u32 class_name;
  be_u32 lock;
  be_u32 instance_name;
  be_u32 readable;  // committed to side 1, not yet acquired by it
  be_u32 free;      // available to side 0
  be_u32 producer;  // offset of side 0's next span
  be_u32 consumer;  // offset of side 1's next span
  be_u32 data;      // capacity + mirror bytes
  be_u32 capacity;
  be_u32 mirror;
  be_u32 acquired_free;
  be_u32 committed_free;
  be_u32 acquired_readable;
  be_u32 committed_readable;
};
KORVEND_RECORD_SIZE(ByteRing, 60);

void InitWorkCursor(uint32_t memory, uint32_t size, uint32_t cursor);
// The next free position raised to a multiple of alignment; the cursor
// moves past it by size.
uint32_t TakeFromCursor(uint32_t cursor, uint32_t size, uint32_t alignment);

// capacity + mirror + alignment + (140 with a lock, else 68).
uint32_t CalcSpanRingSize(uint32_t desc);
// CalcSpanRingSize + 88: what an engine heap needs for the ring's block.
uint32_t CalcSpanRingHeapSize(uint32_t capacity, uint32_t mirror, uint32_t alignment, uint32_t lock_flag_word);
// The same without a lock: the memory CreateByteRing needs.
uint32_t GetByteRingSize(uint32_t capacity, uint32_t mirror, uint32_t alignment);
// The ring in memory, or 0 (alignment 0 and a failed lock are reported).
uint32_t InitByteRing(uint32_t desc, uint32_t memory, uint32_t size);
// The ring in a block of the allocator, released by DestroySpanQueue.
uint32_t CreateByteRingFromDesc(uint32_t desc, uint32_t allocator, int32_t kind);
// A ring without a lock (kind 1).
uint32_t CreateByteRing(uint32_t allocator, uint32_t capacity, uint32_t mirror, uint32_t alignment);

uint32_t ResetByteRing(uint32_t ring);
// The side's longest contiguous span up to maximum ({0, 0} for a side
// other than 0 and 1).
uint32_t AcquireRingSpan(uint32_t ring, uint32_t side, uint32_t maximum, uint32_t span_out);
// Side 1: the bytes become readable (mirror and wrap copies first); side 0:
// they become free again.
uint32_t CommitRingSpan(uint32_t ring, uint32_t side, uint32_t span);
// Gives back the side's last acquired span; any other span changes nothing.
uint32_t UndoRingSpan(uint32_t ring, uint32_t side, uint32_t span);
uint32_t GetRingAvailable(uint32_t ring, uint32_t side);
// The same three on spans the caller holds: false where the slot would clear
// the span it was given (a side other than 0 and 1).
EngineSpan TakeRingSpan(uint32_t ring, uint32_t side, uint32_t maximum);
bool CommitRingSpanValue(uint32_t ring, uint32_t side, const EngineSpan& span);
bool GiveBackRingSpan(uint32_t ring, uint32_t side, const EngineSpan& span);

uint32_t ByteRingTable();

std::span<const GuestFunctionDef> ByteRingGuestFunctions();

}  // namespace korvend::soundengine
