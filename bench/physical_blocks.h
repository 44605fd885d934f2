#pragma once
// Physical blocks a benchmark takes for its records and data, given back
// when the owner ends: declared before what reads them (an engine, a
// voice), it outlives them.

#include "generated/default/guest_pointer.h"
#include "platform/xapi/physical_memory.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace korvend::bench {

class PhysicalBlocks {
 public:
  PhysicalBlocks() = default;
  PhysicalBlocks(const PhysicalBlocks&) = delete;
  PhysicalBlocks& operator=(const PhysicalBlocks&) = delete;
  ~PhysicalBlocks() {
    for (uint32_t block : blocks_) xapi::XPhysicalFree(block);
  }

  // A block of `size` bytes, or 0 when none is left.
  uint32_t Take(uint32_t size, uint32_t protect = kReadWrite) {
    const uint32_t block = xapi::XPhysicalAlloc(size, 0, 0, protect);
    if (block != 0) blocks_.push_back(block);
    return block;
  }
  // The same with its bytes zeroed.
  uint32_t TakeZeroed(uint32_t size, uint32_t protect = kReadWrite) {
    const uint32_t block = Take(size, protect);
    if (block != 0) std::memset(GuestRecord<uint8_t>(block), 0, size);
    return block;
  }

  static constexpr uint32_t kReadWrite = 0x20000004;

 private:
  std::vector<uint32_t> blocks_;
};

}  // namespace korvend::bench
