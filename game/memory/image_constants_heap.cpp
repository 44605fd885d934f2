/*
 * Defines the tags, class names and dump formats of the heaps, and the class tables of the
 * abstract base and the inline heap. A heap's constructor stores the address of its table in the
 * object, and virtual calls find their function there by index.
 */
#include "game/memory/image_constants_heap.h"

#include "game/memory/game_heap_base.h"
#include "game/memory/inline_heap.h"

namespace korvend::core {

// The pinned places depend on each other: the base table takes 40 bytes, this tag the next 12, the
// inline heap's table 40 more, and the sentinel tag follows directly. A longer text here would run
// into the inline table.
ImageConstant<ImageText<12>> kFreeBlockTag{"kFreeBlockTag", PinnedAt{0x82002A54}, MakeImageText<12>("<free>")};
ImageConstant<HeapLabel> kSentinelTag{"kSentinelTag", PinnedAt{0x82002A88}, MakeImageText<32>("<sentinel>")};

// Classes 1..3 are cached read-write memory, 4..7 write-combined, 8 non-cached.
ImageConstant<std::array<HeapLabel, kMemoryClassNameCount>> kMemoryClassNames{
    "kMemoryClassNames",
    {MakeImageText<32>("GameHeap"), MakeImageText<32>("ResidentHeap"), MakeImageText<32>("SystemHeap"),
     MakeImageText<32>("GpuHeap"), MakeImageText<32>("TextureHeap"), MakeImageText<32>("VertexHeap"),
     MakeImageText<32>("CommandHeap"), MakeImageText<32>("UncachedHeap")}};

// Sizes and alignments print in hexadecimal but index and sequence in decimal, so an alignment of
// 32 reads "align 0x20".
ImageConstant<HeapFormat> kHeapBlockLineFormat{
    "kHeapBlockLineFormat", MakeImageText<96>("{:5} {} 0x{:08X} 0x{:08X} align 0x{:X} seq {} {}")};

ImageConstant<HeapFormat> kInlineHeapDumpHeader{
    "kInlineHeapDumpHeader", MakeImageText<96>("heap {} at 0x{:08X}, 0x{:X} bytes")};
// The literal words "used" and "free" tell the two block lines apart, as no flag is printed.
ImageConstant<HeapFormat> kInlineHeapDumpUsedLine{
    "kInlineHeapDumpUsedLine",
    MakeImageText<96>("{:5} used 0x{:08X} extent 0x{:X} size 0x{:X} owner {} seq {} {}")};
ImageConstant<HeapFormat> kInlineHeapDumpFreeLine{
    "kInlineHeapDumpFreeLine", MakeImageText<96>("{:5} free 0x{:08X} extent 0x{:X} next 0x{:08X} prev 0x{:08X}")};
ImageConstant<HeapFormat> kInlineHeapDumpTrailer{"kInlineHeapDumpTrailer", MakeImageText<96>("end of heap {}")};

namespace {

using HeapClassSlots = std::array<PPCFunc*, kHeapClassSlotCount>;

// Entries without an assignment stay null, so allocate or free cannot be called through this
// table.
HeapClassSlots GameHeapSlots() {
  HeapClassSlots slots{};
  slots[kHeapDestroySlot] = GuestSlot<&DestroyGameHeap>();
  return slots;
}

// The indices are the calling contract: callers pass only an index, so a function under the wrong
// one would be run with another operation's arguments.
HeapClassSlots InlineHeapSlots() {
  HeapClassSlots slots{};
  slots[kHeapDestroySlot] = GuestSlot<&InlineHeapDestroy>();
  slots[kHeapAllocateSlot] = GuestSlot<&InlineHeapAllocate>();
  slots[kHeapFreeSlot] = GuestSlot<&InlineHeapFree>();
  slots[kInlineHeapStatsSlot] = GuestSlot<&InlineHeapStats>();
  slots[kInlineHeapDumpSlot] = GuestSlot<&InlineHeapDump>();
  slots[kInlineHeapBlockSizeSlot] = GuestSlot<&InlineHeapBlockSize>();
  slots[kInlineHeapStatsRecordSlot] = GuestSlot<&InlineHeapStatsRecord>();
  slots[kHeapBaseSlot] = GuestSlot<&InlineHeapBase>();
  slots[kHeapSizeSlot] = GuestSlot<&InlineHeapSize>();
  return slots;
}

}  // namespace

// GameHeap is abstract: only its destructor has a body.
GuestClassTable<kHeapClassSlotCount> kGameHeapClass{"kGameHeapClass", PinnedAt{0x82002A2C}, GameHeapSlots()};
GuestClassTable<kHeapClassSlotCount> kInlineHeapClass{"kInlineHeapClass", PinnedAt{0x82002A60}, InlineHeapSlots()};

}  // namespace korvend::core
