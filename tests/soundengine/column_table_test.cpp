// Column tables built by the table writer: every type through every reader,
// constants and the row fallback, descriptor and row layout, the refusals of
// damaged images, the allocation modes, searches with and without an index,
// and columns and texts outside the table.

#include "soundengine/tables/column_table.h"
#include "soundengine/tables/table_constants.h"
#include "streamplayer/stream_objects.h"
#include "tests/soundengine/table_fixture.h"

#include <algorithm>
#include <bit>
#include <random>

namespace korvend::soundengine::test {
namespace {

using tools::ColumnTableDamage;
using tools::ColumnTableSpec;
using tools::TableColumn;
using tools::TableInteger;
using tools::TableText;

constexpr uint32_t kNoRow = 0xFFFFFFFFu;

// Columns of the sample table.
enum SampleColumn : uint32_t { kName, kId, kLevel, kU8, kS8, kU16, kS16, kS32, kU64, kS64, kGain, kDouble, kData, kNone };

class ColumnTableTest : public TableTest {};

TEST_F(ColumnTableTest, EveryTypeReadsBackThroughEachReader) {
  const uint32_t t = Open(tools::WriteColumnTable(tools::SampleColumnTable()));
  ASSERT_NE(t, 0u);
  EXPECT_EQ(GetColumnCount(t), 14u);
  EXPECT_EQ(GetRowCount(t), 3u);
  EXPECT_EQ(HostText(GuestRecord<ColumnTable>(t)->table_name), "sample");
  EXPECT_EQ(HostText(GetColumnString(t, 0, kName)), "alpha");
  EXPECT_EQ(HostText(GetColumnString(t, 1, kName)), "beta");
  EXPECT_EQ(GetColumnU32(t, 1, kId), 0xFFFFFFFFu);
  EXPECT_EQ(GetColumnU16(t, 1, kId), 0xFFFFu);  // the low 16 bits of a 32-bit column
  EXPECT_EQ(GetColumnByte(t, 1, kId), 0xFFu);
  EXPECT_EQ(GetColumnU32(t, 0, kS8), 0xFFu);    // no sign extension
  EXPECT_EQ(GetColumnU32(t, 0, kS16), 0xFFFFu);
  EXPECT_EQ(GetColumnU32(t, 0, kS32), 0xFFFFFFFFu);
  EXPECT_EQ(GetColumnU16(t, 2, kU8), 0x80u);
  EXPECT_EQ(GetColumnByteSecond(t, 2, kU16), 0x80u);
  EXPECT_EQ(GetColumnU16Second(t, 1, kU16), 1u);
  EXPECT_EQ(GetColumnU32Second(t, 2, kS32), 0x80u);
  EXPECT_EQ(GetColumnU64(t, 0, kU64), ~0ull);
  EXPECT_EQ(GetColumnU64(t, 1, kS64), 1ull);
  EXPECT_EQ(GetColumnByte(t, 0, kGain), 0u);  // not an integer column
  EXPECT_EQ(GetColumnU32(t, 0, kU64), 0u);
  EXPECT_EQ(GetColumnFloat(t, 0, kGain), 1.5f);
  EXPECT_EQ(GetColumnFloat(t, 1, kGain), -2.0f);
  EXPECT_EQ(std::bit_cast<double>(GetColumnU64(t, 0, kDouble)), 2.5);
  GuestStackScratch wide(sizeof(DecodedColumnValue));
  const DecodedColumnValue& v = *wide.as<DecodedColumnValue>();
  EXPECT_EQ(GetColumnWide(t, 0, kS16, wide.address()), 1u);
  EXPECT_EQ(v.type, kColumnS16);
  EXPECT_EQ(v.value[0], 0xFFu);
  EXPECT_EQ(v.value[1], 0xFFu);
  EXPECT_EQ(v.value[2], 0u);
  GetColumnWide(t, 0, kNone, wide.address());
  EXPECT_EQ(v.type, 12u);
  DestroyColumnTable(t);
}

TEST_F(ColumnTableTest, ConstantsStandInForRowsThatAreNotThere) {
  const uint32_t t = Open(tools::WriteColumnTable(tools::SampleColumnTable()));
  ASSERT_NE(t, 0u);
  for (uint32_t row : {0u, 2u, 3u, kNoRow}) EXPECT_EQ(GetColumnByte(t, row, kLevel), 9u) << row;
  EXPECT_EQ(GetColumnByte(t, 3, kU8), 0u);  // per-row without a constant
  EXPECT_EQ(GetColumnByte(t, kNoRow, kU8), 0u);
  EXPECT_EQ(GetColumnFloat(t, 3, kGain), 0.5f);
  EXPECT_EQ(GetColumnFloat(t, kNoRow, kDouble), float{*kDefaultTableFloat});
  EXPECT_EQ(GetColumnString(t, 3, kName), 0u);
  GuestStackScratch wide(sizeof(DecodedColumnValue));
  GetColumnWide(t, 3, kU8, wide.address());
  EXPECT_EQ(wide.as<DecodedColumnValue>()->type, kNoValueType);
  DestroyColumnTable(t);
}

TEST_F(ColumnTableTest, NoTextIsNullAndDataOffsetZeroIsThePoolStart) {
  const uint32_t t = Open(tools::WriteColumnTable(tools::SampleColumnTable()));
  ASSERT_NE(t, 0u);
  EXPECT_EQ(GetColumnString(t, 2, kName), 0u);
  GuestStackScratch wide(sizeof(DecodedColumnValue));
  const DecodedColumnValue& v = *wide.as<DecodedColumnValue>();
  GetColumnWide(t, 0, kData, wide.address());
  const uint32_t block = uint32_t{v.value[0]} << 24 | uint32_t{v.value[1]} << 16 | uint32_t{v.value[2]} << 8 | v.value[3];
  const uint32_t length = uint32_t{v.value[4]} << 24 | uint32_t{v.value[5]} << 16 | uint32_t{v.value[6]} << 8 | v.value[7];
  EXPECT_EQ(block, uint32_t{GuestRecord<ColumnTable>(t)->data_pool});
  // The block holds a table of its own.
  const uint32_t inner = OpenColumnTable(heap_, 1, block, length);
  ASSERT_NE(inner, 0u);
  EXPECT_EQ(HostText(GetColumnString(inner, 0, 0)), "nested");
  DestroyColumnTable(inner);
  DestroyColumnTable(t);
}

TEST_F(ColumnTableTest, DescriptorLengthsAndRowOffsetsFollowTheFlags) {
  ColumnTableSpec spec{"layout", 2, {}};
  spec.columns.push_back({kColumnU8, "a", true, std::nullopt, {TableInteger(1), TableInteger(2)}});       // 0x50
  spec.columns.push_back({kColumnText, "", false, TableText("fixed"), {}});                               // 0x2A
  spec.columns.push_back({kColumnU32, "b", true, std::nullopt, {TableInteger(3), TableInteger(4)}});
  spec.columns.push_back({kColumnText, "c", true, std::nullopt, {TableText("x"), TableText("y")}});
  const std::vector<uint8_t> image = tools::WriteColumnTable(spec);
  EXPECT_EQ(image[32], 0x50u);
  EXPECT_EQ(image[37], 0x2Au);
  EXPECT_EQ(image[42], 0x54u);  // 5 + 5 bytes after the first descriptor
  const uint32_t t = Open(image);
  ASSERT_NE(t, 0u);
  const ColumnDescriptor* c = GuestRecord<ColumnDescriptor>(GuestRecord<ColumnTable>(t)->columns);
  EXPECT_EQ(c[0].row_offset, 0u);
  EXPECT_EQ(c[1].row_offset, 1u);
  EXPECT_EQ(c[2].row_offset, 1u);
  EXPECT_EQ(c[3].row_offset, 5u);
  EXPECT_EQ(HostText(GetColumnString(t, 0, 1)), "fixed");
  EXPECT_EQ(FindColumnByName(t, Key("b")), 2);
  EXPECT_EQ(FindColumnByName(t, Key("")), -1);
  EXPECT_EQ(GetColumnU32(t, 1, 2), 4u);
  EXPECT_EQ(HostText(GetColumnString(t, 1, 3)), "y");
  DestroyColumnTable(t);
}

TEST_F(ColumnTableTest, BadMagicAndShortImagesAreRefusedExactLengthIsNot) {
  const std::vector<uint8_t> good = tools::WriteColumnTable(tools::SampleColumnTable());
  const int32_t used = HeapUsed();
  EXPECT_EQ(Open(tools::WriteDamagedColumnTable(tools::SampleColumnTable(), ColumnTableDamage::kBadMagic)), 0u);
  EXPECT_EQ(Open(tools::WriteDamagedColumnTable(tools::SampleColumnTable(), ColumnTableDamage::kShortByOne)), 0u);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextTableBadMagic), Text(kTextTableTooLong)}));
  EXPECT_EQ(HeapUsed(), used);
  const uint32_t t = Open(good);
  EXPECT_NE(t, 0u);
  EXPECT_EQ(GetColumnTableImageSize(t), good.size());
  DestroyColumnTable(t);
  EXPECT_EQ(HeapUsed(), used);
}

