/*
 * Keeps an array of optional links to curve sets and runs queries, curve evaluation and parameter
 * updates across it. Table operations walk the indexes in rising order, skip empty entries, and
 * reach each set through its reference, which forwards the call to the set's own class slots.
 * Names compared here are those of the controlling variables, read afresh from the sets on each
 * query. A table has to be initialised before entries go in and cleared before it is destroyed,
 * because destruction frees only the table record. References hold plain addresses of their sets,
 * so a set must outlive the entries that point at it.
 */
#include "soundengine/params/curve_set_table.h"

#include "generated/default/guest_class.h"
#include "generated/default/guest_string.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/object_words.h"
#include "soundengine/groups/curve_target.h"
#include "soundengine/objects/instance_variables.h"
#include "soundengine/params/curve_sets.h"
#include "soundengine/params/curves.h"
#include "soundengine/params/curve_table_texts.h"
#include "soundengine/params/params_constants.h"
#include "soundengine/params/randomized_parameter.h"

#include <algorithm>
#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr uint32_t kTableAlignment = 4;
// References are always allocated with this kind, whereas a table takes its kind from the caller.
constexpr int32_t kReferenceAllocatorKind = 2;
// The target's refresh byte: set on the copy a sound starts with.
constexpr uint32_t kTargetRefreshFlagOffset = 866;

// The order must match the kCurveSetTableSlot constants, since callers pick a function by
// position: index 7 has to be CountCurveSetsNamed and index 11 ClearCurveSetTable.
GuestClassTable<kCurveSetTableSlotCount> kCurveSetTableClass{
    "kCurveSetTableClass",
    {GuestSlot<&DisposeCurveSetTable>(), GuestSlot<&SetCurveSetTableEntry>(),
     GuestSlot<&ReleaseCurveSetTableEntry>(), GuestSlot<&GetCurveSetTableEntryName>(),
     GuestSlot<&ApplyCurveSetTable>(), GuestSlot<&CurveSetTableHasName>(), GuestSlot<&EvaluateNamedCurves>(),
     GuestSlot<&CountCurveSetsNamed>(), GuestSlot<&FindStoredCurveSetName>(), GuestSlot<&DestroyCurveSetTable>(),
     GuestSlot<&InitCurveSetTable>(), GuestSlot<&ClearCurveSetTable>()}};

// Ordered by the kCurveSetReferenceSlot constants; moving an entry here without its constant would
// send virtual calls to the wrong function.
GuestClassTable<kCurveSetReferenceSlotCount> kCurveSetReferenceClass{
    "kCurveSetReferenceClass",
    {GuestSlot<&DisposeCurveSetReference>(), GuestSlot<&ApplyReferencedCurveSet>(),
     GuestSlot<&EvaluateReferencedCurveSet>(), GuestSlot<&GetReferencedSetName>(),
     GuestSlot<&GetReferencedSetFloat>(), GuestSlot<&DestroyCurveSetReference>(),
     GuestSlot<&InitCurveSetReference>(), GuestSlot<&ShutdownCurveSetReference>()}};

CurveSetTable& Table(uint32_t table) { return *GuestRecord<CurveSetTable>(table); }
CurveSetReference& Reference(uint32_t reference) { return *GuestRecord<CurveSetReference>(reference); }
be_u32* Entries(const CurveSetTable& t) { return GuestRecord<be_u32>(t.entries); }

// Calls the class's own slot directly, as a creator that knows the type does.
template <typename R, size_t N, typename... Args>
R CallClassSlot(const GuestClassTable<N>& table, uint32_t slot, uint32_t object, Args... args) {
  return CallGuest<R>(uint32_t{(*table)[slot]}, object, args...);
}

// Exact byte-wise equality of two zero-terminated texts; a null text equals
// nothing.
bool SameName(uint32_t a, uint32_t b) {
  if (a == 0u || b == 0u) return false;
  return std::strcmp(GuestRecord<const char>(a), GuestRecord<const char>(b)) == 0;
}

// Asks the entry through its name slot, so the match is on the set's variable name and not on its
// secondName.
bool EntryHasName(uint32_t entry, uint32_t name) {
  return SameName(CallVirtual<uint32_t>(entry, kCurveSetReferenceSlotName), name);
}

// With a capacity of 8, index 7 passes and index 8 is reported and refused. The comparison is
// unsigned, so a negative index passed by a caller arrives as a huge value and is refused too.
bool IndexInRange(const CurveSetTable& t, uint32_t index) {
  if (index < t.capacity) return true;
  ReportEngineErrorWithTwoValues(kReportError, kTextCurveSetTableIndexOutOfRange.address(), index,
                                 uint32_t{t.capacity});
  return false;
}

// The entry at the index of an initialised table, 0 when empty.
uint32_t EntryAt(const CurveSetTable& t, uint32_t index) { return t.entries == 0u ? 0u : uint32_t{Entries(t)[index]}; }

}  // namespace

