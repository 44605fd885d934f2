#pragma once
// Curve-set tables: a fixed number of entries, each a curve-set reference
// that points at one curve set and remembers the engine object that
// registered it. The table answers questions by the name of a set's
// controlling variable, evaluates all curves of one name and id, and
// applies every registered set to a sound's parameter record with the
// value of the set's variable on the sound manager. A reference passes the
// set's operations on and never owns the set: the set's owner frees it.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// Slots of the table's class.
inline constexpr uint32_t kCurveSetTableSlotDispose = 0;
inline constexpr uint32_t kCurveSetTableSlotSetEntry = 1;
inline constexpr uint32_t kCurveSetTableSlotReleaseEntry = 2;
inline constexpr uint32_t kCurveSetTableSlotEntryName = 3;
inline constexpr uint32_t kCurveSetTableSlotApply = 4;
inline constexpr uint32_t kCurveSetTableSlotHasName = 5;
inline constexpr uint32_t kCurveSetTableSlotEvaluateNamed = 6;
inline constexpr uint32_t kCurveSetTableSlotCountNamed = 7;
inline constexpr uint32_t kCurveSetTableSlotFindName = 8;
inline constexpr uint32_t kCurveSetTableSlotDestroy = 9;
inline constexpr uint32_t kCurveSetTableSlotInit = 10;
inline constexpr uint32_t kCurveSetTableSlotClear = 11;
inline constexpr uint32_t kCurveSetTableSlotCount = 12;

// Slots of the reference's class.
inline constexpr uint32_t kCurveSetReferenceSlotDispose = 0;
inline constexpr uint32_t kCurveSetReferenceSlotApply = 1;
inline constexpr uint32_t kCurveSetReferenceSlotEvaluate = 2;
inline constexpr uint32_t kCurveSetReferenceSlotName = 3;
inline constexpr uint32_t kCurveSetReferenceSlotFloat = 4;
inline constexpr uint32_t kCurveSetReferenceSlotDestroy = 5;
inline constexpr uint32_t kCurveSetReferenceSlotInit = 6;
inline constexpr uint32_t kCurveSetReferenceSlotShutdown = 7;
inline constexpr uint32_t kCurveSetReferenceSlotCount = 8;

struct CurveSetTable {
  be_u32 table;
  be_u32 allocator;  // owns the entry array
  be_u32 entries;    // capacity CurveSetReference pointers, 0 before init and after clearing
  be_u32 capacity;
};
KORVEND_RECORD_SIZE(CurveSetTable, 16);
KORVEND_FIELD_AT(CurveSetTable, entries, 8);
KORVEND_FIELD_AT(CurveSetTable, capacity, 12);

struct CurveSetReference {
  be_u32 table;
  be_u32 set;    // the ParameterCurveSet
  be_u32 owner;  // the engine object that registered the entry
};
KORVEND_RECORD_SIZE(CurveSetReference, 12);
KORVEND_FIELD_AT(CurveSetReference, set, 4);
KORVEND_FIELD_AT(CurveSetReference, owner, 8);

// Creation and destruction. The creators run the class's initialisation
// and destroy what they made when it fails.
uint32_t CreateCurveSetTable(uint32_t allocator, uint32_t kind, uint32_t capacity);
uint32_t DestroyCurveSetTable(uint32_t table, uint32_t flags);
uint32_t CreateCurveSetReference(uint32_t allocator, uint32_t set, uint32_t owner);
uint32_t DestroyCurveSetReference(uint32_t reference, uint32_t flags);

// The table's operations (slots 0-11).
void DisposeCurveSetTable(uint32_t table);
uint32_t SetCurveSetTableEntry(uint32_t table, uint32_t set, uint32_t index, uint32_t owner);
void ReleaseCurveSetTableEntry(uint32_t table, uint32_t index);
uint32_t GetCurveSetTableEntryName(uint32_t table, uint32_t index);
void ApplyCurveSetTable(uint32_t table, uint32_t target);
uint32_t CurveSetTableHasName(uint32_t table, uint32_t name);
float EvaluateNamedCurves(uint32_t table, uint32_t name, uint32_t curveId, uint32_t variable, uint32_t found);
uint32_t CountCurveSetsNamed(uint32_t table, uint32_t name);
uint32_t FindStoredCurveSetName(uint32_t table, uint32_t name);
uint32_t InitCurveSetTable(uint32_t table, uint32_t kind);
void ClearCurveSetTable(uint32_t table);
// The registering object of the entry at the index; 0 for an empty entry
// and for an index at or beyond the capacity.
uint32_t GetTableEntryOwner(uint32_t table, uint32_t index);

// The reference's operations (slots 0-7): apply and evaluate pass their
// arguments on to the set's slots 1 and 2.
void DisposeCurveSetReference(uint32_t reference);
void ApplyReferencedCurveSet(uint32_t reference, uint32_t target, float x, uint32_t enable);
float EvaluateReferencedCurveSet(uint32_t reference, uint32_t unused, uint32_t curveId, float x);
uint32_t GetReferencedSetName(uint32_t reference);
float GetReferencedSetFloat(uint32_t reference);
uint32_t InitCurveSetReference(uint32_t reference);
// Frees nothing: a reference never owns its set.
void ShutdownCurveSetReference(uint32_t reference);

std::span<const GuestFunctionDef> CurveSetTableGuestFunctions();
std::span<GuestGlobalBase* const> CurveSetTableGuestGlobals();

}  // namespace korvend::soundengine