TEST_F(ColumnTableTest, StructuralDamageIsRefusedWithOneReportAndNothingAllocated) {
  const struct {
    ColumnTableDamage damage;
    const GuestGlobalBase& text;
  } cases[] = {
      {ColumnTableDamage::kShorterThanHeader, kTextTableImageShort},
      {ColumnTableDamage::kSizeBelowHeader, kTextTableSizeSmall},
      {ColumnTableDamage::kDescriptorsPast, kTextTableDescriptorsOutside},
      {ColumnTableDamage::kRowsPast, kTextTableRowsOutside},
      {ColumnTableDamage::kStringPoolPast, kTextTablePoolOutside},
      {ColumnTableDamage::kDataPoolPast, kTextTablePoolOutside},
      {ColumnTableDamage::kTableNamePast, kTextTableNameOutside},
      {ColumnTableDamage::kColumnNamePast, kTextTableNameOutside},
      {ColumnTableDamage::kRowTooNarrow, kTextTableRowTooNarrow},
  };
  const int32_t used = HeapUsed();
  for (const auto& c : cases) {
    gSeenReports.clear();
    EXPECT_EQ(Open(tools::WriteDamagedColumnTable(tools::SampleColumnTable(), c.damage)), 0u);
    EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(c.text)}) << static_cast<int>(c.damage);
    EXPECT_EQ(HeapUsed(), used);
  }
}

