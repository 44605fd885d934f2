/*
 * Keeps an instance's named variables and the table rows attached to its slots in step. A variable
 * exists for a name that the row slots or the template know: the setters find or create it, then
 * LinkSetVariable refreshes its index, known mark and name. Attaching a row puts it in a slot,
 * takes a use on its table and makes sure that a variable for it exists; detaching undoes this and
 * may drop the variable. Reading a variable combines the row slots' value with the template's. The
 * variables hang on a list inside the instance.
 */
#include "soundengine/objects/instance_variables.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/object_words.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/bank_sound_handles.h"
#include "soundengine/objects/instance_param_texts.h"
#include "soundengine/objects/param_block.h"
#include "soundengine/objects/sound_context.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/params/randomized_parameter.h"
#include "soundengine/sounds/table_rows.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/tree/sound_nodes.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

SoundInstance& Instance(uint32_t instance) { return *GuestRecord<SoundInstance>(instance); }

uint32_t RowSlots(uint32_t instance) { return Instance(instance).curveSetTable; }

// Answers 0 both for an unbound instance and for a definition without a template, so callers need
// one test only.
uint32_t TemplateOf(uint32_t instance) {
  const uint32_t definition = Instance(instance).definition;
  return definition != 0u ? CallVirtual<uint32_t>(definition, kHandleSlotGetTemplate) : 0u;
}

uint32_t NameOf(uint32_t variable) { return CallVirtual<uint32_t>(variable, kVariableSlotGetName); }

bool RowSlotsKnow(uint32_t instance, uint32_t name) {
  const uint32_t rows = RowSlots(instance);
  return rows != 0u && CallVirtual<uint32_t>(rows, kCurveSetTableSlotHasName, name) == 1u;
}

bool TemplateKnows(uint32_t instance, uint32_t name) {
  const uint32_t node = TemplateOf(instance);
  return node != 0u && CallVirtual<uint32_t>(node, kNodeSlotQueryAny, name) == 1u;
}

uint32_t NewVariable(uint32_t instance, float value) {
  const uint32_t allocator = GuestRecord<SoundContext>(Instance(instance).context)->allocator;
  const uint32_t variable = CreateRandomizedParameter(allocator, value);
  if (variable != 0u) {
    // Goes to the front of the list, still without a name; DescribeVariable or LinkSetVariable
    // supplies that afterwards. If creation fails the list is untouched.
    PushListFront(instance + offsetof(SoundInstance, variables), variable + offsetof(RandomizedParameter, node));
  }
  return variable;
}

void DropVariable(uint32_t instance, uint32_t variable) {
  // Unlinked before it is disposed of, because the list node lies inside the variable.
  UnlinkListNode(instance + offsetof(SoundInstance, variables), variable + offsetof(RandomizedParameter, node));
  CallVirtual<void>(variable, kVariableSlotDispose);
}

// Gives the variable its row-slot index and, when a row defines the name,
// the row's name; answers the index.
int32_t DescribeVariable(uint32_t instance, uint32_t variable, uint32_t name) {
  const uint32_t rows = RowSlots(instance);
  // Without a row table the index is 0, which callers take to mean that no row defines the name.
  const int32_t index = rows != 0u ? CallVirtual<int32_t>(rows, kCurveSetTableSlotCountNamed, name) : 0;
  CallVirtual<void>(variable, kVariableSlotSetIndex, index);
  if (index > 0) {
    // Uses the name held by the row table rather than the caller's pointer.
    CallVirtual<void>(variable, kVariableSlotSetName, CallVirtual<uint32_t>(rows, kCurveSetTableSlotFindName, name));
  }
  return index;
}

