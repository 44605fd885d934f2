/*
 * Keeps an address-ordered chain of blocks inside a caller's buffer and hands out aligned payloads
 * from it. A request passes from AllocateFromEngineHeap, which checks the arguments and takes the
 * index lock, to PlaceEngineBlock, which searches the free blocks and reuses or splits one. A
 * release finds the header through the word before the payload and merges according to the block's
 * placement. The chain and the free-block index describe the same blocks, so a change to one must
 * be matched in the other. The locked entry points run the plain ones inside the engine lock.
 */
#include "soundengine/core/engine_heap.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/engine_heap_place.h"
#include "soundengine/core/engine_lock.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/free_block_index.h"
#include "soundengine/engine_texts.h"

#include <cstring>

#ifdef KORVEND_GUEST_HEAP_CHECK
#include "soundengine/core/engine_heap_guard.h"
#endif

namespace korvend::soundengine {
namespace {

constexpr uint32_t kHeapSlotCount = 4;
// An open block's front gap: block headers sit on multiples of 8.
constexpr uint16_t kOpenFrontGap = 4;
// The first block's header and back-link, its front gap and room for the
// header of the block a carve leaves behind.
constexpr int32_t kFirstBlockOverhead = 56;

// The slots are kind one, kind two, kind three, free. Both tables keep this order because a heap's
// operations word may name either of them.
GuestClassTable<kHeapSlotCount> kEngineHeapTable{
    "kEngineHeapTable",
    {GuestSlot<&HeapAllocateKindOne>(), GuestSlot<&HeapAllocateKindTwo>(), GuestSlot<&HeapAllocateKindThree>(),
     GuestSlot<&FreeEngineHeapBlock>()}};
GuestClassTable<kHeapSlotCount> kLockedEngineHeapTable{
    "kLockedEngineHeapTable",
    {GuestSlot<&LockedHeapAllocateKindOne>(), GuestSlot<&LockedHeapAllocateKindTwo>(),
     GuestSlot<&LockedHeapAllocateKindThree>(), GuestSlot<&LockedFreeEngineHeapBlock>()}};

EngineHeap& Heap(uint32_t heap) { return *GuestRecord<EngineHeap>(heap); }
EngineHeapBlock& Block(uint32_t block) { return *GuestRecord<EngineHeapBlock>(block); }

// Raises anything below 8, zero included, to 8, so an allocation never divides by zero in
// FrontGapAt.
uint32_t EffectiveAlignment(uint32_t alignment) { return alignment >= 8u ? alignment : 8u; }

// The padding that brings the payload to a multiple of the alignment. For a block at 0x1018 the
// lead ends at 0x1034: alignment 8 gives a gap of 4 (payload 0x1038), alignment 16 gives 12
// (payload 0x1040).
uint16_t FrontGapAt(uint32_t block, uint32_t alignment) {
  return static_cast<uint16_t>((alignment - (block + kHeapBlockLead) % alignment) % alignment);
}

// The distance from this header to the next one, or to the heap's end for the last block. The used
// count and the merges both rely on it.
int32_t Span(const EngineHeapBlock& b) {
  return static_cast<int32_t>(kHeapBlockLead + b.front_gap + b.size + b.tail_gap);
}

uint32_t PayloadOf(uint32_t block) { return block + kHeapBlockLead + Block(block).front_gap; }

// Stores the distance back to the header in the word just before the payload, which is how a free
// finds its block. The front gap must be set first, since it decides where the word lies.
void WriteBackLink(uint32_t block) {
  *GuestRecord<be_u32>(block + 24 + Block(block).front_gap) = kHeapBlockLead + Block(block).front_gap;
}

// Completes a change of block.next from the other side: the follower's prev, or the heap's last
// when there is no follower. Call it after next has been written.
void LinkNextBack(uint32_t heap, uint32_t block) {
  const uint32_t next = Block(block).next;
  if (next != 0u) {
    Block(next).prev = block;
  } else {
    Heap(heap).last = block;
  }
}

// The tail gap is not compared, so a reused block keeps the one it had.
bool FitsExactly(uint32_t block, int32_t size, uint32_t alignment) {
  const EngineHeapBlock& b = Block(block);
  return static_cast<int32_t>(uint32_t{b.size}) == size && b.front_gap == FrontGapAt(block, alignment);
}

// The searches visit the free blocks in list order: the same blocks a walk
// of the list that skips the blocks in use would visit.
uint32_t SearchLowEnd(const FreeBlocks& free, int32_t size, uint32_t alignment) {
  // An open block is returned without a look at its room; CarveLowEnd makes that test. Freed
  // blocks met earlier in the list win if they fit exactly.
  for (const uint32_t block : free) {
    if (Block(block).placement == kPlacementOpen || FitsExactly(block, size, alignment)) return block;
  }
  return 0;
}

uint32_t SearchHighEnd(const FreeBlocks& free, int32_t size, uint32_t alignment) {
  for (auto at = free.rbegin(); at != free.rend(); ++at) {
    const EngineHeapBlock& b = Block(*at);
    // Freed low blocks are left for exact reuse by kind-1 requests.
    if (b.placement == kPlacementLow) continue;
    const int32_t room = static_cast<int32_t>(b.front_gap + b.size + b.tail_gap);
    // The sum is taken in 64 bits because a size near the int32 limit plus the gap would overflow.
    if (int64_t{FrontGapAt(*at, alignment)} + size <= room) return *at;
  }
  return 0;
}

// Turns the front of an open block into the allocation and writes a new open block behind it. With
// the block at 0x1018, a region of 972 and a request of 100 at alignment 8, the payload ends at
// 0x109C, the rest starts at 0x10A0, slack is 4 and the new open block has size 832.
uint32_t CarveLowEnd(uint32_t heap, FreeBlocks& free, uint32_t block, int32_t size, uint16_t gap, uint32_t name) {
  EngineHeapBlock& c = Block(block);
  const int32_t region = static_cast<int32_t>(c.tail_gap + c.front_gap + c.size);
  const uint32_t payload_end = block + kHeapBlockLead + gap + static_cast<uint32_t>(size);
  const uint32_t rest = (payload_end + 7u) & ~7u;
  const int32_t slack = static_cast<int32_t>(rest - payload_end);
  // The 32 bytes are the next block's header, its front gap of 4 and its back-link. Without them
  // the new header would run past the region, so the carve is refused even if the payload alone
  // would fit.
  if (region < int64_t{gap} + size + slack + 32) return 0;
  EngineHeapBlock& n = Block(rest);
  n = EngineHeapBlock{};
  n.prev = block;
  // Must be read before c.next is redirected to the new block, or the rest of the chain is lost.
  n.next = c.next;
  n.front_gap = kOpenFrontGap;
  n.size = static_cast<uint32_t>(region - gap - size - slack - 32);
  WriteBackLink(rest);
  c.front_gap = gap;
  c.next = rest;
  c.size = static_cast<uint32_t>(size);
  c.placement = kPlacementLow;
  c.name = name;
  c.tail_gap = static_cast<uint16_t>(slack);
  c.in_use = 1;
  WriteBackLink(block);
  LinkNextBack(heap, rest);
  RemoveFreeBlock(free, block);
  AddFreeBlock(free, rest);
  return block;
}

// Places the payload as high as alignment allows and puts a header below it. With the end at
// 0x1400, size 100 and alignment 16, start is 0x139C, payload 0x1390, tail gap 12, header 0x1370
// and front gap 4.
uint32_t CarveHighEnd(uint32_t heap, FreeBlocks& free, uint32_t block, int32_t size, uint32_t alignment,
                      uint32_t name) {
  EngineHeapBlock& c = Block(block);
  const EngineHeap& h = Heap(heap);
  const uint32_t end = c.next != 0u ? uint32_t{c.next} : heap + static_cast<uint32_t>(int32_t{h.total_size});
  const uint32_t start = end - static_cast<uint32_t>(size);
  const uint32_t payload = start / alignment * alignment;
  const uint16_t tail = static_cast<uint16_t>(start - payload);
  const uint32_t header = (payload - kHeapBlockLead) & ~7u;
  // No room is left to keep the candidate as a block of its own. An open block is then refused,
  // while a freed high block is taken whole, with the spare bytes going into its gaps.
  if (header < block + kHeapBlockLead + c.front_gap) {
    if (c.placement == kPlacementOpen) return 0;
    c.tail_gap = tail;
    c.size = static_cast<uint32_t>(size);
    c.name = name;
    c.placement = kPlacementHigh;
    c.in_use = 1;
    // Cannot go below zero: SearchHighEnd has already shown that the lowest aligned payload fits,
    // and this one lies at or above it.
    c.front_gap = static_cast<uint16_t>(payload - block - kHeapBlockLead);
    WriteBackLink(block);
    RemoveFreeBlock(free, block);
    return block;
  }
  EngineHeapBlock& n = Block(header);
  n = EngineHeapBlock{};
  n.size = static_cast<uint32_t>(size);
  n.placement = kPlacementHigh;
  n.front_gap = static_cast<uint16_t>(payload - header - kHeapBlockLead);
  n.next = c.next;
  n.prev = block;
  n.tail_gap = tail;
  n.name = name;
  n.in_use = 1;
  WriteBackLink(header);
  // The lower part remains free and keeps its index entry and its placement; just its extent
  // shrinks to end at the new header.
  c.front_gap = FrontGapAt(block, 8);
  c.tail_gap = 0;
  c.size = header - (block + kHeapBlockLead + c.front_gap);
  c.next = header;
  LinkNextBack(heap, header);
  return header;
}

// Returns the caller's size, read before a merge can rewrite the header.
int32_t ReleaseLowEnd(uint32_t heap, FreeBlocks& free, uint32_t block) {
  EngineHeapBlock& b = Block(block);
  const int32_t size = static_cast<int32_t>(uint32_t{b.size});
  Heap(heap).used = Heap(heap).used - Span(b);
  const uint32_t next = b.next;
  // Without an open block behind it, the block keeps its size and low placement, so that a later
  // request of equal size and gap can take it in place. The last block in the chain becomes open
  // instead.
  if (next == 0u || Block(next).placement != kPlacementOpen) {
    b.in_use = 0;
    if (next == 0u) {
      b.placement = kPlacementOpen;
      b.name = 0u;
    }
    AddFreeBlock(free, block);
    return size;
  }
  // Walks back over the free run in front, so freeing the block next to the open region also
  // reclaims low blocks freed earlier. For A and B free, this block, then open C, all four become
  // one open block at A.
  uint32_t merged = block;
  while (Block(merged).prev != 0u && Block(Block(merged).prev).in_use == 0u) merged = Block(merged).prev;
  // Taken before the merged header is written, while next still holds its own extent.
  const uint32_t end = next + static_cast<uint32_t>(Span(Block(next)));
  EngineHeapBlock& s = Block(merged);
  s.in_use = 0;
  s.placement = kPlacementOpen;
  s.tail_gap = 0;
  s.name = 0u;
  s.front_gap = FrontGapAt(merged, 8);
  s.size = end - (merged + kHeapBlockLead + s.front_gap);
  s.next = Block(next).next;
  LinkNextBack(heap, merged);
  // The absorbed headers are now plain bytes inside the merged block, so their index entries must
  // go before a search can return one.
  RemoveFreeBlocksAbove(free, merged, next);
  AddFreeBlock(free, merged);
  return size;
}

// Absorbs the free block after `block` into it.
void AbsorbNext(uint32_t heap, FreeBlocks& free, uint32_t block) {
  // Requires a free follower. Adding its whole span turns its header and gaps into payload bytes
  // of this block, so Span still reaches the next header.
  EngineHeapBlock& b = Block(block);
  RemoveFreeBlock(free, b.next);
  const EngineHeapBlock n = Block(b.next);
  b.size = b.size + static_cast<uint32_t>(Span(n));
  b.next = n.next;
  LinkNextBack(heap, block);
}

// Answers the block that holds the released span after the merges.
uint32_t ReleaseHighEnd(uint32_t heap, FreeBlocks& free, uint32_t block) {
  EngineHeapBlock& b = Block(block);
  // DestroyAllInList also passes blocks that are already free; their span has left the count
  // before and must not be subtracted twice.
  if (b.in_use != 0u) Heap(heap).used = Heap(heap).used - Span(b);
  b.in_use = 0;
  // Entered even if a merge follows at once, because AbsorbNext takes the absorbed block out of
  // the index.
  AddFreeBlock(free, block);
  uint32_t current = block;
  if (b.prev != 0u && Block(b.prev).in_use == 0u) {
    // The lower block survives a merge, so its header, placement and name carry on.
    current = b.prev;
    AbsorbNext(heap, free, current);
  }
  EngineHeapBlock& c = Block(current);
  if (c.next != 0u && Block(c.next).in_use == 0u) {
    // Copied first, since the merge moves c.next past this block and its placement and name are
    // still needed.
    const EngineHeapBlock n = Block(c.next);
    AbsorbNext(heap, free, current);
    // Open space stays open after the merge; otherwise later carves could no longer use it.
    if (n.placement == kPlacementOpen) c.placement = kPlacementOpen;
    if (n.name == 0u) c.name = 0u;
    WriteBackLink(current);
  }
  return current;
}

// Plain must return a value, which is held until the lock is left. The engine lock is taken
// outside and the index lock inside, and that order has to stay the same everywhere.
template <auto Plain, typename... Args>
auto UnderEngineLock(Args... args) {
  EnterEngineLock();
  const auto result = Plain(args...);
  LeaveEngineLock();
  return result;
}

}  // namespace

// Requests under 8 count as 8. For 100 the answer is 136, exactly the span a low carve at
// alignment 8 uses: lead 28, front gap 4, payload 100, tail gap 4.
int32_t CalcEngineBlockSize(int32_t n) { return (n < 8 ? 8 : n) + 36; }

int32_t CalcEngineHeapSize(int32_t n) { return CalcEngineBlockSize(n) + 4; }

// Builds a heap with one open block reaching to the buffer's end. A buffer at 0x1000 of 1024 bytes
// gets its first header at 0x1018 and its payload at 0x1038 with 968 bytes, ending at 0x1400.
// Sizes too small for that leave the buffer untouched and give 0.
uint32_t CreateEngineHeapInBuffer(uint32_t buffer, int32_t size) {
  if (size <= static_cast<int32_t>(sizeof(EngineHeap))) return 0;
  const uint32_t first = (buffer + sizeof(EngineHeap) + 7u) & ~7u;
  const int32_t gap = static_cast<int32_t>(first - (buffer + sizeof(EngineHeap)));
  // A buffer without room for the first block would be written past its end.
  if (size < gap + kFirstBlockOverhead) return 0;
  EngineHeap& heap = Heap(buffer);
  heap = EngineHeap{};
  EngineHeapBlock& b = Block(first);
  b = EngineHeapBlock{};
  b.front_gap = kOpenFrontGap;
  b.size = static_cast<uint32_t>(size - gap - kFirstBlockOverhead);
  WriteBackLink(first);
  heap.total_size = size;
  // The counters start at the heap header plus its gap, not at zero.
  heap.peak = static_cast<int32_t>(sizeof(EngineHeap)) + gap;
  heap.used = heap.peak;
  heap.first = first;
  heap.last = first;
  heap.operations = kEngineHeapTable.address();
  const auto lock = LockFreeBlockIndexes();
  // The index must start with this first block, as it is the sole source of candidates for the
  // searches.
  ResetFreeBlocks(buffer, static_cast<uint32_t>(size), first);
#ifdef KORVEND_GUEST_HEAP_CHECK
  RestartEngineHeapChecks(buffer, static_cast<uint32_t>(size));
#endif
  return buffer;
}

uint32_t AllocateFromEngineHeap(uint32_t heap, int32_t strategy, int32_t size, uint32_t name, uint32_t alignment) {
  // A negative size fails without a report; a size of zero goes on and can yield a payload.
  if (size < 0) return 0;
  // Just the low 16 bits count, which keeps front gaps within their 16-bit field. An alignment of
  // 0x10000 therefore becomes 0 and then 8.
  const uint32_t align = EffectiveAlignment(alignment & 0xFFFFu);
  if (strategy != kPlacementLow && strategy != kPlacementHigh) {
    ReportEngineError(kReportError, strategy == 3 ? kTextHeapThirdStrategy.address() : kTextHeapBadStrategy.address());
    return 0;
  }
  const auto lock = LockFreeBlockIndexes();
#ifdef KORVEND_GUEST_HEAP_CHECK
  if (IsEngineHeapChecked(heap)) return CheckedEngineHeapAllocate(heap, strategy, size, name, align);
#endif
  return PlaceEngineBlock(heap, strategy, size, name, align);
}

// Takes no lock: the caller must hold the index lock and pass a strategy of 1 or 2 and an
// alignment of at least 8. It is separate from AllocateFromEngineHeap so that the guard can call
// it again while holding that lock.
uint32_t PlaceEngineBlock(uint32_t heap, int32_t strategy, int32_t size, uint32_t name, uint32_t align) {
  FreeBlocks& free = FreeBlocksOf(heap);
  const uint32_t candidate =
      strategy == kPlacementLow ? SearchLowEnd(free, size, align) : SearchHighEnd(free, size, align);
  if (candidate == 0u) return 0;
  const uint16_t gap = FrontGapAt(candidate, align);
  uint32_t block = 0;
  if (FitsExactly(candidate, size, align)) {
    EngineHeapBlock& b = Block(candidate);
    // An open block is never handed out whole; both carves need part of it to remain as the open
    // region.
    if (b.placement == kPlacementOpen) return 0;
    b.name = name;
    // A kind-1 request may take over a freed high block that fits exactly. The new placement then
    // decides which release path it follows.
    b.placement = static_cast<uint8_t>(strategy);
    b.in_use = 1;
    WriteBackLink(candidate);
    RemoveFreeBlock(free, candidate);
    block = candidate;
  } else {
    block = strategy == kPlacementLow ? CarveLowEnd(heap, free, candidate, size, gap, name)
                                      : CarveHighEnd(heap, free, candidate, size, align, name);
    if (block == 0u) return 0;
  }
  EngineHeap& h = Heap(heap);
  // Counts header and gaps too. The release subtracts the same span, so the gaps and size of a
  // block in use must not change.
  h.used = h.used + Span(Block(block));
  if (h.used > h.peak) h.peak = h.used;
  return PayloadOf(block);
}

int32_t FreeEngineHeapBlock(uint32_t heap, uint32_t payload) {
  if (payload == 0u) {
    ReportEngineError(kReportError, kTextHeapFreeNull.address());
    return 0;
  }
#ifdef KORVEND_GUEST_HEAP_CHECK
  {
    // This scope ends before the lock is taken again below. An empty answer means the guard does
    // not know the payload, and the plain path handles it.
    const auto lock = LockFreeBlockIndexes();
    if (std::optional<int32_t> freed = CheckedEngineHeapFree(heap, payload)) return *freed;
  }
#endif
  const uint32_t end = heap + static_cast<uint32_t>(int32_t{Heap(heap).total_size});
  // The lower bound keeps the back-link read behind the heap header. The end itself is allowed
  // because a zero-size high block can have its payload there.
  const bool inside = payload >= heap + sizeof(EngineHeap) + 4 && payload <= end;
  const uint32_t block = inside ? payload - *GuestRecord<be_u32>(payload - 4) : 0u;
  // A damaged back-link can point anywhere, even wrap round, so the computed header must lie
  // between the heap header and the payload before it is used.
  if (!inside || block < heap + sizeof(EngineHeap) || block > payload) {
    ReportEngineErrorWithValue(kReportError, kTextHeapFreeOutside.address(), payload);
    return 0;
  }
  const auto lock = LockFreeBlockIndexes();
  return ReleaseEngineBlock(heap, block);
}

// The caller holds the index lock. The placement set at allocation picks the merge rule; an open
// block is left unchanged and gives -1.
int32_t ReleaseEngineBlock(uint32_t heap, uint32_t block) {
  switch (Block(block).placement) {
    case kPlacementLow:
      return ReleaseLowEnd(heap, FreeBlocksOf(heap), block);
    case kPlacementHigh: {
      // Read first, because absorbing a free follower enlarges this field.
      const int32_t size = static_cast<int32_t>(uint32_t{Block(block).size});
      ReleaseHighEnd(heap, FreeBlocksOf(heap), block);
      return size;
    }
    default:
      return -1;
  }
}

void DestroyAllInList(uint32_t heap) {
  const auto lock = LockFreeBlockIndexes();
#ifdef KORVEND_GUEST_HEAP_CHECK
  // Runs before the releases, which rewrite the headers that the guard compares.
  EndEngineHeapCheck(heap);
#endif
  FreeBlocks& free = FreeBlocksOf(heap);
  // Goes on from the block that survived the merge, since the one passed in may have been absorbed
  // by its predecessor. At the end the chain is a single free block.
  for (uint32_t block = Heap(heap).first; block != 0u;) block = Block(ReleaseHighEnd(heap, free, block)).next;
  DropFreeBlocks(heap);
}

uint32_t HeapAllocateKindOne(uint32_t heap, int32_t size, uint32_t name, uint32_t alignment) {
  return AllocateFromEngineHeap(heap, 1, size, name, alignment);
}
uint32_t HeapAllocateKindTwo(uint32_t heap, int32_t size, uint32_t name, uint32_t alignment) {
  return AllocateFromEngineHeap(heap, 2, size, name, alignment);
}
// Gives 0 after a report, since AllocateFromEngineHeap accepts strategies 1 and 2 alone.
uint32_t HeapAllocateKindThree(uint32_t heap, int32_t size, uint32_t name, uint32_t alignment) {
  return AllocateFromEngineHeap(heap, 3, size, name, alignment);
}
uint32_t LockedHeapAllocateKindOne(uint32_t heap, int32_t size, uint32_t name, uint32_t alignment) {
  return UnderEngineLock<&HeapAllocateKindOne>(heap, size, name, alignment);
}
uint32_t LockedHeapAllocateKindTwo(uint32_t heap, int32_t size, uint32_t name, uint32_t alignment) {
  return UnderEngineLock<&HeapAllocateKindTwo>(heap, size, name, alignment);
}
uint32_t LockedHeapAllocateKindThree(uint32_t heap, int32_t size, uint32_t name, uint32_t alignment) {
  return UnderEngineLock<&HeapAllocateKindThree>(heap, size, name, alignment);
}
int32_t LockedFreeEngineHeapBlock(uint32_t heap, uint32_t payload) {
  return UnderEngineLock<&FreeEngineHeapBlock>(heap, payload);
}

uint32_t EngineHeapTable() { return kEngineHeapTable.address(); }
uint32_t LockedEngineHeapTable() { return kLockedEngineHeapTable.address(); }

// The static array outlives the call, so the returned span stays valid.
std::span<const GuestFunctionDef> EngineHeapGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CalcEngineBlockSize),
      GUEST_FUNCTION(CalcEngineHeapSize),
      GUEST_FUNCTION(CreateEngineHeapInBuffer),
      GUEST_FUNCTION(AllocateFromEngineHeap),
      GUEST_FUNCTION(FreeEngineHeapBlock),
      GUEST_FUNCTION(DestroyAllInList),
      GUEST_FUNCTION(HeapAllocateKindOne),
      GUEST_FUNCTION(HeapAllocateKindTwo),
      GUEST_FUNCTION(HeapAllocateKindThree),
      GUEST_FUNCTION(LockedHeapAllocateKindOne),
      GUEST_FUNCTION(LockedHeapAllocateKindTwo),
      GUEST_FUNCTION(LockedHeapAllocateKindThree),
      GUEST_FUNCTION(LockedFreeEngineHeapBlock),
  };
  return functions;
}

std::span<GuestGlobalBase* const> EngineHeapGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kEngineHeapTable, &kLockedEngineHeapTable};
  return globals;
}

}  // namespace korvend::soundengine
