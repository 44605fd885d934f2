// Curve sets loaded from written curve-set tables: the set's fields, the
// points scaled onto each row's ranges, the empty forms, and the failures
// (unopenable tables, refused allocations, sizes that do not fit) that
// leave nothing allocated.

#include "soundengine/core/engine_report.h"
#include "soundengine/objects/engine_object.h"
#include "soundengine/params/params_constants.h"
#include "tests/soundengine/curve_fixture.h"

#include <algorithm>

namespace korvend::soundengine::test {
namespace {

using tools::CurveRow;
using tools::WriteCurvePointTable;

using CurveSetTest = CurveTest;

// A report that starts with the text (coded reports append their code).
bool Saw(const std::vector<std::string>& texts, const std::string& text) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.starts_with(text); });
}

std::vector<CurveRow> TwoCurves() {
  // The numbers after the id are x at full scale, x at zero, y at full scale and y at zero. In the
  // first row the last sample (65535, 16384) becomes x = 3 and y = 2 + 8 * 16384 / 65535, about 4.
  // The second row's full ends lie below its zero ends, so both its axes fall.
  return {CurveRow{5, 3.0f, -1.0f, 10.0f, 2.0f, WriteCurvePointTable({{0, 0}, {32768, 65535}, {65535, 16384}})},
          CurveRow{23, 0.0f, 8.0f, -4.0f, 4.0f, WriteCurvePointTable({{0, 65535}, {65535, 0}})}};
}

