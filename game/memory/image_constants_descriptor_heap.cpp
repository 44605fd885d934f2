/*
 * Defines the descriptor heap's texts and the class table through which the heap set calls it
 * without knowing the heap's type.
 */
#include "game/memory/image_constants_descriptor_heap.h"

#include "game/memory/descriptor_heap.h"

namespace korvend::core {

ImageConstant<HeapLabel> kDescriptorPaddingTag{"kDescriptorPaddingTag", MakeImageText<32>("<padding>")};
ImageConstant<HeapLabel> kDescriptorRemainderTag{"kDescriptorRemainderTag", MakeImageText<32>("<remainder>")};
// The arguments are matched by position; a usable size of 4096 prints as 0x1000.
ImageConstant<HeapFormat> kDescriptorHeapDumpHeader{
    "kDescriptorHeapDumpHeader", MakeImageText<96>("descriptor heap {} at 0x{:08X}, 0x{:X} usable bytes")};

namespace {

// Allocate, free, base and size use the indices common to the heap classes. Statistics must sit at
// kHeapStatsSlot, since HeapRoomOfSlot calls that index on either kind of heap.
std::array<PPCFunc*, kHeapClassSlotCount> DescriptorHeapSlots() {
  std::array<PPCFunc*, kHeapClassSlotCount> slots{};
  slots[kHeapDestroySlot] = GuestSlot<&DescriptorHeapDestroy>();
  slots[kHeapAllocateSlot] = GuestSlot<&DescriptorHeapAllocate>();
  slots[kHeapFreeSlot] = GuestSlot<&DescriptorHeapFree>();
  slots[kDescriptorHeapStatsSlot] = GuestSlot<&DescriptorHeapStats>();
  slots[kDescriptorHeapDumpSlot] = GuestSlot<&DescriptorHeapDumpOp>();
  slots[kDescriptorHeapBlockSizeSlot] = GuestSlot<&DescriptorHeapBlockSize>();
  slots[kDescriptorHeapStatsRecordSlot] = GuestSlot<&DescriptorHeapStatsRecord>();
  slots[kDescriptorHeapSizeClassesSlot] = GuestSlot<&DescriptorHeapSizeClasses>();
  slots[kHeapBaseSlot] = GuestSlot<&DescriptorHeapBase>();
  slots[kHeapSizeSlot] = GuestSlot<&DescriptorHeapSize>();
  return slots;
}

}  // namespace

// The table's address identifies the class of a heap object, so its entries must keep their order.
GuestClassTable<kHeapClassSlotCount> kDescriptorHeapClass{"kDescriptorHeapClass", DescriptorHeapSlots()};

}  // namespace korvend::core
