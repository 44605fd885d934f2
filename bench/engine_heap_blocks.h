#pragma once
// Guest blocks from an engine heap for the sound-engine benchmarks: the
// records and images a measured call reads.

#include "generated/default/guest_pointer.h"
#include "soundengine/core/engine_heap.h"

#include <cstdint>
#include <cstring>

namespace korvend::soundengine {

inline uint32_t GuestBytes(uint32_t heap, const void* bytes, uint32_t size) {
  const uint32_t block = AllocateFromEngineHeap(heap, 1, static_cast<int32_t>(size), 0, 16);
  std::memcpy(GuestRecord<uint8_t>(block), bytes, size);
  return block;
}

inline uint32_t GuestZeroed(uint32_t heap, uint32_t size) {
  const uint32_t block = AllocateFromEngineHeap(heap, 1, static_cast<int32_t>(size), 0, 16);
  std::memset(GuestRecord<uint8_t>(block), 0, size);
  return block;
}

}  // namespace korvend::soundengine
