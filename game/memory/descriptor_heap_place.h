#pragma once
// The descriptor heap's own placement and release of a block, as
// DescriptorHeapAllocate and DescriptorHeapFree do them for a heap without
// the guest-heap check; the check (descriptor_heap_guard.h) builds on them.

#include <cstdint>

namespace korvend::core {

uint32_t PlaceDescriptorBlock(uint32_t heap, uint32_t size, uint32_t slot, uint32_t owner_tag, uint32_t alignment);
uint32_t ReleaseDescriptorBlock(uint32_t heap, uint32_t block);

}  // namespace korvend::core
