/*
 * Makes the heap objects from the descriptor table and sends allocate, free and room requests to
 * the object in the requested slot. Such a request makes the set first if it is not ready, then
 * holds the slot pair's lock while it calls the heap through its class table. FindOwningHeap goes
 * the other way, from an address to a slot, and takes no lock.
 */
#include "game/memory/heap_set.h"

#include "game/memory/game_heap.h"
#include "game/memory/heap_stats.h"
#include "game/memory/image_constants_heap_set.h"
#include "game/memory/memory_api.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_pointer.h"
#include "platform/runtime/fatal.h"

#include <algorithm>
#include <cstddef>

#ifdef KORVEND_GUEST_HEAP_CHECK
#include "game/memory/heap_set_guard.h"
#endif

namespace korvend::core {

GuestGlobal<std::array<be_u32, 6>> gHeapSlots{"gHeapSlots"};
GuestGlobal<uint8_t> gHeapSetReady{"gHeapSetReady", 1};
GuestGlobal<std::array<HeapLock, kHeapLockCount>> gHeapLocks{"gHeapLocks"};

namespace {

constexpr uint32_t kPrimeBlockSize = 4096;

bool IsReady() { return *gHeapSetReady != 0; }

// Address of the descriptor's (size, alignment, name) part.
uint32_t DescriptorPart(uint32_t index) {
  // Skips the slot field, since the heap constructors take a part that begins at the size.
  return gHeapDescriptors.address() + index * sizeof(HeapDescriptor) + offsetof(HeapDescriptor, size);
}

void CreateHeap(uint32_t index) {
  const HeapDescriptor& descriptor = (*gHeapDescriptors)[index];
  uint32_t slot = descriptor.slot;
  // The slot must be even because the odd one above it receives the same heap: a descriptor for
  // slot 2 fills slots 2 and 3.
  if (slot % 2 != 0 || slot >= kHeapSlotCount) {
    vela::FatalError("heap descriptor {}: slot {} is not an even slot below {}", index, slot, kHeapSlotCount);
  }
  // A nonzero object does not prove there is memory: CreateInlineHeap returns its object even when
  // the heap stayed empty with base 0, so the base is checked as well.
  uint32_t heap =
      slot == kGpuHeapSlot ? CreateDescriptorHeap(DescriptorPart(index)) : CreateInlineHeap(DescriptorPart(index));
  // The game cannot run with a heap missing, and one whose memory could not be
  // had would refuse every request later instead of failing here.
  if (heap == 0 || CallVirtual<uint32_t>(heap, kHeapBaseSlot) == 0) {
    vela::FatalError("heap descriptor {}: the heap of slot {} ({} bytes) could not be made", index, slot,
                     uint32_t{descriptor.size});
  }
  (*gHeapSlots)[slot] = heap;
  (*gHeapSlots)[slot + 1] = heap;
}

uint32_t HeapInSlot(uint32_t slot) { return slot < kHeapSlotCount ? uint32_t{(*gHeapSlots)[slot]} : 0u; }

// Slots 4 and 5 both give 2; slot 9 gives 4, which is cut to 3, so an invalid slot still finds a
// lock record.
uint32_t LockIndexOfSlot(uint32_t slot) { return std::min(slot / 2, kHeapLockCount - 1); }

// Holds the lock of a slot for one heap operation.
class SlotLockGuard {
 public:
  explicit SlotLockGuard(uint32_t slot) : lock_(HeapLockOfSlot(slot)) { AcquireHeapLock(lock_, LockIndexOfSlot(slot)); }
  ~SlotLockGuard() { ReleaseHeapLock(lock_); }
  SlotLockGuard(const SlotLockGuard&) = delete;
  SlotLockGuard& operator=(const SlotLockGuard&) = delete;

 private:
  HeapLock& lock_;
};

}  // namespace

void InitHeapSet() {
  if (IsReady()) return;
  for (uint32_t i = 0; i < kHeapDescriptorCount; ++i) CreateHeap(i);
#ifdef KORVEND_GUEST_HEAP_CHECK
  CheckHeapSet();
#endif
  // The ready flag follows the locks because AllocFromHeap and the others take a slot lock as soon
  // as they see it set.
  for (uint32_t i = 0; i < kHeapLockCount; ++i) InitHeapLock((*gHeapLocks)[i], i);
  *gHeapSetReady = 1;
}

void PrimeHeapSet() {
  uint32_t block = AllocFromHeap(kGameHeapSlot, kPrimeBlockSize, kPrimeOwnerTag.address(), 0);
  if (block != 0) FreeToHeap(kGameHeapSlot, block);
}

HeapLock& HeapLockOfSlot(uint32_t slot) { return (*gHeapLocks)[LockIndexOfSlot(slot)]; }

uint32_t AllocFromHeap(uint32_t slot, uint32_t size, uint32_t owner_tag, uint32_t alignment) {
  // Must come before the guard: InitHeapSet also makes the mutex the guard waits on.
  if (!IsReady()) InitHeapSet();
  SlotLockGuard guard(slot);
  uint32_t heap = HeapInSlot(slot);
  if (heap == 0) return 0;
  // A request of 0 bytes still gets a block of its own.
  uint32_t request = size == 0 ? 4 : size;
  return CallVirtual<uint32_t>(heap, kHeapAllocateSlot, request, slot, owner_tag, alignment);
}

// Only the block is passed on, so a block taken from slot 5 may be freed through slot 4.
void FreeToHeap(uint32_t slot, uint32_t block) {
  if (!IsReady()) InitHeapSet();
  SlotLockGuard guard(slot);
  uint32_t heap = HeapInSlot(slot);
  if (heap != 0) CallVirtual(heap, kHeapFreeSlot, block);
}

HeapRoom HeapRoomOfSlot(uint32_t slot) {
  if (!IsReady()) InitHeapSet();
  SlotLockGuard guard(slot);
  uint32_t heap = HeapInSlot(slot);
  if (heap == 0) return {};
  // The figure is read from the record before the guard releases the lock, as another query could
  // refill it.
  uint32_t stats = CallVirtual<uint32_t>(heap, kHeapStatsSlot);
  return {CallVirtual<uint32_t>(heap, kHeapSizeSlot), GuestRecord<HeapStats>(stats)->largest_free_block};
}

uint32_t FindOwningHeap(uint32_t address) {
  if (address == 0 || !IsReady()) return kNoOwningHeap;
  for (const HeapDescriptor& descriptor : *gHeapDescriptors) {
    uint32_t heap = HeapInSlot(descriptor.slot);
    if (heap == 0) continue;
    // The unsigned subtraction below tests both ends: an address one below the base wraps to
    // 0xFFFFFFFF, which is not below the size. A block taken from an odd slot is reported under
    // the even one.
    uint32_t base = CallVirtual<uint32_t>(heap, kHeapBaseSlot);
    uint32_t size = CallVirtual<uint32_t>(heap, kHeapSizeSlot);
    // The end is exclusive: the byte after a heap may be the next heap's first.
    if (address - base < size) return descriptor.slot;
  }
  return kNoOwningHeap;
}

uint32_t IsWordSet(uint32_t address) { return *GuestRecord<be_u32>(address) != 0u ? 1 : 0; }

}  // namespace korvend::core
