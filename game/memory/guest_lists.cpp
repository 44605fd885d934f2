/*
 * Collects the memory system's functions and globals into two tables that a caller reads through
 * spans. Each table is a function-local static, built on the first call, and later calls hand out
 * the same storage. The function table mixes hook targets, class table slots and small-block
 * routines, some of them listed with an explicit address. The globals table holds pointers to
 * objects defined elsewhere, such as the heap slots, name texts, class tables and hook words.
 */
#include "game/memory/guest_lists.h"

#include "game/memory/descriptor_heap.h"
#include "game/memory/game_heap_base.h"
#include "game/memory/heap_set.h"
#include "game/memory/image_constants_descriptor_heap.h"
#include "game/memory/image_constants_heap.h"
#include "game/memory/image_constants_heap_set.h"
#include "game/memory/inline_heap.h"
#include "game/memory/memory_api.h"
#include "game/memory/memory_hooks.h"
#include "game/memory/small_block_pool.h"

namespace korvend::core {

std::span<const GuestFunctionDef> MemoryGuestFunctions() {
  // Static because the span only points at the array: an automatic array would be gone before the
  // caller read it. The length comes from the initialiser, so a new entry reaches the span without
  // a count to change.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x8215B458, PrimeHeapSet),
      // Targets of the memory hook words and the renderer's allocation hooks.
      GUEST_FUNCTION(LazyAllocHook),
      GUEST_FUNCTION(LazyFreeHook),
      GUEST_FUNCTION(AllocHookGame),
      GUEST_FUNCTION(AllocHookGraphics),
      GUEST_FUNCTION(FreeGameMemory),
      // Slots of the heap class tables.
      GUEST_FUNCTION(DestroyGameHeap),
      GUEST_FUNCTION(InlineHeapDestroy),
      GUEST_FUNCTION(InlineHeapAllocate),
      GUEST_FUNCTION(InlineHeapFree),
      GUEST_FUNCTION(InlineHeapStats),
      GUEST_FUNCTION(InlineHeapStatsRecord),
      GUEST_FUNCTION(InlineHeapDump),
      GUEST_FUNCTION(InlineHeapBlockSize),
      GUEST_FUNCTION(InlineHeapBase),
      GUEST_FUNCTION(InlineHeapSize),
      GUEST_FUNCTION(DescriptorHeapDestroy),
      GUEST_FUNCTION(DescriptorHeapAllocate),
      GUEST_FUNCTION(DescriptorHeapFree),
      GUEST_FUNCTION(DescriptorHeapStats),
      GUEST_FUNCTION(DescriptorHeapDumpOp),
      GUEST_FUNCTION(DescriptorHeapBlockSize),
      GUEST_FUNCTION(DescriptorHeapStatsRecord),
      GUEST_FUNCTION(DescriptorHeapSizeClasses),
      GUEST_FUNCTION(DescriptorHeapBase),
      GUEST_FUNCTION(DescriptorHeapSize),
      // Targets of the small-block hook words: the image's initial routines, then the pool.
      GUEST_FUNCTION_AT(0x8213EB40, OperatorNew),
      GUEST_FUNCTION_AT(0x8213EBA0, OperatorDelete),
      GUEST_FUNCTION(SmallBlockPoolAlloc),
      GUEST_FUNCTION(SmallBlockPoolFree),
  };
  return functions;
}

std::span<GuestGlobalBase* const> MemoryGuestGlobals() {
  // The pointers are const but the globals behind them are not, so a reader of the span can write
  // a global yet cannot swap an entry.
  static GuestGlobalBase* const globals[] = {
      &gHeapSlots,
      &gHeapSetReady,
      &gHeapLocks,
      &gHeapDescriptors,
      &kGpuHeapName,
      &kPhysicalHeapName,
      &kGameHeapName,
      &kPrimeOwnerTag,
      &kXMemAllocOwnerTag,
      &kGameOwnerTag,
      &kGraphicsOwnerTag,
      &kFreeBlockTag,
      &kSentinelTag,
      &kMemoryClassNames,
      &kHeapBlockLineFormat,
      &kInlineHeapDumpHeader,
      &kInlineHeapDumpUsedLine,
      &kInlineHeapDumpFreeLine,
      &kInlineHeapDumpTrailer,
      &kGameHeapClass,
      &kInlineHeapClass,
      &gInlineHeaps,
      &gInlineHeapCount,
      &kDescriptorPaddingTag,
      &kDescriptorRemainderTag,
      &kDescriptorHeapDumpHeader,
      &kDescriptorHeapClass,
      &gDescriptorHeaps,
      &gDescriptorHeapCount,
      &gMemoryHooks,
      &gSmallBlockHooks,
      &gSmallBlockPool,
      &gMediumBlockArena,
  };
  return globals;
}

}  // namespace korvend::core
