/*
 * Lists the name-entry task's functions and image data for registration, as two spans over static
 * arrays.
 */
#include "game/name_entry/guest_lists.h"

#include "game/name_entry/image_constants_name_entry.h"
#include "game/name_entry/image_constants_name_entry_draw.h"
#include "game/name_entry/name_entry_task.h"

namespace korvend::name_entry {

// Pairs each host function with the guest address it stands at. The array is static because the
// returned span does not own it and must stay valid after the call.
std::span<const GuestFunctionDef> NameEntryGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821E3A00, CreateTask49), GUEST_FUNCTION_AT(0x821E2350, Task49Init),
      GUEST_FUNCTION_AT(0x821E2648, Task49Update), GUEST_FUNCTION_AT(0x821E2390, Task49Exit),
      GUEST_FUNCTION_AT(0x821E3360, Task49Draw),
  };
  return functions;
}

// The two text blocks have no pinned address, and ReservedNameTable and NameEntryNodeTable hold
// addresses into them, so blocks and tables are both listed. WheelMaxSpeed, WheelUnit, WheelRest
// and kSceneObjectCreationFloat are left out: they are references to constants of other modules,
// not objects of this one.
std::span<GuestGlobalBase* const> NameEntryGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      // The screen's logic.
      &NameWheelTable, &kReservedNameTexts, &ReservedNameTable, &kNameEntryNodeTexts, &NameEntryNodeTable,
      &kDefaultName, &kReplacementName, &EntryTimeLimit, &WheelStartSpeed, &WheelAcceleration,
      &WheelAutoSpeed, &kIntroStart, &kIntroEnd, &kLoopStart, &kLoopEnd, &kOutroStart, &kOutroEnd, &kBackdropNode,
      &kTitleNode, &kPlayerNodeA, &kPlayerNodeB, &kFrameNode, &kWaitNode, &kCharNode0, &kCharNode1, &kCharNode2,
      &kWheelNode, &kRankPlaceY, &kRankPlaceX, &kCursorNode, &kTimerNode, &kWindowNode,
      // Its drawing.
      &kNameCharSprites, &kNameCharX, &kNameCharY, &kNameCharPartFormat, &kWheelSprites, &kWheelPart,
      &kWheelPartOffsetX, &kWheelDefaultX, &kWheelDefaultY, &kWheelTurnScale, &kFadeDefault, &kFadeStep, &kFadeMax,
      &kFirstNumberPart, &kSecondNumberPart, &kFirstNumberPlace, &kSecondNumberPlace, &kNarrowNumberFormat,
      &kWideNumberFormat, &kDigitSprites, &kTimePart, &kTimePlace, &kSlotSprites, &kSlotBaseX, &kSlotStepX,
      &kSlotSplitX, &kSlotY, &kSlotPartFormat, &kClosingTextPart, &kClosingTextScale, &kClosingTextFormat,
      &kClosingTextString,
  };
  return globals;
}

}  // namespace korvend::name_entry
