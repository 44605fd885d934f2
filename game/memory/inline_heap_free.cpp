#include "game/memory/image_constants_heap.h"
#include "game/memory/inline_heap.h"
#include "game/memory/inline_heap_index.h"
#include "game/memory/inline_heap_lists.h"
#include "game/memory/inline_heap_place.h"
#include "platform/crt/memory_functions.h"
#include "platform/runtime/logging.h"

#ifdef KORVEND_GUEST_HEAP_CHECK
#include "game/memory/inline_heap_guard.h"
#endif

namespace korvend::core {
namespace {

// Could a header of this heap lie at `header`: inside the managed memory
// between the two sentinels' places, with its user address on the granule.
bool IsHeaderPlace(const InlineHeap& heap, uint32_t header) {
  uint32_t granule = InlineHeapGranule(heap);
  uint32_t first = heap.base + granule - kInlineHeaderSize;
  uint32_t last = heap.base + heap.size - kInlineHeaderSize;
  return header >= first && header <= last && (header - first) % granule == 0;
}

// A header of the address list: its neighbours are headers (or the head at
// the two ends) on either side of it, and both point back at it. Bytes in a
// block's user area, a stale header that a merge absorbed, or a block's
// 0xCD / 0xDD fill fail this, because no listed header points at them.
bool IsListedHeader(const InlineHeap& heap, uint32_t header) {
  uint32_t head = heap.head_address;
  uint32_t prev = HeaderAt(header).prev;
  uint32_t next = HeaderAt(header).next;
  bool prev_fits = prev == head ? header == heap.base + InlineHeapGranule(heap) - kInlineHeaderSize
                                : IsHeaderPlace(heap, prev) && prev < header;
  bool next_fits = next == head ? header == heap.base + heap.size - kInlineHeaderSize
                                : IsHeaderPlace(heap, next) && next > header;
  return prev_fits && next_fits && HeaderAt(prev).next == header && HeaderAt(next).prev == header;
}

struct HeaderLookup {
  uint32_t header = 0;
  const char* refusal = nullptr;  // why the address is no block of the heap
};

// The header of the block whose user address is `block`; reads nothing
// before it knows the address lies inside the managed memory.
HeaderLookup FindBlockHeader(const InlineHeap& heap, uint32_t block) {
  if (!heap.base) return {0, "the heap has no memory"};
  if (block < heap.base || block > heap.base + heap.size) return {0, "it lies outside the heap"};
  uint32_t header = block - kInlineHeaderSize;
  if (!IsHeaderPlace(heap, header)) return {0, "it is not on a block's user address"};
  if (!IsListedHeader(heap, header)) return {0, "no block header of the heap lies in front of it"};
  return {header, nullptr};
}

// Fills the user area, makes the header free and lets free neighbours absorb
// it or be absorbed. Extents follow from the addresses, so no header changes
// size; the index learns the merged extents.
void ReleaseBlock(uint32_t heap_address, FreeBlockIndex& index, uint32_t header) {
  InlineBlockHeader& block = HeaderAt(header);
  uint32_t user = header + kInlineHeaderSize;
  crt::memset(user, kFreedFill, block.next - user);
  block.flags = 0;
  block.marker = 0;
  block.alignment = 0;
  block.owner_tag = kFreeBlockTag.address();
  // A block listed already is entered afresh below.
  if (!InlineHeapInsertFree(heap_address, index, header)) index.Erase(header);
  // The sentinels stay in use, so both neighbours are real blocks.
  uint32_t next = block.next;
  bool absorbs_next = !IsBlockInUse(next);
  if (absorbs_next) {
    UnlinkFree(next);
    Unlink(next);
  }
  uint32_t prev = block.prev;
  if (!IsBlockInUse(prev)) {
    UnlinkFree(header);
    Unlink(header);
    if (absorbs_next) index.Erase(next);
    index.SetExtent(prev, HeaderAt(prev).next - prev);
  } else if (absorbs_next) {
    index.Move(next, header, block.next - header);
  } else {
    index.Insert(header, block.next - header);
  }
}

}  // namespace

uint32_t InlineHeapFree(uint32_t heap_address, uint32_t block) {
#ifdef KORVEND_GUEST_HEAP_CHECK
  if (IsInlineHeapChecked(heap_address)) return CheckedInlineHeapFree(heap_address, block);
#endif
  return ReleaseInlineBlock(heap_address, block);
}

uint32_t ReleaseInlineBlock(uint32_t heap_address, uint32_t block) {
  if (!block) return 0;
  const InlineHeap& heap = InlineHeapAt(heap_address);
  FreeBlockIndex* index = InlineHeapIndexOf(heap_address);
  HeaderLookup found = FindBlockHeader(heap, block);
  const char* refusal = found.refusal;
  if (!refusal && !index) refusal = "the heap has no free-block index";
  if (!refusal && (HeaderAt(found.header).flags & kBlockSentinel)) refusal = "it is a sentinel block";
  if (!refusal && !IsBlockInUse(found.header)) refusal = "the block is free already";
  if (refusal) {
    VELA_LOG("core", spdlog::level::err, "inline heap {}: free of 0x{:08X} refused: {}", HeapNameText(heap.name),
             block, refusal);
    return 0;
  }
  ReleaseBlock(heap_address, *index, found.header);
  return 1;
}

uint32_t InlineHeapBlockSize(uint32_t heap_address, uint32_t block) {
  if (!block) return 0;
#ifdef KORVEND_GUEST_HEAP_CHECK
  // A block in the quarantine is free as its caller sees it.
  if (IsQuarantinedInlineBlock(heap_address, block)) return 0xFFFFFFFF;
#endif
  HeaderLookup found = FindBlockHeader(InlineHeapAt(heap_address), block);
  if (found.refusal || !IsBlockInUse(found.header)) return 0xFFFFFFFF;
  return HeaderAt(found.header).requested_size;
}

}  // namespace korvend::core
