/*
 * Finds a definition row, makes a bank sound handle from it and swaps that handle into a sound
 * instance. The name, alternate key and row index entry points differ mainly in lookup function
 * and report text, and meet in BindDefinitionFromRow. That function and BindDefinitionObject share
 * one order: leave an unchanged binding alone, release the old definition, take a serial, then
 * store the new one through BindDefinition. An instance holds one reference on its definition,
 * which DropDefinition gives back.
 */
#include "soundengine/objects/definition_binding.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_thread.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/groups/sound_owners.h"
#include "soundengine/objects/bank_sound_handles.h"
#include "soundengine/objects/definition_binding_texts.h"
#include "soundengine/objects/instance_variables.h"
#include "soundengine/objects/sound_context.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/params/randomized_parameter.h"
#include "soundengine/sounds/table_rows.h"
#include "soundengine/tables/table_holder.h"

#include <cstring>

namespace korvend::soundengine {

namespace {

// The definitions the instances create hold their blocks in the allocator's
// second kind, as the tables they come from.
constexpr int32_t kDefinitionAllocatorKind = 2;

using RowLookup = uint32_t (*)(uint32_t set, uint32_t key, uint32_t record);

SoundInstance& Instance(uint32_t instance) { return *GuestRecord<SoundInstance>(instance); }

uint32_t ContextOf(uint32_t instance) { return Instance(instance).context; }

// The variable list links nodes embedded in the variables, so the node's offset is subtracted to
// get the object that virtual calls need.
uint32_t VariableOfNode(uint32_t node) { return node - offsetof(RandomizedParameter, node); }

// Drops the bound definition's use, releasing it when that was the last.
void DropDefinition(SoundInstance& s, uint32_t resultOut) {
  // This slot holds DropBankSoundHandleRef, so the test itself gives the reference back: a count
  // of 1 becomes 0 and the release runs, while 2 becomes 1 and the handle stays for its other
  // holder.
  if (CallVirtual<int32_t>(s.definition, kHandleSlotIsInUse) == 0) {
    // The release writes 0 through resultOut, so an error code has to be set after this call, not
    // before.
    CallVirtual<void>(s.definition, kHandleSlotRelease, resultOut);
  }
  s.definition = 0u;
}

// Compares contents, since equal names may lie at different addresses. Two null texts match; a
// null and a non-null one don't.
bool SameText(uint32_t a, uint32_t b) {
  if (a == 0u || b == 0u) return a == b;
  return std::strcmp(GuestRecord<const char>(a), GuestRecord<const char>(b)) == 0;
}

// The row record is already bound when the definition came from the same
// row of the same table.
bool AlreadyBound(uint32_t instance, uint32_t record, uint32_t table) {
  const uint32_t definition = Instance(instance).definition;
  if (definition == 0u) return false;
  const uint32_t name = GuestRecord<BankSoundHandle>(definition)->descriptor.name;
  // A definition whose bank was detached answers 0 here, so it never matches a real table and is
  // bound afresh.
  return SameText(name, GuestRecord<RowRecord>(record)->template_name) &&
         CallVirtual<uint32_t>(definition, kHandleSlotGetSourceTable) == table;
}

uint32_t TableCount(uint32_t context, uint32_t resultOut) {
  return CallVirtual<uint32_t>(context, kSoundContextSlotGetTableCount, resultOut);
}

uint32_t TableAt(uint32_t context, uint32_t index, uint32_t resultOut) {
  return CallVirtual<uint32_t>(context, kSoundContextSlotGetTable, index, resultOut);
}

// The first of the context's tables whose lookup finds the key; a null
// table ends the search without a report.
void BindFromAnyTable(uint32_t instance, uint32_t key, RowLookup lookup, const GuestGlobalBase& text,
                      uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  // The handle copies the record when it is created, so scratch memory lasting only for this call
  // is enough.
  GuestStackScratch record(sizeof(RowRecord));
  *record.as<RowRecord>() = RowRecord{};
  const uint32_t context = ContextOf(instance);
  const uint32_t count = TableCount(context, resultOut);
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t table = TableAt(context, i, resultOut);
    if (table == 0u) return;
    // Only an answer of exactly 1 counts as found. A key held by tables 1 and 2 binds from table
    // 1, and the search stops there even if the binding then fails.
    if (lookup(table, key, record.address()) == 1u) {
      BindDefinitionFromRow(instance, record.address(), table, resultOut);
      return;
    }
  }
  ReportEngineErrorWithValue(kReportError, text.address(), key);
  SetEngineResult(resultOut, -1);
}

void BindFromTable(uint32_t instance, uint32_t key, uint32_t table, RowLookup lookup, const GuestGlobalBase& text,
                   uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  if (table == 0u) {
    ReportEngineError(kReportError, kTextBindNoTable.address());
    SetEngineResult(resultOut, -2);
    return;
  }
  GuestStackScratch record(sizeof(RowRecord));
  *record.as<RowRecord>() = RowRecord{};
  if (lookup(table, key, record.address()) == 1u) {
    BindDefinitionFromRow(instance, record.address(), table, resultOut);
    return;
  }
  ReportEngineErrorWithValue(kReportError, text.address(), key);
  SetEngineResult(resultOut, -1);
}

}  // namespace

