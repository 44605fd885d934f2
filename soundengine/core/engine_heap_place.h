#pragma once
// The engine heap's own placement and release of a block, as the heap does
// them without the guest-heap check; the check (engine_heap_guard.h) builds
// on them. Both run under the free-block indexes' lock (free_block_index.h).

#include <cstdint>

namespace korvend::soundengine {

// The payload of a block placed by strategy 1 or 2 at an effective alignment
// (8 or more), or 0.
uint32_t PlaceEngineBlock(uint32_t heap, int32_t strategy, int32_t size, uint32_t name, uint32_t alignment);
// The block's size; -1 for a block never placed.
int32_t ReleaseEngineBlock(uint32_t heap, uint32_t block);

}  // namespace korvend::soundengine
