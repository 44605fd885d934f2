#pragma once
// The inline heap's own placement and release of a block, as
// InlineHeapAllocate and InlineHeapFree do them for a heap without the
// guest-heap check; the check (inline_heap_guard.h) builds on them.

#include <cstdint>

namespace korvend::core {

uint32_t PlaceInlineBlock(uint32_t heap, uint32_t size, uint32_t slot, uint32_t owner_tag, uint32_t alignment);
uint32_t ReleaseInlineBlock(uint32_t heap, uint32_t block);

}  // namespace korvend::core
