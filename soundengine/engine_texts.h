#pragma once
// The sound engine's message texts in the title image: each zero-terminated
// in a field of fixed width, passed by guest address to the report hook.

#include "generated/default/guest_global.h"
#include "generated/default/image_text.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

using EngineText = ImageText<80>;

// Reports and the result-code names.
extern ImageConstant<EngineText> kTextCodeSeparator;
extern ImageConstant<EngineText> kTextCodeDefaultName;
// Locks and the engine core.
extern ImageConstant<EngineText> kTextEnterNullLock;
extern ImageConstant<EngineText> kTextLeaveNullLock;
extern ImageConstant<EngineText> kTextEnterEngineLockStopped;
extern ImageConstant<EngineText> kTextLeaveEngineLockStopped;
// Allocators and the engine heap.
extern ImageConstant<EngineText> kTextNoAllocSlot;
extern ImageConstant<EngineText> kTextNoAllocSecondSlot;
extern ImageConstant<EngineText> kTextNoFreeSlot;
extern ImageConstant<EngineText> kTextBadAllocKind;
extern ImageConstant<EngineText> kTextHeapThirdStrategy;
extern ImageConstant<EngineText> kTextHeapBadStrategy;
extern ImageConstant<EngineText> kTextHeapFreeNull;
extern ImageConstant<EngineText> kTextHeapFreeOutside;
// Block pools and memory hooks.
extern ImageConstant<EngineText> kTextPoolBlockNotInUse;
extern ImageConstant<EngineText> kTextPoolBlocksInUse;
extern ImageConstant<EngineText> kTextPoolBadIndex;
extern ImageConstant<EngineText> kTextNoAllocHook;
extern ImageConstant<EngineText> kTextNoReleaseHook;
// Lists and links.
extern ImageConstant<EngineText> kTextListEmptyWithTail;
extern ImageConstant<EngineText> kTextListNodeLinked;
extern ImageConstant<EngineText> kTextListUnlinkNull;
extern ImageConstant<EngineText> kTextListEmptyWithFirst;
extern ImageConstant<EngineText> kTextLinkNoMemory;
extern ImageConstant<EngineText> kTextRedirectCycle;
// Allocation name tags.
extern ImageConstant<EngineText> kTagEngineLink;
extern ImageConstant<EngineText> kTagWorkMemory;

// The host text at a text constant's guest address ("" for 0).
const char* EngineTextAt(uint32_t address);

std::span<GuestGlobalBase* const> EngineTextGuestGlobals();

}  // namespace korvend::soundengine