// Steps shared by both setters once the variable holds its new value.
void LinkSetVariable(uint32_t instance, uint32_t variable, uint32_t name) {
  const int32_t index = DescribeVariable(instance, variable, name);
  // A pinned variable keeps its known mark and gets no name from the template.
  if (CallVirtual<uint32_t>(variable, kVariableSlotIsPinned) != 0u) return;
  const uint32_t node = TemplateOf(instance);
  if (node == 0u) return;
  CallVirtual<void>(variable, kVariableSlotSetKnown, CallVirtual<uint32_t>(node, kNodeSlotQueryAny, name));
  // The row's name takes precedence; the template's is used only when no row supplied one.
  if (index == 0) CallVirtual<void>(variable, kVariableSlotSetName, CallVirtual<uint32_t>(node, kNodeSlotFindFirst, name));
}

// The existing variable of the name, or a new one holding value when the row
// slots or the template know the name; 0 after a report.
uint32_t FindOrCreateKnown(uint32_t instance, uint32_t name, float value, bool& created) {
  // Tells the caller whether the value is already in the variable: a new one is made with it,
  // while an existing one comes back unchanged.
  created = false;
  const uint32_t variable = FindInstanceVariable(instance, name);
  if (variable != 0u) return variable;
  if (!RowSlotsKnow(instance, name) && !TemplateKnows(instance, name)) {
    // Only a report is made; the result word keeps the 0 that the setters stored.
    ReportEngineErrorWithValue(kReportWarning, kTextVariableUnknown.address(), name);
    return 0;
  }
  const uint32_t made = NewVariable(instance, value);
  if (made == 0u) ReportEngineError(kReportError, kTextVariableNoMemory.address());
  created = made != 0u;
  return made;
}

bool AcceptSlot(uint32_t slot, GuestPtr<be_i32> resultOut) {
  // Clears the result for its callers, which therefore do not do so themselves. Valid slots run
  // from 0 to kInstanceRowSlotCount - 1.
  SetEngineResult(resultOut.address(), 0);
  if (slot < kInstanceRowSlotCount) return true;
  SetEngineResult(resultOut.address(), kEngineErrorState);
  ReportEngineErrorWithValue(kReportError, kTextRowSlotOutOfRange.address(), slot);
  return false;
}

void AttachRow(uint32_t instance, uint32_t row, uint32_t slot, uint32_t table, uint32_t name,
               GuestPtr<be_i32> resultOut) {
  const uint32_t rows = RowSlots(instance);
  if (rows == 0u || CallVirtual<uint32_t>(rows, kCurveSetTableSlotSetEntry, row, slot, table) == 0u) {
    SetEngineResult(resultOut.address(), kEngineErrorState);
    ReportEngineErrorWithValue(kReportError, kTextRowAssignFailed.address(), name);
    return;
  }
  // The use is taken only after the entry was accepted, so a failed assignment leaves nothing to
  // give back. DetachSlot returns it.
  CallVirtual<int32_t>(table, kTableSetSlotAddUse);
  const uint32_t rowName = GetWordAtEight(row);
  // An existing variable of the row's name is reused and keeps its value; only a new one starts at
  // kParamDefaultA.
  uint32_t variable = FindInstanceVariable(instance, rowName);
  if (variable == 0u) variable = NewVariable(instance, float{*kParamDefaultA});
  if (variable == 0u) return;
  DescribeVariable(instance, variable, rowName);
}

}  // namespace

// Matches the exact, case-sensitive name and answers the first hit from the front of the list. A
// null name finds nothing, and variables that have no name yet are passed over.
uint32_t FindInstanceVariable(uint32_t instance, uint32_t name) {
  if (name == 0u) return 0;
  const char* wanted = GuestRecord<const char>(name);
  uint32_t node = Instance(instance).variables.head;
  while (node != 0u) {
    const uint32_t variable = node - offsetof(RandomizedParameter, node);
    node = GuestRecord<EngineListNode>(node)->next;
    const uint32_t own = NameOf(variable);
    if (own != 0u && std::strcmp(GuestRecord<const char>(own), wanted) == 0) return variable;
  }
  return 0;
}