// A name that isn't found leaves the present binding in place, because the old definition is
// released only after a row has turned up.
void BindDefinitionByName(uint32_t instance, uint32_t name, uint32_t resultOut) {
  BindFromAnyTable(instance, name, &FindRowRecordByName, kTextBindNameNotFound, resultOut);
}

void BindDefinitionByNameFromTable(uint32_t instance, uint32_t name, uint32_t table, uint32_t resultOut) {
  BindFromTable(instance, name, table, &FindRowRecordByName, kTextBindNameNotFound, resultOut);
}

void BindDefinitionByAltKey(uint32_t instance, uint32_t key, uint32_t resultOut) {
  BindFromAnyTable(instance, key, &FindRowRecordByAltKey, kTextBindAltKeyNotFound, resultOut);
}

void BindDefinitionByAltKeyFromTable(uint32_t instance, uint32_t key, uint32_t table, uint32_t resultOut) {
  BindFromTable(instance, key, table, &FindRowRecordByAltKey, kTextBindAltKeyNotFound, resultOut);
}

void BindDefinitionByRowIndex(uint32_t instance, uint32_t index, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  // GetTable(0) of a context without sets would report; without sets there
  // is nothing to bind from and nothing to say.
  const uint32_t context = ContextOf(instance);
  if (TableCount(context, resultOut) == 0u) return;
  const uint32_t table = TableAt(context, 0, resultOut);
  if (table == 0u) return;
  GuestStackScratch record(sizeof(RowRecord));
  *record.as<RowRecord>() = RowRecord{};
  if (GetRowRecordByIndex(table, index, record.address()) == 1u) {
    BindDefinitionFromRow(instance, record.address(), table, resultOut);
    return;
  }
  ReportEngineErrorWithValue(kReportError, kTextBindRowNotFound.address(), index);
  SetEngineResult(resultOut, -1);
}

void BindDefinitionByRowIndexFromTable(uint32_t instance, uint32_t index, uint32_t table, uint32_t resultOut) {
  // The row index travels as the key: the lookup has the same signature, and a miss reports the
  // index as its value.
  BindFromTable(instance, index, table, &GetRowRecordByIndex, kTextBindRowNotFound, resultOut);
}

void BindDefinitionObject(uint32_t instance, uint32_t definition, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  if (definition == 0u) {
    ReportEngineError(kReportError, kTextBindNullDefinition.address());
    SetEngineResult(resultOut, -1);
    return;
  }
  // Handles that DetachBankFromHandles has cut loose answer 0 here; they have no sound node left
  // to play from.
  if (CallVirtual<uint32_t>(definition, kHandleSlotGetSourceTable) == 0u) {
    ReportEngineError(kReportError, kTextBindDefinitionWithoutTable.address());
    SetEngineResult(resultOut, -1);
    return;
  }
  SoundInstance& s = Instance(instance);
  // Must come before the release: if this instance held the last reference, releasing would delete
  // the very handle about to be bound.
  if (s.definition == definition) return;
  ReleaseDefinition(instance);
  s.bindingSerial = TakeNextBindingSerial();
  BindDefinition(instance, definition);
  // The caller keeps its own reference, so the instance needs another: a count of 1 becomes 2, and
  // a later unbind brings it back to 1. BindDefinitionFromRow has no such call because the count
  // of 1 set at creation is already the instance's.
  CallVirtual<void>(definition, kHandleSlotAddUse);
  s.started = 0u;
}

