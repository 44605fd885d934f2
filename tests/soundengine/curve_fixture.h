#pragma once
// Curve tests: curve-set and point tables written with the curve-set writer,
// curves and sets built by hand on the test heap, a zeroed CurveTarget, and
// an allocator over the heap that refuses its n-th request or every
// zero-byte request.

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/groups/curve_target.h"
#include "soundengine/params/curve_sets.h"
#include "soundengine/params/curves.h"
#include "tests/soundengine/table_fixture.h"
#include "tools/curve_set_writer.h"

#include <cstring>
#include <utility>
#include <vector>

namespace korvend::soundengine::test {

struct RefusingAllocator {
  be_u32 table;
  be_u32 heap;
  be_u32 requests;
  be_u32 refuseAt;     // 0: none refused by count
  be_u32 refuseEmpty;  // non-zero: every zero-byte request is refused
  be_u32 slots[4];
};

inline uint32_t RefusingAllocate(uint32_t allocator, uint32_t size, uint32_t name, uint32_t alignment, int32_t kind) {
  RefusingAllocator& a = *GuestRecord<RefusingAllocator>(allocator);
  a.requests = a.requests + 1u;
  if (a.requests == a.refuseAt || (size == 0u && a.refuseEmpty != 0u)) return 0;
  return AllocateFromEngineHeap(a.heap, kind, static_cast<int32_t>(size), name, alignment);
}

inline uint32_t RefusingFree(uint32_t allocator, uint32_t block) {
  return static_cast<uint32_t>(FreeEngineHeapBlock(GuestRecord<RefusingAllocator>(allocator)->heap, block));
}

inline constexpr GuestFunctionDef kCurveTestFunctions[] = {GUEST_FUNCTION(RefusingAllocate),
                                                           GUEST_FUNCTION(RefusingFree)};

class CurveTest : public TableTest {
 protected:
  using Point = std::pair<float, float>;

  static void SetUpTestSuite() { LoadTitleWithRecorder(kCurveTestFunctions); }
  CurveTest() : refusing_room_(sizeof(RefusingAllocator)), descriptor_room_(sizeof(CurveSetDescriptor)) {
    RefusingAllocator& a = Refusing();
    a = RefusingAllocator{};
    a.table = refusing_room_.address() + offsetof(RefusingAllocator, slots);
    a.heap = heap_;
    a.slots[kAllocSlotKindOne] = GuestAddressOf<&RefusingAllocate>();
    a.slots[kAllocSlotKindTwo] = GuestAddressOf<&RefusingAllocate>();
    a.slots[kAllocSlotFree] = GuestAddressOf<&RefusingFree>();
  }
  RefusingAllocator& Refusing() { return *refusing_room_.as<RefusingAllocator>(); }
  uint32_t refusing() const { return refusing_room_.address(); }

  // A descriptor over the bytes, placed at the end of the image room.
  uint32_t Descriptor(const std::vector<uint8_t>& table) {
    CurveSetDescriptor& d = *descriptor_room_.as<CurveSetDescriptor>();
    d = CurveSetDescriptor{};
    d.name = Key("speed");
    d.secondName = 0x51u;
    d.tableData = Place(table);
    d.tableSize = static_cast<uint32_t>(table.size());
    d.level = 0.75f;
    return descriptor_room_.address();
  }
  uint32_t CreateSet(const std::vector<tools::CurveRow>& rows, uint32_t allocator = 0) {
    return CreateParameterCurveSet(allocator != 0u ? allocator : heap_, Descriptor(tools::WriteCurveSetTable(rows)));
  }

  // A curve of the points, made on the heap as the loader makes them.
  uint32_t HandCurve(uint32_t id, const std::vector<Point>& points) {
    const uint32_t curve = AllocTaggedBlock(sizeof(ParameterCurve), heap_, kAllocKindHigh, 0u, 4);
    ParameterCurve& c = *GuestRecord<ParameterCurve>(curve);
    c.allocator = heap_;
    c.id = id;
    c.count = static_cast<uint32_t>(points.size());
    c.points = points.empty() ? 0u : AllocByAllocatorKind(heap_, c.count * 8u, 0u, 4, kAllocKindHigh);
    CurvePoint* p = GuestRecord<CurvePoint>(c.points);
    for (size_t i = 0; i < points.size(); ++i) p[i] = CurvePoint{points[i].first, points[i].second};
    return curve;
  }
  // A set of the class holding the curves.
  uint32_t HandSet(const std::vector<uint32_t>& curves) {
    const uint32_t set = AllocTaggedBlock(sizeof(ParameterCurveSet), heap_, kAllocKindHigh, 0u, 4);
    ParameterCurveSet& s = *GuestRecord<ParameterCurveSet>(set);
    s.table = kParameterCurveSetTable.address();
    s.allocator = heap_;
    s.count = static_cast<uint32_t>(curves.size());
    s.curves = curves.empty() ? 0u : AllocByAllocatorKind(heap_, s.count * 4u, 0u, 4, kAllocKindHigh);
    for (size_t i = 0; i < curves.size(); ++i) GuestRecord<be_u32>(s.curves)[i] = curves[i];
    return set;
  }
  // A set whose curves each hold the one point (0, v).
  uint32_t ConstantSet(const std::vector<std::pair<uint32_t, float>>& curves) {
    std::vector<uint32_t> made;
    for (const auto& [id, v] : curves) made.push_back(HandCurve(id, {{0.0f, v}}));
    return HandSet(made);
  }

  static const ParameterCurveSet& Set(uint32_t set) { return *GuestRecord<ParameterCurveSet>(set); }
  static const ParameterCurve& CurveOf(uint32_t set, uint32_t i) {
    return *GuestRecord<ParameterCurve>(GuestRecord<be_u32>(Set(set).curves)[i]);
  }
  static CurvePoint PointOf(uint32_t set, uint32_t curve, uint32_t i) {
    return GuestRecord<CurvePoint>(CurveOf(set, curve).points)[i];
  }

  GuestStackScratch refusing_room_;
  GuestStackScratch descriptor_room_;
};

}  // namespace korvend::soundengine::test
