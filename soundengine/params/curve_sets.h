#pragma once
// Curve sets: the curves one controlling variable drives, loaded from a
// curve-set column table (one row per curve) whose rows each name a nested
// point table of 16-bit sample pairs. Every table is opened twice, once to
// size the storage and once to read it; a failed load leaves nothing
// allocated.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

inline constexpr uint32_t kCurveSetSlotDispose = 0;
inline constexpr uint32_t kCurveSetSlotApply = 1;
inline constexpr uint32_t kCurveSetSlotEvaluate = 2;
inline constexpr uint32_t kCurveSetSlotDestroy = 3;
inline constexpr uint32_t kCurveSetSlotLoad = 4;
inline constexpr uint32_t kCurveSetSlotRelease = 5;
inline constexpr uint32_t kCurveSetSlotCount = 6;

// Columns of the curve-set table.
inline constexpr uint32_t kCurveColumnId = 0;          // byte
inline constexpr uint32_t kCurveColumnXFull = 1;       // float
inline constexpr uint32_t kCurveColumnXZero = 2;       // float
inline constexpr uint32_t kCurveColumnYFull = 3;       // float
inline constexpr uint32_t kCurveColumnYZero = 4;       // float
inline constexpr uint32_t kCurveColumnPoints = 5;      // data block: the nested point table
// Columns of the nested point table (unsigned 16-bit samples).
inline constexpr uint32_t kPointColumnX = 0;
inline constexpr uint32_t kPointColumnY = 1;

// One row of a sound bank's object table, from which the bank creates a
// curve set.
struct CurveSetDescriptor {
  be_u32 name;        // the controlling variable's name, kept in the set
  be_u32 secondName;  // kept in the set: the name the bank finds the set by
  be_u32 kind;        // the row's object kind; a bank loads only kind 0
  be_u32 tableData;   // the curve-set table's data (the row's data block)
  be_u32 tableSize;
  be_f32 level;       // handed to the variable when its value is read
};
KORVEND_RECORD_SIZE(CurveSetDescriptor, 24);
KORVEND_FIELD_AT(CurveSetDescriptor, tableData, 12);
KORVEND_FIELD_AT(CurveSetDescriptor, level, 20);

// One curve-set table row, built on the stack while loading.
struct CurveDescriptor {
  be_u32 id;
  be_u32 tableData;  // the nested point table
  be_u32 tableSize;
  be_f32 xFull;
  be_f32 xZero;
  be_f32 yFull;
  be_f32 yZero;
};
KORVEND_RECORD_SIZE(CurveDescriptor, 28);
KORVEND_FIELD_AT(CurveDescriptor, xFull, 12);
KORVEND_FIELD_AT(CurveDescriptor, yZero, 24);

struct ParameterCurveSet {
  be_u32 table;
  be_u32 allocator;   // every allocation of the set and its curves
  be_u32 name;        // the controlling variable's name
  be_u32 secondName;
  be_f32 level;
  be_u32 count;       // curves, 0 until loaded
  be_u32 curves;      // count ParameterCurve pointers, 0 until loaded
};
KORVEND_RECORD_SIZE(ParameterCurveSet, 28);
KORVEND_FIELD_AT(ParameterCurveSet, name, 8);
KORVEND_FIELD_AT(ParameterCurveSet, secondName, 12);
KORVEND_FIELD_AT(ParameterCurveSet, level, 16);
KORVEND_FIELD_AT(ParameterCurveSet, count, 20);
KORVEND_FIELD_AT(ParameterCurveSet, curves, 24);

extern GuestClassTable<kCurveSetSlotCount> kParameterCurveSetTable;

// A loaded set, or 0 (reported with code -3; nothing is left allocated).
uint32_t CreateParameterCurveSet(uint32_t allocator, uint32_t descriptor);
// Slot 0, the owners' disposal: releases the curves, then destroys and
// frees the set.
void DisposeParameterCurveSet(uint32_t set);
// Slot 3: restores the base table; bit 0 of flags frees the 28 bytes. The
// curves are not freed (slot 5 does that).
uint32_t DestroyParameterCurveSet(uint32_t set, uint32_t flags);
// Slot 4: 1 when every row became a curve; 0 after releasing what it built.
uint32_t LoadParameterCurveSet(uint32_t set, uint32_t descriptor);
// Slot 5: frees every curve, its points and the pointer array; the count
// becomes 0.
void ReleaseParameterCurveSet(uint32_t set);

// A curve with its points, or 0 (reported with code -3).
uint32_t CreateParameterCurve(uint32_t allocator, uint32_t descriptor);
// Reads the nested point table: x = fused((u x S) x (xFull - xZero) + xZero),
// y likewise with w and the y range. 1, or 0 with the points released.
uint32_t LoadCurvePoints(uint32_t curve, uint32_t descriptor);

std::span<const GuestFunctionDef> ParameterCurveSetGuestFunctions();
std::span<GuestGlobalBase* const> ParameterCurveSetGuestGlobals();

}  // namespace korvend::soundengine
