/*
 * Defines the tags and message texts for curve-set tables, curve-set references, randomized
 * parameters and curve-set variables, and hands them out as one list. The macro turns each line
 * into a named global that holds its text in the fixed 80-size form, and the function at the end
 * returns a span over the addresses of those globals. A new constant therefore needs two edits,
 * its definition and its entry in the list.
 */
#include "soundengine/params/curve_table_texts.h"

namespace korvend::soundengine {

// The name is used twice, as the variable and, through #name, as the string given to the
// constructor, so renaming the variable also changes the string it is constructed with.
#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagCurveSetTable, "CurveSetTable");
ENGINE_TEXT(kTagCurveSetTableEntries, "CurveSetTableEntries");
ENGINE_TEXT(kTagCurveSetReference, "CurveSetReference");
ENGINE_TEXT(kTagRandomizedParameter, "RandomizedParameter");
ENGINE_TEXT(kTextCurveSetTableNoMemory, "Curve-set table: no memory for the table");
ENGINE_TEXT(kTextCurveSetTableEntriesNoMemory, "Curve-set table: no memory for the entries");
// The words in parentheses name values, but the text holds no placeholders for them; keep their
// order in step with what a caller reports.
ENGINE_TEXT(kTextCurveSetTableIndexOutOfRange, "Curve-set table: entry index out of range (index, capacity)");
ENGINE_TEXT(kTextCurveSetTableEntryInUse, "Curve-set table: the entry is in use (index)");
ENGINE_TEXT(kTextCurveSetTableNoReference, "Curve-set table: no reference to the curve set (set word)");
ENGINE_TEXT(kTextCurveSetReferenceNoMemory, "Curve-set reference: no memory for the reference");
ENGINE_TEXT(kTextRandomizedParameterNoMemory, "Randomized parameter: no memory for the parameter");
ENGINE_TEXT(kTextCurveSetVariableNotCreated, "Curve-set variables: a variable could not be created");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> CurveTableTextGuestGlobals() {
  // Static, because the returned span does not own the array; a plain local array would leave it
  // dangling.
  static GuestGlobalBase* const globals[] = {
      &kTagCurveSetTable,
      &kTagCurveSetTableEntries,
      &kTagCurveSetReference,
      &kTagRandomizedParameter,
      &kTextCurveSetTableNoMemory,
      &kTextCurveSetTableEntriesNoMemory,
      &kTextCurveSetTableIndexOutOfRange,
      &kTextCurveSetTableEntryInUse,
      &kTextCurveSetTableNoReference,
      &kTextCurveSetReferenceNoMemory,
      &kTextRandomizedParameterNoMemory,
      &kTextCurveSetVariableNotCreated,
  };
  return globals;
}

}  // namespace korvend::soundengine
