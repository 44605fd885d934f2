#pragma once
// Where the runtime's memory comes from. As on the console, the runtime does
// not allocate for itself: it asks the title's XMemAlloc / XMemFree. The title
// installs them at start-up (platform code cannot link the game); tests
// install a pair over XPhysicalAlloc.

#include <cstdint>

namespace korvend::d3d {

struct D3DAllocator {
  uint32_t (*alloc)(uint32_t size, uint32_t attributes) = nullptr;  // 0 on failure
  void (*free)(uint32_t block, uint32_t attributes) = nullptr;
};

// XMemAlloc attribute words (bit 31 physical, 28..29 memory type, 24..27
// alignment index, 16..23 allocator id): physical memory of type 3 for the
// runtime's allocator id 0x80. Storage is 4,096-aligned (index 0), records
// 32-aligned (index 2).
constexpr uint32_t kD3DAllocatorId = 0x80;
constexpr uint32_t MakeXMemAttributes(uint32_t physical, uint32_t type, uint32_t alignment_index, uint32_t allocator_id) {
  return (physical << 31) | (type << 28) | (alignment_index << 24) | (allocator_id << 16);
}
constexpr uint32_t kStorageAttributes = MakeXMemAttributes(1, 3, 0, kD3DAllocatorId);
constexpr uint32_t kRecordAttributes = MakeXMemAttributes(1, 3, 2, kD3DAllocatorId);
static_assert(kStorageAttributes == 0xB0800000 && kRecordAttributes == 0xB2800000);

void SetD3DAllocator(D3DAllocator allocator);
D3DAllocator GetD3DAllocator();

// Test knob: the next `count` resource creations fail (return 0) as if the
// allocator had refused.
void FailNextD3DCreations(uint32_t count);

// Consumes one pending failure of the knob; true when this creation fails.
bool TakeInjectedCreationFailure();

// Through the installed allocator; 0 (logged, naming `call`) when there is
// none or it refuses.
uint32_t AllocateD3DMemory(uint32_t size, uint32_t attributes, const char* call);
void FreeD3DMemory(uint32_t block, uint32_t attributes);

}  // namespace korvend::d3d
