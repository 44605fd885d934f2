/*
 * Holds the general texts of the sound engine, for locks, allocators, the heap, block pools, lists
 * and object links, and turns a guest address into a readable C string. EngineTextGuestGlobals
 * lists the constants, while EngineTextAt works on a bare 32-bit address and does not consult that
 * list.
 */
#include "soundengine/engine_texts.h"

#include "platform/runtime/guest_memory.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

// A fragment and not a full message: the space after the colon is part of the text and keeps the
// pieces on either side of it apart.
ENGINE_TEXT(kTextCodeSeparator, ": ");
ENGINE_TEXT(kTextCodeDefaultName, "unknown result");
ENGINE_TEXT(kTextEnterNullLock, "Sound engine: no lock to enter");
ENGINE_TEXT(kTextLeaveNullLock, "Sound engine: no lock to leave");
// The engine lock has its own pair of texts because here a lock does exist and the core is
// stopped, whereas the two texts above report that there is no lock.
ENGINE_TEXT(kTextEnterEngineLockStopped, "Sound engine: the engine lock is taken while the core is stopped");
ENGINE_TEXT(kTextLeaveEngineLockStopped, "Sound engine: the engine lock is left while the core is stopped");
ENGINE_TEXT(kTextNoAllocSlot, "Sound engine: the allocator has no first allocation");
ENGINE_TEXT(kTextNoAllocSecondSlot, "Sound engine: the allocator has no second allocation");
ENGINE_TEXT(kTextNoFreeSlot, "Sound engine: the allocator has no free");
ENGINE_TEXT(kTextBadAllocKind, "Sound engine: no such allocation kind");
ENGINE_TEXT(kTextHeapThirdStrategy, "Engine heap: the third placement is not supported");
ENGINE_TEXT(kTextHeapBadStrategy, "Engine heap: no such placement");
// A null block and a block outside the heap are reported separately, so a missing pointer can be
// told from one that belongs to another allocator.
ENGINE_TEXT(kTextHeapFreeNull, "Engine heap: no block to free");
ENGINE_TEXT(kTextHeapFreeOutside, "Engine heap: the block to free is outside the heap");
ENGINE_TEXT(kTextPoolBlockNotInUse, "Block pool: the block to free is not in use");
ENGINE_TEXT(kTextPoolBlocksInUse, "Block pool: destroyed with blocks in use");
ENGINE_TEXT(kTextPoolBadIndex, "Block pool: no such block index");
ENGINE_TEXT(kTextNoAllocHook, "Sound engine: no memory hook to allocate with");
ENGINE_TEXT(kTextNoReleaseHook, "Sound engine: no memory hook to release with");
// Head and tail of a list are either both set or both null. This text reports a null head with a
// tail, and kTextListEmptyWithFirst reports the reverse, a null tail with a head.
ENGINE_TEXT(kTextListEmptyWithTail, "Engine list: no head but a tail");
ENGINE_TEXT(kTextListNodeLinked, "Engine list: the node is already linked");
ENGINE_TEXT(kTextListUnlinkNull, "Engine list: no node to unlink");
ENGINE_TEXT(kTextListEmptyWithFirst, "Engine list: no tail but a head");
ENGINE_TEXT(kTextLinkNoMemory, "Engine object: no memory for a link");
// Lists can redirect to other lists; the chain has to end, since following one that loops back,
// such as A to B to A, would never finish.
ENGINE_TEXT(kTextRedirectCycle, "Engine object: a list redirect chain does not end");
ENGINE_TEXT(kTagEngineLink, "EngineLink");
ENGINE_TEXT(kTagWorkMemory, "SoundEngineWork");

#undef ENGINE_TEXT

// Address 0 is answered with a literal and never translated, so null input gives a pointer that
// can still be read. Any other address must be one that HostAddress can translate and must lead to
// zero-terminated text. The result points at the translated memory and not at a copy, so the
// caller must not free it and may use it only while that memory stays valid.
const char* EngineTextAt(uint32_t address) {
  return address != 0u ? reinterpret_cast<const char*>(vela::GuestMemory::HostAddress(address)) : "";
}

// Takes addresses and reads no values, so building the list does not depend on what the texts
// contain. A text left out of the array still compiles but cannot be reached through the span.
std::span<GuestGlobalBase* const> EngineTextGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTextCodeSeparator,  &kTextCodeDefaultName,   &kTextEnterNullLock,      &kTextLeaveNullLock,
      &kTextEnterEngineLockStopped, &kTextLeaveEngineLockStopped, &kTextNoAllocSlot, &kTextNoAllocSecondSlot,
      &kTextNoFreeSlot,     &kTextBadAllocKind,      &kTextHeapThirdStrategy,  &kTextHeapBadStrategy,
      &kTextHeapFreeNull,   &kTextHeapFreeOutside,   &kTextPoolBlockNotInUse,  &kTextPoolBlocksInUse,
      &kTextPoolBadIndex,   &kTextNoAllocHook,       &kTextNoReleaseHook,      &kTextListEmptyWithTail,
      &kTextListNodeLinked, &kTextListUnlinkNull,    &kTextListEmptyWithFirst, &kTextLinkNoMemory,
      &kTextRedirectCycle,  &kTagEngineLink,         &kTagWorkMemory,
  };
  return globals;
}

}  // namespace korvend::soundengine
