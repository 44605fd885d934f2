#pragma once
// The three faults the guest-heap check must catch and name, as a table that
// each checked heap kind's test walks: a write one byte past a block, a write
// into a freed block, and a second free. Each fault gets a heap of its own,
// made afresh, so that the addresses it hands out are the same in the test
// and in the child process that runs the death statement.

#include "generated/default/guest_pointer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace korvend::test {

struct CheckedHeapUnderTest {
  std::string label;  // regular expressions for the heap's name and a block's owner in a report
  std::string owner;
  uint32_t block_size = 0;  // of every block the test takes
  std::function<uint32_t()> allocate;
  std::function<void(uint32_t)> free;
  // Makes the check look at the quarantined blocks (a walk, or freeing more
  // blocks until the first is pushed out).
  std::function<void()> verify_quarantine;
  std::function<void()> end;  // gives the heap back
};

struct HeapFault {
  const char* name;
  void (*commit)(const CheckedHeapUnderTest& heap, uint32_t block);
  std::string (*report)(const CheckedHeapUnderTest& heap, uint32_t block);
};

inline void WriteByte(uint32_t address) { *GuestRecord<uint8_t>(address) = 0x41; }

inline std::string BlockNamed(const CheckedHeapUnderTest& heap, uint32_t block) {
  return fmt::format("guest heap check: .*{}.*: block 0x{:08X} \\({} bytes, owner {}\\)", heap.label, block,
                     heap.block_size, heap.owner);
}

inline const HeapFault kHeapFaults[] = {
    {"a write one byte past the block",
     [](const CheckedHeapUnderTest& heap, uint32_t block) {
       WriteByte(block + heap.block_size);
       heap.free(block);
     },
     [](const CheckedHeapUnderTest& heap, uint32_t block) {
       return BlockNamed(heap, block) +
              fmt::format(": tail guard broken, first bad word at 0x{:08X}", (block + heap.block_size) & ~3u);
     }},
    {"a write after free",
     [](const CheckedHeapUnderTest& heap, uint32_t block) {
       heap.free(block);
       WriteByte(block);
       heap.verify_quarantine();
     },
     [](const CheckedHeapUnderTest& heap, uint32_t block) {
       return BlockNamed(heap, block) +
              fmt::format(": poison \\(write after free\\) broken, first bad word at 0x{:08X}", block & ~3u);
     }},
    {"a second free",
     [](const CheckedHeapUnderTest& heap, uint32_t block) {
       heap.free(block);
       heap.free(block);
     },
     [](const CheckedHeapUnderTest& heap, uint32_t block) { return BlockNamed(heap, block) + " freed twice"; }},
};

// Each fault on a heap of its own: the process that commits it ends with a
// report naming the heap, the block, its owner and the first bad word.
inline void ExpectEachFaultNamed(const std::function<CheckedHeapUnderTest()>& make_heap) {
  for (const HeapFault& fault : kHeapFaults) {
    SCOPED_TRACE(fault.name);
    CheckedHeapUnderTest heap = make_heap();
    uint32_t block = heap.allocate();
    ASSERT_NE(block, 0u);
    EXPECT_DEATH(fault.commit(heap, block), fault.report(heap, block));
    heap.free(block);
    heap.end();
  }
}

}  // namespace korvend::test