TEST_F(ColumnTableTest, OnlyTheAllocatorsTwoKindsOpenATable) {
  const std::vector<uint8_t> image = tools::WriteColumnTable(tools::SampleColumnTable());
  for (uint32_t mode : {0u, 3u, 4u}) {
    gSeenReports.clear();
    EXPECT_EQ(Open(image, mode), 0u) << mode;
    EXPECT_FALSE(gSeenReports.empty()) << mode;
  }
  for (uint32_t mode : {1u, 2u}) {
    const uint32_t t = Open(image, mode);
    EXPECT_NE(t, 0u) << mode;
    DestroyColumnTable(t);
  }
  const uint32_t t = OpenColumnTableKindOne(heap_, Place(image), static_cast<uint32_t>(image.size()));
  EXPECT_EQ(GuestRecord<ColumnTable>(t)->mode, 1u);
  DestroyColumnTable(t);
}

ColumnTableSpec KeyTable(uint32_t rows) {
  std::vector<uint32_t> order(rows);
  for (uint32_t i = 0; i < rows; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(7));
  ColumnTableSpec spec{"keys", rows, {{kColumnText, "key", true, std::nullopt, {}},
                                      {kColumnS32, "value", true, std::nullopt, {}}}};
  for (uint32_t i = 0; i < rows; ++i) {
    spec.columns[0].rows.push_back(TableText("key" + std::to_string(order[i])));
    spec.columns[1].rows.push_back(TableInteger(static_cast<uint32_t>(static_cast<int32_t>(order[i]) - 20)));
  }
  return spec;
}

TEST_F(ColumnTableTest, AnIndexFindsTheSameRowsAsTheLinearSearch) {
  const uint32_t t = Open(tools::WriteColumnTable(KeyTable(60)));
  ASSERT_NE(t, 0u);
  std::vector<int32_t> linear;
  for (uint32_t i = 0; i < 60; ++i) linear.push_back(FindColumnTableRow(t, 0, Key(("key" + std::to_string(i)).c_str())));
  EXPECT_EQ(FindColumnTableRow(t, 0, Key("nokey")), 60);
  ASSERT_EQ(BuildColumnIndex(t, 2, 0), 1u);
  for (uint32_t i = 0; i < 60; ++i) {
    EXPECT_EQ(FindColumnTableRow(t, 0, Key(("key" + std::to_string(i)).c_str())), linear[i]) << i;
    EXPECT_EQ(HostText(GetColumnString(t, static_cast<uint32_t>(linear[i]), 0)), "key" + std::to_string(i));
  }
  EXPECT_EQ(FindColumnTableRow(t, 0, Key("nokey")), -1);
  EXPECT_EQ(FindColumnTableRow(t, 1, Key("key1")), -1);  // not a text column
  ReleaseColumnIndex(t, 2);
  EXPECT_EQ(FindColumnTableRow(t, 0, Key("nokey")), 60);
  DestroyColumnTable(t);
}

TEST_F(ColumnTableTest, NumericIndexesRunFromTheLargestValueDown) {
  const uint32_t t = Open(tools::WriteColumnTable(KeyTable(40)));
  ASSERT_NE(t, 0u);
  ASSERT_EQ(BuildColumnIndex(t, 0, 1), 1u);
  const be_u32* rows = GuestRecord<be_u32>(GuestRecord<ColumnTable>(t)->index[0].rows);
  for (uint32_t i = 1; i < 40; ++i) {
    EXPECT_GT(static_cast<int32_t>(GetColumnU32(t, rows[i - 1], 1)), static_cast<int32_t>(GetColumnU32(t, rows[i], 1)));
  }
  DestroyColumnTable(t);
}

