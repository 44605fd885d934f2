/*
 * Builds curve sets from column tables and takes them apart again. Creating a set fills its
 * record, then its load slot counts the rows, allocates a zeroed pointer array and makes one curve
 * per row; each curve repeats the count, allocate and read pattern for its own points. Each level
 * undoes its own work on failure: a curve releases its points and record, and the set then
 * releases the curves made before it. That relies on counts and pointers being zeroed before
 * loading starts. Release must come before destroy, since destroy changes the set's class.
 */
#include "soundengine/params/curve_sets.h"

#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/objects/engine_object.h"
#include "soundengine/params/curve_apply.h"
#include "soundengine/params/curves.h"
#include "soundengine/params/params_constants.h"
#include "soundengine/tables/column_table.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace korvend::soundengine {

// Positions must match the kCurveSetSlot constants. Curve-set references reach apply and evaluate
// by index 1 and 2.
GuestClassTable<kCurveSetSlotCount> kParameterCurveSetTable{
    "kParameterCurveSetTable",
    {GuestSlot<&DisposeParameterCurveSet>(), GuestSlot<&ApplyCurveSet>(), GuestSlot<&EvaluateCurveSetById>(),
     GuestSlot<&DestroyParameterCurveSet>(), GuestSlot<&LoadParameterCurveSet>(),
     GuestSlot<&ReleaseParameterCurveSet>()}};

namespace {

constexpr uint32_t kCurveAlignment = 4;
constexpr uint32_t kTableAccessMode = 1;
constexpr uint32_t kCurvePointerBytes = 4;
// The data block of a decoded value: its address, then its length.
constexpr uint32_t kBlockAddressAt = offsetof(DecodedColumnValue, value);
constexpr uint32_t kBlockLengthAt = kBlockAddressAt + 4;

ParameterCurveSet& Set(uint32_t set) { return *GuestRecord<ParameterCurveSet>(set); }
ParameterCurve& Curve(uint32_t curve) { return *GuestRecord<ParameterCurve>(curve); }

void ReportNoMemory(const GuestGlobalBase& text) {
  ReportEngineErrorByCode(kReportError, text.address(), kEngineErrorMemory);
}

// count x width bytes from the allocator; 0 (as a refusal) when the size
// does not fit 32 bits.
uint32_t AllocArray(uint32_t allocator, uint32_t count, uint32_t width, const GuestGlobalBase& tag) {
  // Dividing the limit avoids forming a product that has already wrapped. At a width of 4, a count
  // of 1073741823 passes and 1073741824 is refused. Width must not be 0.
  if (count > std::numeric_limits<uint32_t>::max() / width) return 0;
  return AllocByAllocatorKind(allocator, count * width, tag.address(), kCurveAlignment, kAllocKindHigh);
}

// Fails the load: what was built is released through slot 5.
uint32_t FailLoad(uint32_t set, const GuestGlobalBase& text) {
  ReportNoMemory(text);
  CallVirtual<void>(set, kCurveSetSlotRelease);
  return 0;
}

// A nested block must lie inside the curve-set table's bytes; one outside
// them is handed on empty, which no table opens.
uint32_t BlockLengthInside(uint32_t address, uint32_t length, const CurveSetDescriptor& d) {
  // The end is computed in 64 bits, so an address near the top of the 32-bit range cannot wrap
  // round and appear to fit. With data at 1000 and size 200, a block at 1150 of length 50 is kept,
  // while length 51 gives 0.
  const uint64_t start = d.tableData;
  const uint64_t end = start + uint32_t{d.tableSize};
  return address >= start && uint64_t{address} + length <= end ? length : 0u;
}

// Row `row` of the curve-set table as a curve descriptor at `at`, with the
// 16-byte decoded value read into `wide`.
void ReadCurveRow(uint32_t table, uint32_t row, const CurveSetDescriptor& d, uint32_t at, uint32_t wide) {
  CurveDescriptor& c = *GuestRecord<CurveDescriptor>(at);
  c.id = GetColumnByte(table, row, kCurveColumnId);
  c.xFull = GetColumnFloat(table, row, kCurveColumnXFull);
  c.xZero = GetColumnFloat(table, row, kCurveColumnXZero);
  c.yFull = GetColumnFloat(table, row, kCurveColumnYFull);
  c.yZero = GetColumnFloat(table, row, kCurveColumnYZero);
  GetColumnWide(table, row, kCurveColumnPoints, wide);
  const uint32_t address = *GuestRecord<be_u32>(wide + kBlockAddressAt);
  const uint32_t length = *GuestRecord<be_u32>(wide + kBlockLengthAt);
  // The address is stored unchanged even when the block is refused; the length of 0 alone marks it
  // as empty.
  c.tableData = address;
  c.tableSize = BlockLengthInside(address, length, d);
}

// Creates a curve from every row of the open table into the set's array.
uint32_t ReadCurves(uint32_t set, uint32_t table, const CurveSetDescriptor& d) {
  ParameterCurveSet& s = Set(set);
  // One descriptor and one decoded value, side by side, serve every row. Reuse works because
  // CreateParameterCurve keeps the id and the scaled points but not the descriptor's address.
  GuestStackScratch scratch(sizeof(CurveDescriptor) + sizeof(DecodedColumnValue));
  const uint32_t descriptor = scratch.address();
  const uint32_t wide = descriptor + sizeof(CurveDescriptor);
  for (uint32_t i = 0; i < s.count; ++i) {
    ReadCurveRow(table, i, d, descriptor, wide);
    const uint32_t curve = CreateParameterCurve(s.allocator, descriptor);
    GuestRecord<be_u32>(s.curves)[i] = curve;
    if (curve == 0u) return 0;
  }
  return 1;
}

// Maps a sample onto the range from zero to full. A scaled unit of 0.25 with full 10 and zero 2
// gives 0.25 x 8 + 2 = 4; with full 0 and zero 8 it gives 6, so a falling range works too. The
// fused step rounds once, and a separate multiply and add could differ in the last bit.
float ScaledSample(uint16_t sample, float full, float zero) {
  const float unit = static_cast<float>(sample) * float{*kCurveSampleScale};
  return std::fmaf(unit, full - zero, zero);
}

// Fails the points: the partly built array is released.
uint32_t FailPoints(uint32_t curve, const GuestGlobalBase& text) {
  ReportNoMemory(text);
  ReleaseCurvePoints(curve);
  return 0;
}

}  // namespace

