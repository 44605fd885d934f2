#pragma once
// The guest-heap check on a descriptor heap (see heap_guard.h). The heap
// set's GPU heap is checked from its creation (heap_set_guard.h); a heap
// laid out by DescriptorHeapConstruct alone keeps the plain behaviour and
// never touches its memory.
//
// The plain heap never reads or writes the memory it manages (write-combined
// on the console, where reads are very slow). The check does both: here it
// is host memory like any other, and the check runs only in the test lanes.
// A checked block is a larger block of the heap: guard bytes from its start
// up to the caller's address, which lies one alignment (at least the 32-byte
// granule) further up, so the caller's alignment holds; then the caller's
// bytes, then guard bytes to the block's end, kTailGuardSize at least. A
// freed block is poisoned whole and, once the heap holds freed blocks back
// (QuarantineDescriptorHeap), stays in use for the heap until the
// quarantine pushes it out; an allocation that finds no room releases the
// quarantine and tries once more.

#include <cstdint>
#include <optional>

namespace korvend::core {

// Starts checking a heap just constructed; its freed blocks go back at once.
void CheckDescriptorHeap(uint32_t heap);
// From now on the checked heap holds freed blocks back.
void QuarantineDescriptorHeap(uint32_t heap);
bool IsDescriptorHeapChecked(uint32_t heap);
// A checked heap laid out again (DescriptorHeapInit): the quarantine is
// verified and the blocks of the old layout forgotten.
void RestartDescriptorHeapCheck(uint32_t heap);
void EndDescriptorHeapCheck(uint32_t heap);

uint32_t CheckedDescriptorHeapAllocate(uint32_t heap, uint32_t size, uint32_t slot, uint32_t owner_tag,
                                       uint32_t alignment);
uint32_t CheckedDescriptorHeapFree(uint32_t heap, uint32_t block);
// The size the plain heap would give for a block the check handed out (0
// for one in the quarantine); none for any other address.
std::optional<uint32_t> CheckedDescriptorBlockSize(uint32_t heap, uint32_t block);
// Verifies every checked block and releases the quarantine.
void CheckDescriptorHeapWalk(uint32_t heap);

}  // namespace korvend::core