TEST_F(ColumnTableTest, IndexMisuseIsReportedAndChangesNothing) {
  const uint32_t t = Open(tools::WriteColumnTable(KeyTable(8)));
  ASSERT_NE(t, 0u);
  EXPECT_EQ(BuildColumnIndex(t, 4, 0), 0u);
  ASSERT_EQ(BuildColumnIndex(t, 1, 0), 1u);
  const ColumnIndexSlot before = GuestRecord<ColumnTable>(t)->index[1];
  EXPECT_EQ(BuildColumnIndex(t, 1, 0), 0u);
  EXPECT_EQ(GuestRecord<ColumnTable>(t)->index[1].rows, before.rows);
  ReleaseColumnIndex(t, 3);
  ReleaseColumnIndex(t, 5);
  EXPECT_EQ(ReportTexts(), (std::vector<std::string>{Text(kTextIndexBadSlot), Text(kTextIndexSlotTaken),
                                                      Text(kTextIndexReleaseFree), Text(kTextIndexReleaseFree)}));
  const int32_t used = HeapUsed();
  DestroyColumnTable(t);  // frees the index too
  EXPECT_LT(HeapUsed(), used);
}

TEST_F(ColumnTableTest, ColumnsPastTheCountReadAsAbsentReportedOnce) {
  const uint32_t t = Open(tools::WriteColumnTable(KeyTable(4)));
  ASSERT_NE(t, 0u);
  EXPECT_EQ(GetColumnU32(t, 0, 2), 0u);
  EXPECT_EQ(GetColumnU64(t, 0, 2), 0u);
  EXPECT_EQ(GetColumnString(t, 0, 9), 0u);
  EXPECT_EQ(GetColumnFloat(t, 0, 2), float{*kDefaultTableFloat});
  GuestStackScratch wide(sizeof(DecodedColumnValue));
  GetColumnWide(t, 0, 2, wide.address());
  EXPECT_EQ(wide.as<DecodedColumnValue>()->type, kNoValueType);
  EXPECT_EQ(FindColumnTableRow(t, 2, Key("key0")), -1);
  EXPECT_EQ(FindRowByU32(t, 2, 0), -1);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextTableNoColumn)});
  DestroyColumnTable(t);
}

TEST_F(ColumnTableTest, TextOffsetsOutsideTheStringPoolReadAsNull) {
  ColumnTableSpec spec{"texts", 1, {{kColumnText, "t", true, std::nullopt, {TableText("ok")}}}};
  std::vector<uint8_t> image = tools::WriteColumnTable(spec);
  const uint32_t row_data = 8u + (uint32_t{image[10]} << 8 | image[11]);
  image[row_data] = 0x7F;  // offset 0x7Fxxxxxx
  const uint32_t t = Open(image);
  ASSERT_NE(t, 0u);
  EXPECT_EQ(GetColumnString(t, 0, 0), 0u);
  EXPECT_EQ(FindColumnTableRow(t, 0, Key("")), 0);  // a null text compares like the empty text
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextTableTextOutside)});
  DestroyColumnTable(t);
}

TEST_F(ColumnTableTest, FindRowByU32TakesOnlyUnsignedWordColumns) {
  ColumnTableSpec spec{"ids", 3, {{kColumnU32, "id", true, std::nullopt, {TableInteger(5), TableInteger(9), TableInteger(5)}},
                                  {kColumnS32, "s", true, std::nullopt, {TableInteger(5), TableInteger(9), TableInteger(5)}}}};
  const uint32_t t = Open(tools::WriteColumnTable(spec));
  ASSERT_NE(t, 0u);
  EXPECT_EQ(FindRowByU32(t, 0, 9), 1);
  EXPECT_EQ(FindRowByU32(t, 0, 5), 0);
  EXPECT_EQ(FindRowByU32(t, 0, 6), 3);
  EXPECT_EQ(FindRowByU32(t, 1, 9), -1);
  DestroyColumnTable(t);
}

// The stream library reads the same word of the objects it is handed with
// its own reader, since it never depends on the sound engine.
TEST_F(ColumnTableTest, TheRowCountIsTheWordAt48TheStreamLibraryReadsToo) {
  const uint32_t t = Open(tools::WriteColumnTable(KeyTable(5)));
  ASSERT_NE(t, 0u);
  EXPECT_EQ(uint32_t{*GuestRecord<be_u32>(t + 48)}, 5u);
  EXPECT_EQ(CallGuest<uint32_t>(0x824B6998u, t), 5u);
  EXPECT_EQ(streamplayer::SourceFillOffset(t), 5u);
  DestroyColumnTable(t);
}

}  // namespace
}  // namespace korvend::soundengine::test