void SetInstanceVariable(uint32_t instance, uint32_t name, float value, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  bool created = false;
  const uint32_t variable = FindOrCreateKnown(instance, name, value, created);
  if (variable == 0u) return;
  // A new variable already holds the value, so only an existing one needs the base value stored
  // and its changed mark raised.
  if (!created) {
    CallVirtual<void>(variable, kVariableSlotSetBaseValue, value);
    CallVirtual<void>(variable, kVariableSlotSetChanged, 1u);
  }
  LinkSetVariable(instance, variable, name);
}

void SetInstanceVariablePair(uint32_t instance, uint32_t name, float first, float second,
                             GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  bool created = false;
  const uint32_t variable = FindOrCreateKnown(instance, name, float{*kParamDefaultA}, created);
  if (variable == 0u) return;
  // Set for new and existing variables alike, which is why created is not consulted here.
  CallVirtual<void>(variable, kVariableSlotSetMapping, first, second);
  LinkSetVariable(instance, variable, name);
}

float GetInstanceVariable(uint32_t instance, uint32_t name, uint32_t mode, GuestPtr<be_i32> resultOut) {
  SetEngineResult(resultOut.address(), 0);
  const uint32_t node = TemplateOf(instance);
  if (node == 0u) {
    ReportEngineError(kReportWarning, kTextVariableUnbound.address());
    return float{*kParamDefaultA};
  }
  // Both lookups get this same word, so it stays 0 only if neither of them marks the name as
  // found.
  GuestStackScratch found(sizeof(be_u32));
  *found.as<be_u32>() = 0u;
  const uint32_t variable = FindInstanceVariable(instance, name);
  const uint32_t rows = RowSlots(instance);
  // Stands in for the row value when there is no row table, chosen to suit the way the two parts
  // are combined below.
  const float neutral = mode == 0u ? float{*kParamDefaultB} : float{*kParamDefaultA};
  const float a = rows != 0u ? CallVirtual<float>(rows, kCurveSetTableSlotEvaluateNamed, name, mode, variable,
                                                  found.address())
                             : neutral;
  const float b = CallVirtual<float>(node, kNodeSlotCombinedValue, name, mode, variable, found.address());
  // Mode 0 multiplies and other modes add: parts of 0.5 and 2 give 1 in mode 0 and 2.5 otherwise.
  const float result = mode == 0u ? a * b : a + b;
  // An unknown name discards the combined value and answers the default.
  if (*found.as<be_u32>() == 0u) {
    ReportEngineErrorWithValue(kReportWarning, kTextVariableUnknown.address(), name);
    return float{*kParamDefaultA};
  }
  return result;
}

void AttachRowToSlot(uint32_t instance, uint32_t name, uint32_t slot, GuestPtr<be_i32> resultOut) {
  if (!AcceptSlot(slot, resultOut)) return;
  const uint32_t context = Instance(instance).context;
  const uint32_t count = CallVirtual<uint32_t>(context, kSoundContextSlotGetTableCount, resultOut.address());
  // Tables are searched in index order and the first one holding the name wins; if assigning that
  // row fails, later tables are not tried.
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t table = CallVirtual<uint32_t>(context, kSoundContextSlotGetTable, i, resultOut.address());
    // Ends the search without the not-found report; the result word is whatever the context call
    // left in it.
    if (table == 0u) return;
    const uint32_t row = FindObjectByName(table, name);
    if (row == 0u) continue;
    AttachRow(instance, row, slot, table, name, resultOut);
    return;
  }
  SetEngineResult(resultOut.address(), kEngineErrorState);
  ReportEngineErrorWithValue(kReportError, kTextRowNotFound.address(), name);
}

void AttachRowToSlotFromTable(uint32_t instance, uint32_t name, uint32_t slot, uint32_t table,
                              GuestPtr<be_i32> resultOut) {
  if (!AcceptSlot(slot, resultOut)) return;
  if (table == 0u) {
    SetEngineResult(resultOut.address(), kEngineErrorState);
    ReportEngineErrorWithValue(kReportError, kTextRowNoTable.address(), name);
    return;
  }
  // Looks in the given table alone, with no search through the context's other tables.
  const uint32_t row = FindObjectByName(table, name);
  if (row == 0u) {
    SetEngineResult(resultOut.address(), kEngineErrorState);
    ReportEngineErrorWithValue(kReportError, kTextRowNotFound.address(), name);
    return;
  }
  AttachRow(instance, row, slot, table, name, resultOut);
}

