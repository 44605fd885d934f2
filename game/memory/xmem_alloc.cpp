#include "game/memory/xmem_alloc.h"

#include "game/memory/heap_set.h"
#include "game/memory/image_constants_heap_set.h"
#include "game/memory/memory_api.h"
#include "platform/crt/memory_functions.h"
#include "platform/d3d/storage.h"
#include "platform/xapi/memory_copy.h"
#include "platform/xapi/memory_protect.h"

#include <array>

namespace korvend::core {
namespace {

constexpr uint32_t kCachedReadWrite = 2;   // memory type of ordinary memory
constexpr uint32_t kPhysicalHeapType = 1;  // with alignment index 2..5: the physical heap's requests
constexpr uint32_t kPageReadWrite = 4;     // protection of ordinary cached pages

// Indices 2 to 5 all mean 32: the heaps never align below it.
constexpr std::array<uint32_t, 16> kAlignmentByIndex = {4096, 0,   32,   32,   32,   32,   64,    128,
                                                        256,  512, 1024, 2048, 4096, 8192, 16384, 32768};

uint32_t MemoryType(uint32_t attributes) { return (attributes >> 28) & 3; }
uint32_t AlignmentIndex(uint32_t attributes) { return (attributes >> 24) & 15; }

uint32_t PhysicalSlot(uint32_t type, uint32_t index) {
  if (index == 1 || type == kCachedReadWrite) return kGameHeapSlot;
  if (index >= 2 && index <= 5 && type == kPhysicalHeapType) return kPhysicalHeapSlot;
  return kGpuHeapSlot;
}

}  // namespace

uint32_t AlignmentForAttributes(uint32_t alignment_index, uint32_t physical) {
  if (physical == 0 || alignment_index >= kAlignmentByIndex.size()) return 0;
  return kAlignmentByIndex[alignment_index];
}

XMemRoute RouteXMemAttributes(uint32_t attributes) {
  uint32_t physical = attributes & kXMemPhysical;
  uint32_t index = AlignmentIndex(attributes);
  uint32_t slot = physical ? PhysicalSlot(MemoryType(attributes), index) : kGameHeapSlot;
  return {slot, AlignmentForAttributes(index, physical)};
}

uint32_t XMemAlloc(uint32_t size, uint32_t attributes) {
  XMemRoute route = RouteXMemAttributes(attributes);
  uint32_t block = AllocFromHeap(route.slot, size, kXMemAllocOwnerTag.address(), route.alignment);
  // The requested size, not the heap's padded block.
  if (block != 0 && (attributes & kXMemZeroFill)) crt::memset(block, 0, size);
  return block;
}

void XMemFree(uint32_t block, uint32_t /*attributes*/) {
  uint32_t slot = FindOwningHeap(block);
  if (slot != kNoOwningHeap) FreeToHeap(slot, block);
}

void InstallRuntimeAllocator() { d3d::SetD3DAllocator({&XMemAlloc, &XMemFree}); }

uint32_t CopyMemoryAuto(uint32_t destination, uint32_t source, uint32_t count) {
  // The exact value: any further protection bit means memory that the
  // cache-block copy must not touch.
  bool both_cached =
      xapi::XQueryMemoryProtect(source) == kPageReadWrite && xapi::XQueryMemoryProtect(destination) == kPageReadWrite;
  if (both_cached) {
    xapi::XMemCpy(destination, source, count);
  } else {
    crt::memcpy(destination, source, count);
  }
  return destination;
}

}  // namespace korvend::core
