/*
 * Builds and tears down inline-header heaps and answers for their base and size. CreateInlineHeap
 * takes the next object of a fixed array and constructs it: the free-block index is reset,
 * physical memory is acquired and filled, the list head is linked to itself, and the first three
 * blocks are laid out. When the index or the memory cannot be had, the object remains valid but
 * empty, with base and size 0.
 */
#include "game/memory/inline_heap.h"

#include "game/memory/image_constants_heap.h"
#include "game/memory/inline_heap_index.h"
#include "game/memory/inline_heap_lists.h"
#include "generated/default/guest_string.h"
#include "platform/crt/memory_functions.h"
#include "platform/runtime/guest_memory_fill.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <bit>

#ifdef KORVEND_GUEST_HEAP_CHECK
#include "game/memory/inline_heap_guard.h"
#endif

namespace korvend::core {

GuestGlobal<std::array<InlineHeap, kInlineHeapCapacity>> gInlineHeaps{"InlineHeaps"};
GuestGlobal<be_u32> gInlineHeapCount{"InlineHeapCount"};

namespace {

// The managed memory of a new heap: base and size rounded to the granule, or
// nothing (logged) when the heap cannot have any.
struct HeapMemory {
  uint32_t base = 0;
  uint32_t size = 0;
};

// The granule is raised to 32 before the power-of-two test, so an alignment of 0 passes while 48
// is refused. Rounding is done in 64 bits, so that a size near 4 GiB exceeds the limit below
// instead of wrapping to a small one: 0x1001 at granule 32 becomes 0x1020.
HeapMemory AcquireHeapMemory(const HeapDescriptorPart& part) {
  uint32_t granule = std::max<uint32_t>(part.alignment, kMinimumGranule);
  std::string_view name = HeapNameText(part.name);
  if (!std::has_single_bit(granule)) {
    VELA_LOG("core", spdlog::level::err, "inline heap {}: alignment 0x{:X} is not a power of two; the heap stays empty",
             name, uint32_t{part.alignment});
    return {};
  }
  uint64_t size = (uint64_t{part.size} + granule - 1) & ~uint64_t{granule - 1};
  // Two sentinels and one free block of at least one granule.
  if (size < 3ull * granule || size > 0xFFFFFFFFull) {
    VELA_LOG("core", spdlog::level::err, "inline heap {}: size 0x{:X} cannot hold a block at granule 0x{:X}; the heap "
             "stays empty", name, uint32_t{part.size}, granule);
    return {};
  }
  uint32_t base = AllocPhysicalForClass(static_cast<uint32_t>(size), MemoryClassOfName(part.name));
  if (!base) {
    VELA_LOG("core", spdlog::level::err, "inline heap {}: no physical memory for 0x{:X} bytes; the heap stays empty",
             name, size);
    return {};
  }
  // The fill has to precede LayOutBlocks, or it would overwrite the block headers.
  vela::FillCommittedGuestMemory(base, size, kFreshHeapFill);
  return {base, static_cast<uint32_t>(size)};
}

// Clearing the header also wipes its links, so a sentinel must be made before it is linked. It
// leaves the requested size and free-list links at 0.
void MakeSentinel(const InlineHeap& heap, uint32_t header) {
  crt::memset(header, 0, kInlineHeaderSize);
  InlineBlockHeader& h = HeaderAt(header);
  h.flags = kBlockInUse | kBlockSentinel;
  h.marker = 1;
  h.alignment = static_cast<uint16_t>(heap.alignment);
  h.owner_tag = kSentinelTag.address();
}

// Each header sits 32 bytes before a granule boundary, so that the user address behind it falls on
// one. With granule 128 the headers are at base + 96, base + 224 and base + size - 32; the free
// block's user address is base + 256 and its extent is size - 256. The address list is linked in
// ascending order, and the free block must enter both the free list and the index.
void LayOutBlocks(const InlineHeap& heap, FreeBlockIndex& index) {
  uint32_t granule = InlineHeapGranule(heap);
  uint32_t start = heap.base + granule - kInlineHeaderSize;
  uint32_t free_block = heap.base + 2 * granule - kInlineHeaderSize;
  uint32_t end = heap.base + heap.size - kInlineHeaderSize;
  MakeSentinel(heap, start);
  MakeFreeHeader(free_block);
  MakeSentinel(heap, end);
  LinkAfter(heap.head_address, start);
  LinkAfter(start, free_block);
  LinkAfter(free_block, end);
  LinkFreeAfter(heap.head_address, free_block);
  index.Insert(free_block, end - free_block);
}

}  // namespace

uint32_t InlineHeapGranule(const InlineHeap& heap) {
  // Has to agree with the granule AcquireHeapMemory rounds the size by, as the layout relies on
  // both.
  return heap.alignment > kMinimumGranule ? uint32_t{heap.alignment} : kMinimumGranule;
}

// The whole name must match: "GameHeap" is entry 0 and gives 1, "SystemHeap" is entry 2 and gives
// 3.
uint32_t MemoryClassOfName(uint32_t name) {
  if (!name) return 0;
  std::string_view text = ReadGuestString(name);
  for (uint32_t i = 0; i < kMemoryClassNameCount; ++i) {
    if (text == ReadGuestString(kMemoryClassNames.address() + i * sizeof(HeapLabel))) return i + 1;
  }
  return 0;
}

void InlineHeapConstruct(uint32_t object, uint32_t descriptor_part) {
  const HeapDescriptorPart& part = *GuestRecord<HeapDescriptorPart>(descriptor_part);
  InlineHeap& heap = InlineHeapAt(object);
  heap.class_table = kInlineHeapClass.address();
  // A heap without an index stays empty, as one without memory does.
  FreeBlockIndex* index = ResetInlineHeapIndex(object);
  // Without an index no memory is requested, so none is held by a heap that could not use it.
  HeapMemory memory = index ? AcquireHeapMemory(part) : HeapMemory{};
  heap.base = memory.base;
  heap.size = memory.size;
  heap.alignment = part.alignment;
  heap.name = part.name;
  heap.marker = 0;
  heap.sequence = 0;
  heap.reserved_64 = 0;

  // Links hold guest addresses, so the head node's address is computed from the object's. A head
  // that points to itself is an empty circular list, which is how a heap without memory stays.
  uint32_t head = object + offsetof(InlineHeap, head);
  heap.head_address = head;
  MakeFreeHeader(head);
  heap.head.next = head;
  heap.head.prev = head;
  heap.head.next_free = head;
  heap.head.prev_free = head;
  if (memory.base) LayOutBlocks(heap, *index);
#ifdef KORVEND_GUEST_HEAP_CHECK
  RestartInlineHeapCheck(object);
#endif
}

// An object whose construction found no memory still uses up its place and is returned; the caller
// learns of it from a base of 0.
uint32_t CreateInlineHeap(uint32_t descriptor_part) {
  uint32_t index = *gInlineHeapCount;
  if (index >= kInlineHeapCapacity) {
    VELA_LOG("core", spdlog::level::err, "inline heap {}: all {} heap objects are taken",
             HeapNameText(GuestRecord<HeapDescriptorPart>(descriptor_part)->name), kInlineHeapCapacity);
    return 0;
  }
  *gInlineHeapCount = index + 1;
  uint32_t object = gInlineHeaps.address() + index * sizeof(InlineHeap);
  InlineHeapConstruct(object, descriptor_part);
  return object;
}

uint32_t InlineHeapBase(uint32_t heap) { return InlineHeapAt(heap).base; }
uint32_t InlineHeapSize(uint32_t heap) { return InlineHeapAt(heap).size; }

uint32_t InlineHeapDestroy(uint32_t heap, uint32_t flags) {
  InlineHeap& object = InlineHeapAt(heap);
#ifdef KORVEND_GUEST_HEAP_CHECK
  EndInlineHeapCheck(heap);
#endif
  // Clearing the base afterwards keeps a second destroy from freeing the same memory again.
  if (object.base) FreePhysical(object.base);
  object.base = 0;
  DropInlineHeapIndex(heap);
  return DestroyGameHeap(heap, flags);
}

}  // namespace korvend::core