void UnbindDefinition(uint32_t instance, uint32_t resultOut) {
  SetEngineResult(resultOut, 0);
  PruneInstanceVariables(instance, 0);
  SoundInstance& s = Instance(instance);
  if (s.definition != 0u) DropDefinition(s, resultOut);
}

void BindDefinitionFromRow(uint32_t instance, uint32_t record, uint32_t table, uint32_t resultOut) {
  // Leaves serial, started word and variables as they are when the same row is bound again.
  if (AlreadyBound(instance, record, table)) return;
  ReleaseDefinition(instance);
  SoundInstance& s = Instance(instance);
  // The old definition is gone by now, so a failed creation leaves the instance without one and
  // still uses up a serial.
  s.bindingSerial = TakeNextBindingSerial();
  const uint32_t allocator = GuestRecord<SoundContext>(s.context)->allocator;
  // The row record doubles as the handle's five-word descriptor, whose name word selects the
  // bank's template row.
  const uint32_t definition = CreateBankSoundHandle(allocator, kDefinitionAllocatorKind, table, record, resultOut);
  if (definition == 0u) {
    ReportEngineError(kReportError, kTextBindNoDefinition.address());
    // Replaces whatever the creation left: -3 without memory, but 0 when the handle could not be
    // bound to its bank.
    SetEngineResult(resultOut, -1);
    return;
  }
  BindDefinition(instance, definition);
  s.started = 0u;
}

// Overwrites the definition word without dropping the old reference and takes none on the new one;
// callers do both. A 0 definition is stored, and the variables are left alone.
void BindDefinition(uint32_t instance, uint32_t definition) {
  SoundInstance& s = Instance(instance);
  s.definition = definition;
  if (definition == 0u) return;
  s.commitFaultReported = 0u;
  RegisterInstanceWithDefinition(definition, instance);
  for (uint32_t node = s.variables.head; node != 0u;) {
    // Read ahead, because the node lies inside the variable and can't be relied on once that is
    // disposed.
    const uint32_t next = GuestRecord<EngineListNode>(node)->next;
    const uint32_t variable = VariableOfNode(node);
    if (CallVirtual<uint32_t>(variable, kVariableSlotIsPinned) == 0u &&
        CallVirtual<uint32_t>(variable, kVariableSlotIsActive) == 0u) {
      // Unlinking comes first so that the list never points into a disposed variable.
      UnlinkListNode(instance + offsetof(SoundInstance, variables), node);
      CallVirtual<void>(variable, kVariableSlotDispose);
    }
    node = next;
  }
}

void ReleaseDefinition(uint32_t instance) {
  SoundInstance& s = Instance(instance);
  // Runs even when no definition is bound. The next node is read after the call, so the slot must
  // leave the node linked.
  for (uint32_t node = s.variables.head; node != 0u; node = GuestRecord<EngineListNode>(node)->next) {
    CallVirtual<void>(VariableOfNode(node), kVariableSlotSetKnown, 0u);
  }
  if (s.definition == 0u) return;
  // Takes the 0 that the release writes, so the caller's own result word isn't touched.
  GuestStackScratch result(sizeof(be_i32));
  DropDefinition(s, result.address());
}

std::span<const GuestFunctionDef> DefinitionBindingGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(BindDefinitionByName),
      GUEST_FUNCTION(BindDefinitionByNameFromTable),
      GUEST_FUNCTION(BindDefinitionByAltKey),
      GUEST_FUNCTION(BindDefinitionByAltKeyFromTable),
      GUEST_FUNCTION(BindDefinitionByRowIndex),
      GUEST_FUNCTION(BindDefinitionByRowIndexFromTable),
      GUEST_FUNCTION(BindDefinitionObject),
      GUEST_FUNCTION(UnbindDefinition),
      GUEST_FUNCTION(BindDefinitionFromRow),
      GUEST_FUNCTION(BindDefinition),
      GUEST_FUNCTION(ReleaseDefinition),
  };
  return functions;
}

}  // namespace korvend::soundengine