// Only the addresses of the two names are kept, so their texts must stay in place for as long as
// the set is used.
uint32_t CreateParameterCurveSet(uint32_t allocator, uint32_t descriptor) {
  const uint32_t set =
      AllocTaggedBlock(sizeof(ParameterCurveSet), allocator, kAllocKindHigh, kTagCurveSet.address(), kCurveAlignment);
  if (set == 0u) {
    ReportNoMemory(kTextCurveSetNoMemory);
    return 0;
  }
  const CurveSetDescriptor& d = *GuestRecord<CurveSetDescriptor>(descriptor);
  ParameterCurveSet& s = Set(set);
  s.allocator = allocator;
  s.table = kParameterCurveSetTable.address();
  s.name = uint32_t{d.name};
  s.secondName = uint32_t{d.secondName};
  // Count and curves must be 0 before the load, because a load that fails early releases the set
  // and reads both.
  s.count = 0u;
  s.curves = 0u;
  s.level = float{d.level};
  if (CallVirtual<uint32_t>(set, kCurveSetSlotLoad, descriptor) != 0u) return set;
  // The failed load has already released the curves, so only the record remains to be freed.
  CallVirtual<uint32_t>(set, kCurveSetSlotDestroy, 1u);
  return 0;
}

void DisposeParameterCurveSet(uint32_t set) {
  CallVirtual<void>(set, kCurveSetSlotRelease);
  CallVirtual<uint32_t>(set, kCurveSetSlotDestroy, 1u);
}

uint32_t DestroyParameterCurveSet(uint32_t set, uint32_t flags) {
  // From here virtual calls on the set go to the root class, so the set's release slot can no
  // longer be reached through it.
  Set(set).table = kEngineObjectRootTable.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(set, sizeof(ParameterCurveSet));
  return set;
}

// A table without rows is a success: the set stays valid with count 0 and no array. The column
// table is closed before the pointer array is allocated and opened again for reading.
uint32_t LoadParameterCurveSet(uint32_t set, uint32_t descriptor) {
  const CurveSetDescriptor d = *GuestRecord<CurveSetDescriptor>(descriptor);
  const uint32_t allocator = Set(set).allocator;
  uint32_t table = OpenColumnTable(allocator, kTableAccessMode, d.tableData, d.tableSize);
  if (table == 0u) return FailLoad(set, kTextCurveSetTableOpen);
  const uint32_t count = GetRowCount(table);
  // Stored before the array exists; a release at this point is still correct because it checks
  // curves before using the count.
  Set(set).count = count;
  DestroyColumnTable(table);
  if (count == 0u) return 1;
  const uint32_t curves = AllocArray(allocator, count, kCurvePointerBytes, kTagCurveArray);
  Set(set).curves = curves;
  if (curves == 0u) return FailLoad(set, kTextCurveArrayNoMemory);
  // Lets a partial load be released. If row 2 of 5 fails, pointers 0 and 1 are freed and the zeros
  // at 2 to 4 are skipped. The byte count cannot overflow, since AllocArray has accepted the same
  // product.
  std::memset(GuestRecord<uint8_t>(curves), 0, count * kCurvePointerBytes);
  table = OpenColumnTable(allocator, kTableAccessMode, d.tableData, d.tableSize);
  if (table == 0u) return FailLoad(set, kTextCurveSetTableReopen);
  if (ReadCurves(set, table, d) == 0u) {
    DestroyColumnTable(table);
    return FailLoad(set, kTextCurveNotMade);
  }
  DestroyColumnTable(table);
  return 1;
}

