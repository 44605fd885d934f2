/*
 * Calls a guest allocator through the operation table its record points to, and builds tagged
 * blocks on top of that. A call first reads the slot's code address; a zero there is reported and
 * answered with 0 instead of being called. A tagged block carries its allocator in a trailing
 * word, so freeing it takes just the block and its size.
 */
#include "soundengine/core/allocator.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/engine_texts.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

// The slot's code address, or 0 after reporting `missing`.
uint32_t AllocatorSlot(uint32_t allocator, uint32_t slot, const GuestGlobalBase& missing) {
  const uint32_t code = GuestVirtualSlot(allocator, slot);
  if (code == 0u) DispatchEngineReport(kReportError, missing.address(), 0, 0, 0);
  return code;
}

}  // namespace

uint32_t AllocThroughAllocator(uint32_t allocator, uint32_t size, uint32_t name, uint32_t alignment, int32_t kind) {
  const uint32_t code = AllocatorSlot(allocator, kAllocSlotKindOne, kTextNoAllocSlot);
  return code != 0u ? CallGuest<uint32_t>(code, allocator, size, name, alignment, kind) : 0u;
}

uint32_t AllocSecondKindThroughAllocator(uint32_t allocator, uint32_t size, uint32_t name, uint32_t alignment,
                                         int32_t kind) {
  const uint32_t code = AllocatorSlot(allocator, kAllocSlotKindTwo, kTextNoAllocSecondSlot);
  return code != 0u ? CallGuest<uint32_t>(code, allocator, size, name, alignment, kind) : 0u;
}

uint32_t FreeThroughAllocator(uint32_t allocator, uint32_t block) {
  const uint32_t code = AllocatorSlot(allocator, kAllocSlotFree, kTextNoFreeSlot);
  return code != 0u ? CallGuest<uint32_t>(code, allocator, block) : 0u;
}

uint32_t AllocByAllocatorKind(uint32_t allocator, uint32_t size, uint32_t name, uint32_t alignment, int32_t kind) {
  // The kind picks the slot and is still passed on to the guest code as its last argument.
  if (kind == kAllocKindLow) return AllocThroughAllocator(allocator, size, name, alignment, kind);
  if (kind == kAllocKindHigh) return AllocSecondKindThroughAllocator(allocator, size, name, alignment, kind);
  ReportEngineError(kReportError, kTextBadAllocKind.address());
  return 0;
}

uint32_t AllocTaggedBlock(uint32_t size, uint32_t allocator, int32_t kind, uint32_t name, uint32_t alignment) {
  // The four extra bytes hold the tag. For size 100 the allocator is asked for 104 bytes and its
  // own address lands at block + 100, behind the bytes the caller uses.
  const uint32_t block = AllocByAllocatorKind(allocator, size + 4, name, alignment, kind);
  if (block == 0u) return 0;
  // Clearing comes before the tag is written, or it would wipe it. CreateEngineCore and
  // CreateSourceStage rely on the zeros: their teardown takes a zero field for a part that was not
  // made.
  std::memset(GuestRecord<uint8_t>(block), 0, size + 4);
  *GuestRecord<be_u32>(block + size) = allocator;
  return block;
}

uint32_t AllocZeroedFromAllocator(uint32_t size, uint32_t allocator, uint32_t name, uint32_t alignment) {
  return AllocTaggedBlock(size, allocator, kAllocKindLow, name, alignment);
}

uint32_t FreeTaggedBlock(uint32_t block, uint32_t size) {
  // The tag is read while the block is still allocated. A size other than the one given at
  // allocation would take some other word for the allocator.
  return FreeThroughAllocator(*GuestRecord<be_u32>(block + size), block);
}

std::span<const GuestFunctionDef> AllocatorGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(AllocThroughAllocator), GUEST_FUNCTION(AllocSecondKindThroughAllocator),
      GUEST_FUNCTION(FreeThroughAllocator),  GUEST_FUNCTION(AllocByAllocatorKind),
      GUEST_FUNCTION(AllocTaggedBlock),      GUEST_FUNCTION(AllocZeroedFromAllocator),
      GUEST_FUNCTION(FreeTaggedBlock),
  };
  return functions;
}

}  // namespace korvend::soundengine
