#pragma once
// An engine heap in a block of the test thread's guest stack, as the
// allocator the tests' rings, queues and lists take their blocks from.

#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_heap.h"

#include <cstdint>

namespace korvend::soundengine::test {

class HeapBuffer {
 public:
  explicit HeapBuffer(int32_t size)
      : memory_(static_cast<uint32_t>(size) + 8u),
        heap_(CreateEngineHeapInBuffer((memory_.address() + 7u) & ~7u, size)) {}
  uint32_t heap() const { return heap_; }
  int32_t used() const { return GuestRecord<EngineHeap>(heap_)->used; }

 private:
  GuestStackScratch memory_;
  uint32_t heap_;
};

}  // namespace korvend::soundengine::test
