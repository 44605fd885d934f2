/*
 * Defines the messages for setting channel values, variables and table rows on a sound instance,
 * and returns them as one span of pointers to the globals.
 */
#include "soundengine/objects/instance_param_texts.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTextParamIndexOutOfRange, "Sound instance: channel index out of range");
ENGINE_TEXT(kTextParamNoValues, "Sound instance: no values to set");
// Unknown, no memory and unbound are kept apart: the variable does not exist, it could not be
// stored, or there is no sound to read it from.
ENGINE_TEXT(kTextVariableUnknown, "Sound instance: unknown variable");
ENGINE_TEXT(kTextVariableNoMemory, "Sound instance: no memory for the variable");
ENGINE_TEXT(kTextVariableUnbound, "Sound instance: no sound bound to read variables of");
ENGINE_TEXT(kTextRowSlotOutOfRange, "Sound instance: row slot out of range");
// The row messages separate a name that is missing from the table, a missing table, and a row that
// was found but refused by its slot.
ENGINE_TEXT(kTextRowNotFound, "Sound instance: no table row of that name");
ENGINE_TEXT(kTextRowNoTable, "Sound instance: no table to take the row from");
ENGINE_TEXT(kTextRowAssignFailed, "Sound instance: the row slot refused the row");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> InstanceParamTextGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &kTextParamIndexOutOfRange, &kTextParamNoValues, &kTextVariableUnknown, &kTextVariableNoMemory, &kTextVariableUnbound,
      &kTextRowSlotOutOfRange,    &kTextRowNotFound,     &kTextRowNoTable,       &kTextRowAssignFailed,
  };
  return globals;
}

}  // namespace korvend::soundengine