void DetachSlot(uint32_t instance, uint32_t slot, GuestPtr<be_i32> resultOut) {
  if (!AcceptSlot(slot, resultOut)) return;
  const uint32_t rows = RowSlots(instance);
  if (rows == 0u) return;
  // The variable and the owning table are looked up before the entry is released, since both are
  // reached through the slot's entry.
  const uint32_t variable =
      FindInstanceVariable(instance, CallVirtual<uint32_t>(rows, kCurveSetTableSlotEntryName, slot));
  const uint32_t table = GetTableEntryOwner(rows, slot);
  if (table != 0u) CallVirtual<int32_t>(table, kTableSetSlotRemoveUse);
  CallVirtual<void>(rows, kCurveSetTableSlotReleaseEntry, slot);
  if (variable == 0u) return;
  // Describes the variable again without the released row. If another slot still defines the name,
  // the index stays positive and the variable is kept.
  const int32_t index = DescribeVariable(instance, variable, NameOf(variable));
  if (CallVirtual<uint32_t>(variable, kVariableSlotIsPinned) != 0u) return;
  const uint32_t node = TemplateOf(instance);
  if (node == 0u) return;
  if (CallVirtual<uint32_t>(node, kNodeSlotQueryAny, NameOf(variable)) == 0u) {
    // Neither a row nor the template knows the name any more, so the variable goes.
    if (index == 0) DropVariable(instance, variable);
    return;
  }
  CallVirtual<void>(variable, kVariableSlotSetKnown, 1u);
  if (index == 0) {
    // With no row left to name it, the variable takes the template's name in place of the one from
    // the released row.
    CallVirtual<void>(variable, kVariableSlotSetName, CallVirtual<uint32_t>(node, kNodeSlotFindFirst, NameOf(variable)));
  }
}

// Mode 0 drops inactive variables, mode 1 drops those neither active nor pinned, mode 2 drops all
// and mode 3 none. An inactive but pinned variable is thus dropped in mode 0 and kept in mode 1.
void PruneInstanceVariables(uint32_t instance, uint32_t mode) {
  uint32_t node = Instance(instance).variables.head;
  while (node != 0u) {
    const uint32_t variable = node - offsetof(RandomizedParameter, node);
    // Advances first, because DropVariable disposes of the variable that contains the current
    // node.
    node = GuestRecord<EngineListNode>(node)->next;
    const bool active = CallVirtual<uint32_t>(variable, kVariableSlotIsActive) != 0u;
    const bool pinned = CallVirtual<uint32_t>(variable, kVariableSlotIsPinned) != 0u;
    const bool drop = (mode == 0u && !active) || (mode == 1u && !pinned && !active) || mode == 2u;
    if (drop) {
      // Dropping touches only the variable; attached rows and the uses taken on their tables are
      // left to DetachSlot.
      DropVariable(instance, variable);
    } else if (mode == 0u || mode == 3u) {
      // Survivors of modes 0 and 3 lose their known mark, which LinkSetVariable sets anew from the
      // template the next time an unpinned one is set.
      CallVirtual<void>(variable, kVariableSlotSetKnown, 0u);
    }
  }
}

std::span<const GuestFunctionDef> InstanceVariableGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(FindInstanceVariable),    GUEST_FUNCTION(SetInstanceVariable),
      GUEST_FUNCTION(SetInstanceVariablePair), GUEST_FUNCTION(GetInstanceVariable),
      GUEST_FUNCTION(AttachRowToSlot),         GUEST_FUNCTION(AttachRowToSlotFromTable),
      GUEST_FUNCTION(DetachSlot),              GUEST_FUNCTION(PruneInstanceVariables),
  };
  return functions;
}

}  // namespace korvend::soundengine
