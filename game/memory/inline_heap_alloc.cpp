#include "game/memory/inline_heap.h"
#include "game/memory/inline_heap_index.h"
#include "game/memory/inline_heap_lists.h"
#include "game/memory/inline_heap_place.h"
#include "platform/crt/memory_functions.h"
#include "platform/runtime/logging.h"

#include <bit>
#include <optional>

#ifdef KORVEND_GUEST_HEAP_CHECK
#include "game/memory/inline_heap_guard.h"
#endif

namespace korvend::core {
namespace {

// Header granule plus the request rounded up to the granule; none when that
// could not fit the heap at all (which also keeps huge requests from
// wrapping round to small extents).
std::optional<uint32_t> ExtentForRequest(const InlineHeap& heap, uint32_t size) {
  uint64_t granule = InlineHeapGranule(heap);
  uint64_t extent = (uint64_t{size} + granule - 1) / granule * granule + granule;
  if (extent > heap.size) return std::nullopt;
  return static_cast<uint32_t>(extent);
}

// Splits what lies beyond `extent` bytes off into a free block of its own,
// which takes the place of the block in the index; false when the block is
// an exact fit and nothing is split off.
bool SplitTail(FreeBlockIndex& index, uint32_t header, uint32_t extent, bool indexed) {
  uint32_t next = HeaderAt(header).next;
  if (next - header == extent) return false;
  uint32_t tail = header + extent;
  MakeFreeHeader(tail);
  LinkAfter(header, tail);
  LinkFreeAfter(header, tail);
  if (indexed) {
    index.Move(header, tail, next - tail);
  } else {
    index.Insert(tail, next - tail);
  }
  return true;
}

// A free block's header whose next header does not lie at least `extent`
// above it: the list in guest memory was overwritten. The walk never goes
// into such a list.
bool IsDamaged(uint32_t header, uint32_t extent) {
  uint32_t next = HeaderAt(header).next;
  return next <= header || next - header < extent;
}

// Where a block of `extent` bytes whose user address is a multiple of
// `alignment` (above the granule) goes in the free block at `header`: the
// header itself on an exact fit that is aligned already, else a new header
// further up, with the part in front staying free. 0 when it does not fit.
uint32_t PlaceAligned(uint32_t header, uint32_t extent, uint32_t alignment) {
  uint32_t next = HeaderAt(header).next;
  if (next - header == extent) return (header + kInlineHeaderSize) % alignment == 0 ? header : 0;
  uint64_t user = (uint64_t{header} + alignment - 1) / alignment * alignment;
  // Leaves room in front for a free block with a header of its own.
  if (user - header < 2 * kInlineHeaderSize) user += alignment;
  if (user + extent > next) return 0;
  uint32_t placed = static_cast<uint32_t>(user) - kInlineHeaderSize;
  MakeFreeHeader(placed);
  LinkAfter(header, placed);
  LinkFreeAfter(header, placed);
  return placed;
}

// The free blocks the index offers are those the walk along the free list
// would reach, in the same order, less the ones too small to look at.
uint32_t AllocLow(const InlineHeap& heap, FreeBlockIndex& index, uint32_t extent, uint32_t alignment) {
  uint32_t granule = InlineHeapGranule(heap);
  for (uint32_t header = index.FirstFit(0, extent); header; header = index.FirstFit(header + 1, extent)) {
    if (IsDamaged(header, extent)) return 0;
    // Every user address is a multiple of the granule, so a smaller
    // alignment asks for nothing more.
    uint32_t placed = alignment > granule ? PlaceAligned(header, extent, alignment) : header;
    if (!placed) continue;
    // An aligned block carved further up leaves the front part free in its
    // place; a block taken at its header leaves the index, or hands its
    // place to the split-off tail.
    bool indexed = placed == header;
    if (!indexed) index.SetExtent(header, placed - header);
    if (!SplitTail(index, placed, extent, indexed) && indexed) index.Erase(header);
    UnlinkFree(placed);
    return placed;
  }
  return 0;
}

uint32_t AllocHigh(FreeBlockIndex& index, uint32_t extent) {
  uint32_t header = index.LastFit(UINT32_MAX, extent);
  if (!header || IsDamaged(header, extent)) return 0;
  uint32_t next = HeaderAt(header).next;
  if (next - header == extent) {
    UnlinkFree(header);
    index.Erase(header);
    return header;
  }
  uint32_t top = next - extent;
  crt::memset(top, 0, kInlineHeaderSize);
  LinkAfter(header, top);
  index.SetExtent(header, top - header);
  return top;
}

}  // namespace

uint32_t InlineHeapAllocate(uint32_t heap_address, uint32_t size, uint32_t slot, uint32_t owner_tag,
                            uint32_t alignment) {
#ifdef KORVEND_GUEST_HEAP_CHECK
  if (IsInlineHeapChecked(heap_address)) return CheckedInlineHeapAllocate(heap_address, size, slot, owner_tag, alignment);
#endif
  return PlaceInlineBlock(heap_address, size, slot, owner_tag, alignment);
}

uint32_t PlaceInlineBlock(uint32_t heap_address, uint32_t size, uint32_t slot, uint32_t owner_tag,
                          uint32_t alignment) {
  InlineHeap& heap = InlineHeapAt(heap_address);
  uint32_t sequence = ++heap.sequence;
  bool high_end = (slot & 1) != 0;
  if (!high_end && alignment != 0 && !std::has_single_bit(alignment)) {
    VELA_LOG("core", spdlog::level::err, "inline heap {}: allocation of 0x{:X} bytes refused: alignment 0x{:X} is not "
             "a power of two", HeapNameText(heap.name), size, alignment);
    return 0;
  }
  std::optional<uint32_t> extent = ExtentForRequest(heap, size);
  FreeBlockIndex* index = InlineHeapIndexOf(heap_address);
  if (!extent || !index) return 0;
  uint32_t header = high_end ? AllocHigh(*index, *extent) : AllocLow(heap, *index, *extent, alignment);
  if (!header) return 0;

  InlineBlockHeader& block = HeaderAt(header);
  block.flags = kBlockInUse | (high_end ? kBlockFromHighEnd : 0);
  block.marker = static_cast<uint8_t>((block.marker & ~1u) | (heap.marker & 1u));
  block.alignment = static_cast<uint16_t>(high_end ? uint32_t{heap.alignment} : alignment);
  block.requested_size = size;
  block.owner_tag = owner_tag;
  block.sequence = sequence;
  crt::memset(header + kInlineHeaderSize, kAllocatedFill, size);
  return header + kInlineHeaderSize;
}

}  // namespace korvend::core
