#pragma once
// What the byte ring and the span queue share: a lock that an object may
// lack, held for a scope, and the allocator block such an object lives in
// (the allocator's address in the first word, the object 8 bytes in).

#include "generated/default/be.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_lock.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/stream/byte_ring.h"

#include <cstdint>

namespace korvend::soundengine {

inline constexpr uint32_t kObjectBlockLead = 8;

// Holds the lock for a scope; a lock of 0 is skipped.
class OptionalLockScope {
 public:
  explicit OptionalLockScope(uint32_t lock) : lock_(lock) {
    if (lock_ != 0u) EnterLock(lock_);
  }
  ~OptionalLockScope() {
    if (lock_ != 0u) LeaveLock(lock_);
  }
  OptionalLockScope(const OptionalLockScope&) = delete;
  OptionalLockScope& operator=(const OptionalLockScope&) = delete;

 private:
  uint32_t lock_;
};

// Carves a lock buffer from the cursor and makes the lock in it; 0 after
// reporting `failure`.
inline uint32_t CreateLockFromCursor(uint32_t cursor, uint32_t failure) {
  const uint32_t lock = CreateLockInBuffer(TakeFromCursor(cursor, kLockBufferSize, 1), kLockBufferSize);
  if (lock == 0u) ReportEngineError(kReportError, failure);
  return lock;
}

// What an engine heap needs besides an object of a given size in such a
// block: two block headers.
inline uint32_t ObjectBlockHeapOverhead() { return 2u * static_cast<uint32_t>(CalcEngineBlockSize(kObjectBlockLead)); }

// Allocates size + 8 bytes (8-aligned, named `name`) and builds the object
// behind the allocator word with build(object address); the block is freed
// again when build answers 0. No memory: `no_memory` reported with code -3.
template <typename Build>
uint32_t CreateInObjectBlock(uint32_t allocator, int32_t kind, uint32_t size, uint32_t name, uint32_t no_memory,
                             Build build) {
  const uint32_t block = AllocByAllocatorKind(allocator, size + kObjectBlockLead, name, kObjectBlockLead, kind);
  if (block == 0u) {
    ReportEngineErrorByCode(kReportError, no_memory, kEngineErrorMemory);
    return 0;
  }
  *GuestRecord<be_u32>(block) = allocator;
  const uint32_t object = build(block + kObjectBlockLead);
  if (object == 0u) FreeThroughAllocator(allocator, block);
  return object;
}

}  // namespace korvend::soundengine