// Safe to call again: with curves at 0 it only rewrites the count.
void ReleaseParameterCurveSet(uint32_t set) {
  ParameterCurveSet& s = Set(set);
  if (s.curves != 0u) {
    const be_u32* curves = GuestRecord<be_u32>(s.curves);
    for (uint32_t i = 0; i < s.count; ++i) {
      if (curves[i] == 0u) continue;
      // Points go before the record that holds their address. Curves have no class word, so they
      // are freed directly and not through a slot.
      ReleaseCurvePoints(curves[i]);
      FreeTaggedBlock(curves[i], sizeof(ParameterCurve));
    }
    FreeThroughAllocator(s.allocator, s.curves);
    s.curves = 0u;
  }
  s.count = 0u;
}

uint32_t CreateParameterCurve(uint32_t allocator, uint32_t descriptor) {
  const uint32_t curve =
      AllocTaggedBlock(sizeof(ParameterCurve), allocator, kAllocKindHigh, kTagCurve.address(), kCurveAlignment);
  if (curve == 0u) {
    ReportNoMemory(kTextCurveNoMemory);
    return 0;
  }
  ParameterCurve& c = Curve(curve);
  c.allocator = allocator;
  c.id = uint32_t{GuestRecord<CurveDescriptor>(descriptor)->id};
  // Zeroed before loading because a failed load passes the curve to ReleaseCurvePoints.
  c.count = 0u;
  c.points = 0u;
  if (LoadCurvePoints(curve, descriptor) != 0u) return curve;
  // The points are already released by now, leaving just the record.
  FreeTaggedBlock(curve, sizeof(ParameterCurve));
  return 0;
}

// The count is taken from the first opening and sizes both the array and the read loop, so both
// openings must see the same data.
uint32_t LoadCurvePoints(uint32_t curve, uint32_t descriptor) {
  const CurveDescriptor d = *GuestRecord<CurveDescriptor>(descriptor);
  const uint32_t allocator = Curve(curve).allocator;
  uint32_t table = OpenColumnTable(allocator, kTableAccessMode, d.tableData, d.tableSize);
  if (table == 0u) return FailPoints(curve, kTextCurvePointTableOpen);
  const uint32_t count = GetRowCount(table);
  Curve(curve).count = count;
  DestroyColumnTable(table);
  const uint32_t points = AllocArray(allocator, count, sizeof(CurvePoint), kTagCurvePoints);
  Curve(curve).points = points;
  if (points == 0u) return FailPoints(curve, kTextCurvePointsNoMemory);
  table = OpenColumnTable(allocator, kTableAccessMode, d.tableData, d.tableSize);
  if (table == 0u) return FailPoints(curve, kTextCurvePointTableReopen);
  CurvePoint* p = GuestRecord<CurvePoint>(points);
  for (uint32_t i = 0; i < count; ++i) {
    // Each axis has its own range: x and y samples of equal size usually give different values.
    p[i].x = ScaledSample(GetColumnU16(table, i, kPointColumnX), d.xFull, d.xZero);
    p[i].y = ScaledSample(GetColumnU16(table, i, kPointColumnY), d.yFull, d.yZero);
  }
  DestroyColumnTable(table);
  return 1;
}

std::span<const GuestFunctionDef> ParameterCurveSetGuestFunctions() {
  // Static storage keeps the returned span valid after the call.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateParameterCurveSet), GUEST_FUNCTION(DisposeParameterCurveSet),
      GUEST_FUNCTION(DestroyParameterCurveSet), GUEST_FUNCTION(LoadParameterCurveSet),
      GUEST_FUNCTION(ReleaseParameterCurveSet), GUEST_FUNCTION(CreateParameterCurve),
      GUEST_FUNCTION(LoadCurvePoints),
  };
  return functions;
}

std::span<GuestGlobalBase* const> ParameterCurveSetGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kParameterCurveSetTable};
  return globals;
}

}  // namespace korvend::soundengine