// Returns the table's address, or 0 after reporting. Capacity is fixed here: nothing in the
// table's operations grows the array later.
uint32_t CreateCurveSetTable(uint32_t allocator, uint32_t kind, uint32_t capacity) {
  const uint32_t table = AllocTaggedBlock(sizeof(CurveSetTable), allocator, static_cast<int32_t>(kind),
                                          kTagCurveSetTable.address(), kTableAlignment);
  if (table == 0u) {
    ReportEngineErrorByCode(kReportError, kTextCurveSetTableNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  CurveSetTable& t = Table(table);
  t.allocator = allocator;
  t.capacity = capacity;
  // Must be 0 before init runs: the clear that follows a failed array allocation takes 0 to mean
  // there is nothing to release.
  t.entries = 0u;
  t.table = kCurveSetTableClass.address();
  if (CallClassSlot<uint32_t>(kCurveSetTableClass, kCurveSetTableSlotInit, table, kind) != 0u) return table;
  // Flag 1 also frees the record, so a failed creation leaves the caller nothing to dispose of.
  CallVirtual<uint32_t>(table, kCurveSetTableSlotDestroy, 1u);
  return 0;
}

// Bit 0 of flags decides whether the record's memory goes too; without it the caller keeps the
// storage. The entry array is not touched. The returned address is stale once bit 0 was set.
uint32_t DestroyCurveSetTable(uint32_t table, uint32_t flags) {
  Table(table).table = kCurveSetTableClass.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(table, sizeof(CurveSetTable));
  return table;
}

// Stores set and owner as given and takes no ownership of either. Init runs last, when the fields
// and the class word are already in place.
uint32_t CreateCurveSetReference(uint32_t allocator, uint32_t set, uint32_t owner) {
  const uint32_t reference = AllocTaggedBlock(sizeof(CurveSetReference), allocator, kReferenceAllocatorKind,
                                              kTagCurveSetReference.address(), kTableAlignment);
  if (reference == 0u) {
    ReportEngineErrorByCode(kReportError, kTextCurveSetReferenceNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  CurveSetReference& r = Reference(reference);
  r.set = set;
  r.owner = owner;
  r.table = kCurveSetReferenceClass.address();
  if (CallClassSlot<uint32_t>(kCurveSetReferenceClass, kCurveSetReferenceSlotInit, reference) != 0u) return reference;
  CallVirtual<uint32_t>(reference, kCurveSetReferenceSlotDestroy, 1u);
  return 0;
}

uint32_t DestroyCurveSetReference(uint32_t reference, uint32_t flags) {
  Reference(reference).table = kCurveSetReferenceClass.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(reference, sizeof(CurveSetReference));
  return reference;
}

// Clearing comes first because it needs the record's allocator, entries and capacity, which are
// gone once destroy has freed it.
void DisposeCurveSetTable(uint32_t table) {
  CallVirtual<void>(table, kCurveSetTableSlotClear);
  CallVirtual<uint32_t>(table, kCurveSetTableSlotDestroy, 1u);
}

// Returns 1 when the entry was stored, 0 when refused. An occupied index is never overwritten: the
// caller must release it first, otherwise the old reference would be lost without being freed. The
// same set may be stored at several indexes, as no duplicate check is made.
uint32_t SetCurveSetTableEntry(uint32_t table, uint32_t set, uint32_t index, uint32_t owner) {
  CurveSetTable& t = Table(table);
  if (!IndexInRange(t, index)) return 0;
  if (EntryAt(t, index) != 0u) {
    ReportEngineErrorWithValue(kReportError, kTextCurveSetTableEntryInUse.address(), index);
    return 0;
  }
  const uint32_t reference = CreateCurveSetReference(t.allocator, set, owner);
  if (reference == 0u) {
    // The report names the set by its secondName, so set has to be a readable curve set even on
    // this failure path.
    ReportEngineErrorWithValue(kReportError, kTextCurveSetTableNoReference.address(),
                               uint32_t{GuestRecord<ParameterCurveSet>(set)->secondName});
    return 0;
  }
  Entries(t)[index] = reference;
  return 1;
}

// An empty entry is passed over silently, which lets the clearing loop call this for every index;
// only an index out of range is reported.
void ReleaseCurveSetTableEntry(uint32_t table, uint32_t index) {
  CurveSetTable& t = Table(table);
  if (!IndexInRange(t, index)) return;
  const uint32_t entry = EntryAt(t, index);
  if (entry == 0u) return;
  CallVirtual<void>(entry, kCurveSetReferenceSlotDispose);
  // Zero marks the index free again. Left in place, the old address would lead later walks to a
  // disposed reference.
  Entries(t)[index] = 0u;
}

uint32_t GetCurveSetTableEntryName(uint32_t table, uint32_t index) {
  const CurveSetTable& t = Table(table);
  if (!IndexInRange(t, index)) return 0;
  const uint32_t entry = EntryAt(t, index);
  return entry == 0u ? 0u : CallVirtual<uint32_t>(entry, kCurveSetReferenceSlotName);
}

// For each entry, finds the variable of that name on the target's manager, reads its value and
// passes it to the set. The refresh byte is read once, before the loop, so all entries see the
// same flag even if applying a set changes the target.
void ApplyCurveSetTable(uint32_t table, uint32_t target) {
  const uint32_t manager = GuestRecord<CurveTarget>(target)->manager;
  const uint32_t refresh = *GuestRecord<uint8_t>(target + kTargetRefreshFlagOffset);
  const CurveSetTable& t = Table(table);
  for (uint32_t i = 0; i < t.capacity; ++i) {
    const uint32_t entry = EntryAt(t, i);
    if (entry == 0u) continue;
    const uint32_t name = CallVirtual<uint32_t>(entry, kCurveSetReferenceSlotName);
    const uint32_t variable = FindInstanceVariable(manager, name);
    // A set whose variable is not found is still applied, with this neutral input and enable 0.
    // Skipping it would hide the missing variable from the set's apply slot.
    float x = *kParamAdditiveNeutral;
    uint32_t enable = 0;
    if (variable != 0u) {
      // The set's level goes along with the refresh flag when the variable is asked for its value.
      const float amount = CallVirtual<float>(entry, kCurveSetReferenceSlotFloat);
      x = CallVirtual<float>(variable, kVariableSlotValue, 0u, refresh, amount);
      enable = CallVirtual<uint32_t>(variable, kVariableSlotIsKnown);
    }
    CallVirtual<void>(entry, kCurveSetReferenceSlotApply, target, x, enable);
  }
}

uint32_t CurveSetTableHasName(uint32_t table, uint32_t name) {
  const CurveSetTable& t = Table(table);
  for (uint32_t i = 0; i < t.capacity; ++i) {
    const uint32_t entry = EntryAt(t, i);
    if (entry != 0u && EntryHasName(entry, name)) return 1;
  }
  return 0;
}

// Combines one curve id over every set of the given name. If two matching sets return 0.5 and 0.8,
// a multiplicative id scales the starting value by 0.4, and any other id adds 1.3 to it. With no
// match the neutral value comes back unchanged. A variable of 0 evaluates the curves at the
// additive neutral.
float EvaluateNamedCurves(uint32_t table, uint32_t name, uint32_t curveId, uint32_t variable, uint32_t found) {
  const float x =
      variable != 0u ? CallVirtual<float>(variable, kVariableSlotCurrentValue) : float{*kParamAdditiveNeutral};
  // The starting value and the operator both follow from curveId and have to agree, or the neutral
  // value would shift the result.
  const bool product = curveId == kMultiplicativeCurveId;
  float acc = CurveNeutralValue(curveId);
  const CurveSetTable& t = Table(table);
  for (uint32_t i = 0; i < t.capacity; ++i) {
    const uint32_t entry = EntryAt(t, i);
    if (entry == 0u || !EntryHasName(entry, name)) continue;
    *GuestRecord<be_u32>(found) = 1u;
    // found is only ever set to 1 here, never cleared, so a caller that wants to detect a miss
    // must zero it beforehand.
    const float v = CallVirtual<float>(entry, kCurveSetReferenceSlotEvaluate, name, curveId, x);
    acc = product ? acc * v : acc + v;
  }
  return acc;
}

// Counts entries, not distinct sets: one set registered at two indexes counts twice.
uint32_t CountCurveSetsNamed(uint32_t table, uint32_t name) {
  const CurveSetTable& t = Table(table);
  uint32_t count = 0;
  for (uint32_t i = 0; i < t.capacity; ++i) {
    const uint32_t entry = EntryAt(t, i);
    if (entry != 0u && EntryHasName(entry, name)) ++count;
  }
  return count;
}

// Returns the address held by the first matching set, not the caller's argument. The texts are
// equal but the addresses may differ, and the result is usable only as long as the set's name text
// stays in place.
uint32_t FindStoredCurveSetName(uint32_t table, uint32_t name) {
  const CurveSetTable& t = Table(table);
  for (uint32_t i = 0; i < t.capacity; ++i) {
    const uint32_t entry = EntryAt(t, i);
    if (entry != 0u && EntryHasName(entry, name)) return CallVirtual<uint32_t>(entry, kCurveSetReferenceSlotName);
  }
  return 0;
}

// Expects allocator and capacity to be filled in already. The array takes 4 bytes per entry, so a
// capacity of 16 asks for 64 bytes.
uint32_t InitCurveSetTable(uint32_t table, uint32_t kind) {
  CurveSetTable& t = Table(table);
  const uint32_t bytes = uint32_t{t.capacity} * 4u;
  t.entries = AllocByAllocatorKind(t.allocator, bytes, kTagCurveSetTableEntries.address(), kTableAlignment,
                                   static_cast<int32_t>(kind));
  if (t.entries == 0u) {
    ReportEngineErrorByCode(kReportError, kTextCurveSetTableEntriesNoMemory.address(), kEngineErrorMemory);
    CallVirtual<void>(table, kCurveSetTableSlotClear);
    return 0;
  }
  // Any non-zero word counts as a live reference, so the fresh array must be zeroed before the
  // first lookup.
  std::fill_n(Entries(t), uint32_t{t.capacity}, be_u32{0u});
  return 1;
}

// Releases every entry while the array is still allocated, then frees the array. Setting entries
// to 0 makes a second call return at once.
void ClearCurveSetTable(uint32_t table) {
  CurveSetTable& t = Table(table);
  if (t.entries == 0u) return;
  for (uint32_t i = 0; i < t.capacity; ++i) CallVirtual<void>(table, kCurveSetTableSlotReleaseEntry, i);
  FreeThroughAllocator(t.allocator, t.entries);
  t.entries = 0u;
}

// Reads the record directly instead of through a class slot, and unlike the other index lookups it
// reports nothing for an index out of range.
uint32_t GetTableEntryOwner(uint32_t table, uint32_t index) {
  const CurveSetTable& t = Table(table);
  if (index >= t.capacity) return 0;
  const uint32_t entry = EntryAt(t, index);
  return entry == 0u ? 0u : uint32_t{Reference(entry).owner};
}

void DisposeCurveSetReference(uint32_t reference) {
  CallVirtual<void>(reference, kCurveSetReferenceSlotShutdown);
  CallVirtual<uint32_t>(reference, kCurveSetReferenceSlotDestroy, 1u);
}

void ApplyReferencedCurveSet(uint32_t reference, uint32_t target, float x, uint32_t enable) {
  CallVirtual<void>(Reference(reference).set, kCurveSetSlotApply, target, x, enable);
}

// The second argument is forwarded untouched; EvaluateNamedCurves puts the name there.
float EvaluateReferencedCurveSet(uint32_t reference, uint32_t unused, uint32_t curveId, float x) {
  return CallVirtual<float>(Reference(reference).set, kCurveSetSlotEvaluate, unused, curveId, x);
}

// The word at offset 8 of a ParameterCurveSet is its name field, the variable name used for
// matching.
uint32_t GetReferencedSetName(uint32_t reference) { return GetWordAtEight(Reference(reference).set); }

float GetReferencedSetFloat(uint32_t reference) {
  return GuestRecord<ParameterCurveSet>(Reference(reference).set)->level;
}

// Must be non-zero, because CreateCurveSetReference destroys the new reference when init returns
// 0.
uint32_t InitCurveSetReference(uint32_t) { return 1; }

void ShutdownCurveSetReference(uint32_t) {}

std::span<const GuestFunctionDef> CurveSetTableGuestFunctions() {
  // Static, because the returned span only points at the array and would dangle if it were local
  // to the call.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateCurveSetTable),        GUEST_FUNCTION(DestroyCurveSetTable),
      GUEST_FUNCTION(CreateCurveSetReference),    GUEST_FUNCTION(DestroyCurveSetReference),
      GUEST_FUNCTION(DisposeCurveSetTable),       GUEST_FUNCTION(SetCurveSetTableEntry),
      GUEST_FUNCTION(ReleaseCurveSetTableEntry),  GUEST_FUNCTION(GetCurveSetTableEntryName),
      GUEST_FUNCTION(ApplyCurveSetTable),         GUEST_FUNCTION(CurveSetTableHasName),
      GUEST_FUNCTION(EvaluateNamedCurves),        GUEST_FUNCTION(CountCurveSetsNamed),
      GUEST_FUNCTION(FindStoredCurveSetName),     GUEST_FUNCTION(InitCurveSetTable),
      GUEST_FUNCTION(ClearCurveSetTable),         GUEST_FUNCTION(GetTableEntryOwner),
      GUEST_FUNCTION(DisposeCurveSetReference),   GUEST_FUNCTION(ApplyReferencedCurveSet),
      GUEST_FUNCTION(EvaluateReferencedCurveSet), GUEST_FUNCTION(GetReferencedSetName),
      GUEST_FUNCTION(GetReferencedSetFloat),      GUEST_FUNCTION(InitCurveSetReference),
      GUEST_FUNCTION(ShutdownCurveSetReference),
  };
  return functions;
}

std::span<GuestGlobalBase* const> CurveSetTableGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kCurveSetTableClass, &kCurveSetReferenceClass};
  return globals;
}

}  // namespace korvend::soundengine