TEST_F(CurveSetTest, ASetKeepsTheDescriptorsFieldsAndOneCurvePerRow) {
  const int32_t before = HeapUsed();
  const uint32_t set = CreateSet(TwoCurves());
  ASSERT_NE(set, 0u);
  const ParameterCurveSet& s = Set(set);
  EXPECT_EQ(s.table, kParameterCurveSetTable.address());
  EXPECT_EQ(s.allocator, heap_);
  EXPECT_EQ(HostText(s.name), "speed");
  EXPECT_EQ(s.secondName, 0x51u);
  EXPECT_EQ(float{s.level}, 0.75f);
  ASSERT_EQ(s.count, 2u);
  EXPECT_EQ(CurveOf(set, 0).id, 5u);
  EXPECT_EQ(CurveOf(set, 0).count, 3u);
  EXPECT_EQ(CurveOf(set, 1).id, 23u);
  EXPECT_EQ(CurveOf(set, 1).count, 2u);
  EXPECT_TRUE(ReportTexts().empty());
  // Disposing through the slot frees the set's record along with its curves and points, so the
  // reference s is dead from here on.
  CallVirtual<void>(set, kCurveSetSlotDispose);
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(CurveSetTest, SamplesMapZeroToTheZeroEndAndFullScaleToTheFullEnd) {
  const uint32_t set = CreateSet(TwoCurves());
  ASSERT_NE(set, 0u);
  // Rising x from -1 to 3, y from 2 to 10.
  EXPECT_EQ(float{PointOf(set, 0, 0).x}, -1.0f);
  EXPECT_EQ(float{PointOf(set, 0, 0).y}, 2.0f);
  // 32768 is not exactly half of 65535, so x is -1 + 4 * 32768 / 65535, about 1.00003, and needs a
  // tolerance. The samples at either end must be hit exactly.
  EXPECT_NEAR(float{PointOf(set, 0, 1).x}, 1.0f, 1e-4f);
  EXPECT_EQ(float{PointOf(set, 0, 1).y}, 10.0f);
  EXPECT_EQ(float{PointOf(set, 0, 2).x}, 3.0f);
  // Falling ranges: x from 8 down to 0, y from 4 down to -4.
  EXPECT_EQ(float{PointOf(set, 1, 0).x}, 8.0f);
  // The first y sample is 65535, so it takes the full end, -4, although it is the first point.
  EXPECT_EQ(float{PointOf(set, 1, 0).y}, -4.0f);
  EXPECT_EQ(float{PointOf(set, 1, 1).x}, 0.0f);
  EXPECT_EQ(float{PointOf(set, 1, 1).y}, 4.0f);
  DisposeParameterCurveSet(set);
}

TEST_F(CurveSetTest, ATableWithoutRowsGivesAnEmptySet) {
  const int32_t before = HeapUsed();
  const uint32_t set = CreateSet({});
  ASSERT_NE(set, 0u);
  EXPECT_EQ(Set(set).count, 0u);
  // No rows means no curve array at all, so disposing has to accept an array address of 0.
  EXPECT_EQ(Set(set).curves, 0u);
  DisposeParameterCurveSet(set);
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(CurveSetTest, APointTableWithoutRowsFailsTheSetWhenTheEmptyArrayIsRefused) {
  // The first row is valid, so its curve already exists when the second row fails and has to be
  // freed with the rest.
  const std::vector<CurveRow> rows = {CurveRow{1, 1.0f, 0.0f, 1.0f, 0.0f, WriteCurvePointTable({{0, 0}})},
                                      CurveRow{2, 1.0f, 0.0f, 1.0f, 0.0f, WriteCurvePointTable({})}};
  const int32_t before = HeapUsed();
  // Only zero-byte requests are refused, so the one-point array of the first row is still served.
  Refusing().refuseEmpty = 1u;
  EXPECT_EQ(CreateSet(rows, refusing()), 0u);
  EXPECT_EQ(HeapUsed(), before);
  // The failure is reported twice: once for the points and once for the curve that could not be
  // made.
  EXPECT_TRUE(Saw(ReportTexts(), Text(kTextCurvePointsNoMemory)));
  EXPECT_TRUE(Saw(ReportTexts(), Text(kTextCurveNotMade)));
  // Served, the empty array gives a curve without points.
  Refusing().refuseEmpty = 0u;
  const uint32_t set = CreateSet(rows, refusing());
  ASSERT_NE(set, 0u);
  EXPECT_EQ(CurveOf(set, 1).count, 0u);
  DisposeParameterCurveSet(set);
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(CurveSetTest, ABlockThatIsNoTableFailsTheSetWithTheOpenReport) {
  std::vector<uint8_t> damaged = WriteCurvePointTable({{0, 0}, {65535, 65535}});
  // Flipping the bits of the first byte guarantees a change, whatever value it had.
  damaged[0] ^= 0xFFu;
  const struct {
    const char* what;
    std::vector<CurveRow> rows;
  } cases[] = {
      {"damaged point table", {CurveRow{1, 1.0f, 0.0f, 1.0f, 0.0f, WriteCurvePointTable({{0, 0}})},
                               CurveRow{1, 1.0f, 0.0f, 1.0f, 0.0f, damaged}}},
      {"empty block", {CurveRow{1, 1.0f, 0.0f, 1.0f, 0.0f, {}}}},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so a report from the previous one cannot satisfy the check.
    gSeenReports.clear();
    const int32_t before = HeapUsed();
    EXPECT_EQ(CreateSet(c.rows), 0u) << c.what;
    EXPECT_EQ(HeapUsed(), before) << c.what;
    EXPECT_TRUE(Saw(ReportTexts(), Text(kTextCurvePointTableOpen))) << c.what;
  }
}

TEST_F(CurveSetTest, APointBlockOutsideTheSetsTableIsNotOpened) {
  // The row's block reaches past the curve-set table into the bytes after
  // it, which a valid point table fills.
  const std::vector<uint8_t> points = WriteCurvePointTable({{0, 0}, {65535, 65535}});
  tools::ColumnTableSpec spec{"curves", 1, {}};
  for (uint8_t type : {0, 8, 8, 8, 8}) spec.columns.push_back({type, "", true, std::nullopt, {tools::TableInteger(0)}});
  // The reference starts at offset 0 of a data area that holds nothing, yet claims the full length
  // of the point table, so it runs past the end of the set's table.
  spec.columns.push_back({11, "", true, std::nullopt, {tools::TableDataReference(0, uint32_t(points.size()))}});
  std::vector<uint8_t> image = tools::WriteColumnTable(spec);
  const uint32_t tableSize = static_cast<uint32_t>(image.size());
  // The appended bytes form a valid point table, so a loader that failed to check the bounds would
  // make the set and the test would notice.
  image.insert(image.end(), points.begin(), points.end());
  const uint32_t descriptor = Descriptor(image);
  // Descriptor took the size of the whole image; the size is cut back so that the points lie
  // outside the table.
  GuestRecord<CurveSetDescriptor>(descriptor)->tableSize = tableSize;
  const int32_t before = HeapUsed();
  EXPECT_EQ(CreateParameterCurveSet(heap_, descriptor), 0u);
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_TRUE(Saw(ReportTexts(), Text(kTextCurvePointTableOpen)));
}

TEST_F(CurveSetTest, ACurveSetBlockThatIsNoTableFailsWithItsOpenReport) {
  std::vector<uint8_t> image = tools::WriteCurveSetTable(TwoCurves());
  // One missing byte leaves the table shorter than it was written, and Descriptor passes on the
  // shortened size.
  image.resize(image.size() - 1);
  const int32_t before = HeapUsed();
  EXPECT_EQ(CreateParameterCurveSet(heap_, Descriptor(image)), 0u);
  EXPECT_EQ(HeapUsed(), before);
  EXPECT_TRUE(Saw(ReportTexts(), Text(kTextCurveSetTableOpen)));
}

TEST_F(CurveSetTest, RowCountsWhoseArraysDoNotFitAreRefusedAsNoMemory) {
  // Constant columns take no row bytes, so any row count fits the table.
  const auto constantTable = [](uint32_t rows, std::vector<std::pair<uint8_t, tools::TableValue>> columns) {
    tools::ColumnTableSpec spec{"constant", 0, {}};
    for (auto& [type, value] : columns) spec.columns.push_back(tools::TableConstant(type, "", value));
    return tools::WriteColumnTableClaimingRows(spec, rows);
  };
  // 0x20000000 points of 8 bytes make 0x100000000, which wraps to 0 in 32 bits. So do 0x40000000
  // curve addresses of 4 bytes. Without an overflow check the loader would ask for an empty array
  // and then fill it far past its end.
  const std::vector<uint8_t> manyPoints = constantTable(0x20000000u, {{2, tools::TableInteger(0)}, {2, tools::TableInteger(0)}});
  const struct {
    const char* what;
    std::vector<uint8_t> image;
    const GuestGlobalBase& text;
  } cases[] = {
      {"curves", constantTable(0x40000000u, {{0, tools::TableInteger(0)}}), kTextCurveArrayNoMemory},
      {"points", tools::WriteCurveSetTable({CurveRow{1, 1.0f, 0.0f, 1.0f, 0.0f, manyPoints}}), kTextCurvePointsNoMemory},
  };
  for (const auto& c : cases) {
    gSeenReports.clear();
    const int32_t before = HeapUsed();
    EXPECT_EQ(CreateParameterCurveSet(heap_, Descriptor(c.image)), 0u) << c.what;
    EXPECT_EQ(HeapUsed(), before) << c.what;
    EXPECT_TRUE(Saw(ReportTexts(), Text(c.text))) << c.what;
  }
}

TEST_F(CurveSetTest, EveryRefusedRequestFailsTheSetAndLeavesNothingAllocated) {
  const std::vector<CurveRow> rows = TwoCurves();
  const int32_t before = HeapUsed();
  uint32_t refuse = 1;
  for (;; ++refuse) {
    // The count starts again for each attempt, so refuseAt names a request within this load.
    Refusing().requests = 0u;
    Refusing().refuseAt = refuse;
    gSeenReports.clear();
    const uint32_t set = CreateSet(rows, refusing());
    // If a load takes N requests, refusing 1 to N must each fail it, and N + 1 is never reached,
    // so the set is made and the loop ends. The count checked below, being smaller than refuse,
    // confirms that nothing was refused.
    if (set != 0u) {
      EXPECT_LT(Refusing().requests, refuse) << "the set was made despite the refusal";
      DisposeParameterCurveSet(set);
      EXPECT_EQ(HeapUsed(), before);
      break;
    }
    EXPECT_EQ(HeapUsed(), before) << "refused at " << refuse;
    EXPECT_FALSE(ReportTexts().empty()) << "refused at " << refuse;
  }
  // The set, two opens of its table, the array, and each curve's record,
  // two opens of its points and the points, at least.
  EXPECT_GT(refuse, 10u);
}

TEST_F(CurveSetTest, DestroyingRestoresTheBaseTableAndFreesOnlyWithFlagOne) {
  const uint32_t set = CreateSet({});
  ASSERT_NE(set, 0u);
  const int32_t loaded = HeapUsed();
  // Flag 0 keeps the record allocated and answers its address, which is why its table can still be
  // read on the next line.
  EXPECT_EQ(CallVirtual<uint32_t>(set, kCurveSetSlotDestroy, 0u), set);
  EXPECT_EQ(Set(set).table, kEngineObjectRootTable.address());
  EXPECT_EQ(HeapUsed(), loaded);
  // The record is gone after this call, so only the heap level is checked.
  DestroyParameterCurveSet(set, 1u);
  EXPECT_LT(HeapUsed(), loaded);
}

}  // namespace
}  // namespace korvend::soundengine::test
