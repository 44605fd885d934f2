// Template rows over written template tables of every layout: the column
// conversions, the defaults of the basic layout, the range rules, the
// trailer, narrow tables read as absent columns, and the keyed read.

#include "soundengine/sounds/table_row_constants.h"
#include "soundengine/sounds/template_rows.h"
#include "tests/soundengine/set_rows_fixture.h"

#include <map>

namespace korvend::soundengine::test {
namespace {

using tools::ColumnTableSpec;
using tools::TableInteger;
using tools::TableText;
using tools::TableValue;

// The reader's type of each template column.
uint8_t TemplateColumnType(uint32_t column) {
  // The types must match those the reader asks for, since the tables are written with them and the
  // number of bytes per value depends on them.
  if (column == 0 || column == 3 || column == 4 || column == 20 || column == 21 || column == 30 ||
      (column >= 39 && column <= 47)) {
    return kColumnText;
  }
  // The signed columns: 0xFFFF is read as -1 here, while the same bits in an unsigned column such
  // as 9 give 65535.
  if (column == 5 || column == 6 || (column >= 52 && column <= 57)) return kColumnS16;
  if (column == 7) return kColumnU32;
  const bool u16 = (column >= 9 && column <= 14) || column == 16 || column == 17 || (column >= 22 && column <= 29) ||
                   (column >= 31 && column <= 38) || column == 50 || (column >= 58 && column <= 73) ||
                   (column >= 75 && column <= 78) || (column >= 80 && column <= 83);
  // What is left over is a single byte, for example columns 1, 2, 19, 48, 74 and the trailer
  // columns 84 to 86.
  return u16 ? kColumnU16 : kColumnU8;
}

using RowValues = std::map<uint32_t, uint64_t>;  // column -> integer (texts: see Names)

// A template table of `columns` columns; every row named "t<row>", the
// given integer columns set and every other column 0.
ColumnTableSpec TemplateTable(uint32_t columns, const std::vector<RowValues>& rows) {
  ColumnTableSpec spec{"templates", static_cast<uint32_t>(rows.size()), {}};
  for (uint32_t c = 0; c < columns; ++c) {
    tools::TableColumn column{TemplateColumnType(c), "c" + std::to_string(c), true, std::nullopt, {}};
    for (size_t r = 0; r < rows.size(); ++r) {
      // Values for columns the table does not have are dropped without notice, because the loop
      // ends at `columns`; tests use this to pass one value map to tables of different widths.
      const auto found = rows[r].find(c);
      if (column.type != kColumnText) {
        // A column the test does not mention holds 0, so "unset" in these tests means a stored
        // zero, not an absent column.
        column.rows.push_back(TableInteger(found != rows[r].end() ? found->second : 0u));
      } else if (c == 0) {
        column.rows.push_back(TableText("t" + std::to_string(r)));
      } else {
        // The column number in the text lets a check tell which column a record field came from.
        column.rows.push_back(TableText("text" + std::to_string(c)));
      }
    }
    spec.columns.push_back(column);
  }
  return spec;
}

// Gives each test one guest record, filled with 0xEE beforehand so that a field the reader skips
// shows up as garbage and not as a plausible zero.
class TemplateRowsTest : public SetRowsTest {
 protected:
  TemplateRowsTest() : record_(sizeof(TemplateRecord)) { Spoil(); }
  void Spoil() { std::memset(record_.as<uint8_t>(), 0xEE, sizeof(TemplateRecord)); }
  // Writes a table with one row and reads it. The returned reference is to the shared record, so
  // the next Read changes what an earlier reference shows; finish the checks on one row before
  // reading another.
  const TemplateRecord& Read(uint32_t columns, const RowValues& values) {
    const uint32_t holder = Holder(TemplateTable(columns, {values}));
    EXPECT_EQ(ReadTemplateRow(holder, 0, record_.address()), 1u);
    return *record_.as<TemplateRecord>();
  }
  // Turns big-endian guest floats into host values, so that whole arrays can be compared at once.
  static std::vector<float> Floats(const be_f32* from, size_t count) {
    std::vector<float> out;
    for (size_t i = 0; i < count; ++i) out.push_back(from[i]);
    return out;
  }
  GuestStackScratch record_;
};

TEST_F(TemplateRowsTest, BasicRowsConvertTheirColumnsAndTakeTheDefaults) {
  const float a = *kFloatDefaultA;
  const float cs = *kColumnScale;
  const float as = *kArrayScale;
  // The values sit at the edges of their types: 0xFFFF and 0x8000 test the sign of columns 5 and
  // 6, and 0xFFFFFFFF tests that column 7 is unsigned.
  const TemplateRecord& t = Read(52, {{1, 1}, {2, 2}, {5, 0xFFFF}, {6, 0x8000}, {7, 0xFFFFFFFFu}, {9, 0xFFFF},
                                      {14, 250}, {22, 1000}, {29, 500}, {31, 2000}, {48, 7}, {49, 8}, {50, 44100},
                                      {51, 9}});
  EXPECT_EQ(GuestRecord<const char>(t.name), std::string("t0"));
  EXPECT_EQ(GuestRecord<const char>(t.body_text), std::string("text3"));
  // Index 7 counts from column 39, so the text must come from column 39 + 7 = 46.
  EXPECT_EQ(GuestRecord<const char>(t.texts_col39[7]), std::string("text46"));
  EXPECT_EQ(GuestRecord<const char>(t.text_col47), std::string("text47"));
  EXPECT_EQ(t.kind, 1u);
  EXPECT_EQ(t.child_mode, 2u);
  // Column 5 is scaled and column 6 is not: 0xFFFF becomes -1 times the scale, 0x8000 becomes
  // plain -32768.
  EXPECT_EQ(float{t.value_col5}, -1.0f * cs);
  EXPECT_EQ(float{t.value_col6}, -32768.0f);
  // A float cannot hold 4294967295 exactly and rounds it to 4294967296, so the expected value goes
  // through the same conversion.
  EXPECT_EQ(float{t.value_col7}, static_cast<float>(4294967295.0));
  EXPECT_EQ(float{t.values_col9[0]}, 65535.0f);
  EXPECT_EQ(float{t.value_col14}, 250.0f * cs);
  // Columns 22 to 29 and 31 to 38 use the array scale, not the column scale; mixing the two up
  // would change the result wherever the constants differ.
  EXPECT_EQ(float{t.array_col22[0]}, 1000.0f * as);
  EXPECT_EQ(float{t.array_col22[7]}, 500.0f * as);
  EXPECT_EQ(float{t.array_col31[0]}, 2000.0f * as);
  EXPECT_EQ(t.byte_col48, 7u);
  EXPECT_EQ(t.byte_col49, 8u);
  EXPECT_EQ(float{t.value_col50}, 44100.0f);
  EXPECT_EQ(t.byte_col51, 9u);
  EXPECT_EQ(t.reserved_word, 0u);
  // The basic layout's defaults.
  EXPECT_EQ(Floats(t.array_col58, 8), std::vector<float>(8, 1.0f));
  EXPECT_EQ(Floats(t.array_col66, 8), std::vector<float>(8, 1.0f));
  EXPECT_EQ(Floats(t.envelope, 6), std::vector<float>(6, a));
  EXPECT_EQ(Floats(t.values_col52, 6), std::vector<float>(6, a));
  EXPECT_EQ(t.byte_col74, 0u);
  // Column 19 exists in this table and holds 0, yet the record gets 2: in the basic layout the
  // default wins over the column.
  EXPECT_EQ(t.byte_col19, 2u);
  EXPECT_EQ(t.fixed_byte, 2u);
  EXPECT_EQ(t.fixed_word, 5u);
  EXPECT_EQ(Floats(t.range_defaults, 2), (std::vector<float>{a, float{*kFloatDefaultB}}));
  // The three trailer bytes are the defaults, which apply to tables narrower than 87 columns.
  EXPECT_EQ(std::vector<uint8_t>(t.trailer_bytes, t.trailer_bytes + 3), (std::vector<uint8_t>{100, 0, 1}));
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(TemplateRowsTest, ExtendedRowsReadTheirOwnColumnsAndTheTrailerFromEightySevenColumns) {
  const float cs = *kColumnScale;
  const float as = *kArrayScale;
  // Both widths are extended and differ just in columns 84 to 86, so the trailer is the one thing
  // expected to change between the two passes.
  for (const uint32_t columns : {84u, 87u}) {
    SCOPED_TRACE(columns);
    const TemplateRecord& t = Read(columns, {{19, 6}, {52, 0xFFFE}, {54, 0xFFFF}, {57, 30}, {58, 1000}, {73, 250},
                                             {74, 3}, {75, 10}, {76, 20}, {77, 30}, {78, 40}, {79, 99}, {84, 7},
                                             {85, 8}, {86, 9}});
    EXPECT_EQ(t.byte_col19, 6u);
    // Within columns 52 to 57 the scaling is mixed: 0xFFFE in column 52 gives -2 times the scale,
    // but 0xFFFF in column 54 gives plain -1.
    EXPECT_EQ(float{t.values_col52[0]}, -2.0f * cs);
    EXPECT_EQ(float{t.values_col52[2]}, -1.0f);
    EXPECT_EQ(float{t.values_col52[5]}, 30.0f * cs);
    EXPECT_EQ(float{t.array_col58[0]}, 1000.0f * as);
    EXPECT_EQ(float{t.array_col66[7]}, 250.0f * as);
    EXPECT_EQ(t.byte_col74, 3u);
    // Four columns fill six places: 75 and 76 come first, then the two constants, then 77 and 78.
    // The 99 in column 79 must not appear.
    EXPECT_EQ(Floats(t.envelope, 6), (std::vector<float>{10.0f * cs, 20.0f * cs, float{*kFloatDefaultA},
                                                         float{*kFloatDefaultB}, 30.0f * cs, 40.0f * cs}));
    const std::vector<uint8_t> trailer(t.trailer_bytes, t.trailer_bytes + 3);
    EXPECT_EQ(trailer, columns == 87u ? (std::vector<uint8_t>{7, 8, 9}) : (std::vector<uint8_t>{100, 0, 1}));
  }
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(TemplateRowsTest, RangesFollowTheLayoutsRules) {
  const float a = *kFloatDefaultA;
  const float b = *kFloatDefaultB;
  const float cs = *kColumnScale;
  // These are set for every case, so a range that ignores them shows that the rule chose columns
  // 16 and 17 and not that the columns were empty.
  const RowValues from_columns = {{80, 100}, {81, 200}, {82, 300}, {83, 400}};
  struct Case {
    uint32_t columns;
    uint64_t col16, col17;
    std::vector<float> range;
  };
  // One nonzero value in column 16 or 17 is enough to leave columns 80 to 83 aside in an extended
  // row; the other is then mapped as 0. The basic layout compares the two instead, so 500 and 500
  // count as open just like 0 and 0, and it maps the raw 200 where the extended layout maps 200
  // times the scale.
  const Case cases[] = {
      // Extended: both unset take columns 80-83; otherwise the log positions.
      {87, 0, 0, {100.0f * cs, 200.0f * cs, 300.0f * cs, 400.0f * cs}},
      {87, 200, 0, {MapToLogPosition(200.0f * cs), b, MapToLogPosition(0.0f), b}},
      {87, 0, 2000, {MapToLogPosition(0.0f), b, MapToLogPosition(2000.0f * cs), b}},
      // Basic: equal columns give the open range, whatever they hold.
      {52, 0, 0, {a, b, b, b}},
      {52, 500, 500, {a, b, b, b}},
      {52, 200, 2000, {MapToLogPosition(200.0f), b, MapToLogPosition(2000.0f), b}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " " << c.col16 << " " << c.col17);
    RowValues values = from_columns;
    values[16] = c.col16;
    values[17] = c.col17;
    EXPECT_EQ(Floats(Read(c.columns, values).range, 4), c.range);
  }
}

TEST_F(TemplateRowsTest, NarrowTablesReadTheirMissingColumnsAsZero) {
  // 40 columns: a basic table without columns 40 to 51.
  const TemplateRecord& basic = Read(40, {{38, 1000}});
  EXPECT_EQ(float{basic.array_col31[7]}, 1000.0f * float{*kArrayScale});
  EXPECT_EQ(GuestRecord<const char>(basic.texts_col39[0]), std::string("text39"));
  // An absent text column gives address 0, not an empty string, so users of the record must check
  // before reading the text.
  EXPECT_EQ(basic.texts_col39[1], 0u);
  EXPECT_EQ(basic.text_col47, 0u);
  EXPECT_EQ(basic.byte_col48, 0u);
  EXPECT_EQ(float{basic.value_col50}, 0.0f);
  EXPECT_EQ(basic.byte_col51, 0u);
  EXPECT_EQ(basic.byte_col19, 2u);

  // 60 columns: an extended table without columns 60 to 83; the unset
  // range columns 16 and 17 send the range to the missing 80 to 83.
  Spoil();
  const TemplateRecord& extended = Read(60, {{58, 1000}, {59, 2000}, {57, 5}});
  EXPECT_EQ(float{extended.array_col58[1]}, 2000.0f * float{*kArrayScale});
  // Entries 2 to 7 would come from columns 60 to 65. In an extended table they read as 0, not as
  // the 1.0 that the basic layout gives this array.
  EXPECT_EQ(Floats(extended.array_col58 + 2, 6), std::vector<float>(6, 0.0f));
  EXPECT_EQ(Floats(extended.array_col66, 8), std::vector<float>(8, 0.0f));
  EXPECT_EQ(extended.byte_col74, 0u);
  EXPECT_EQ(float{extended.envelope[0]}, 0.0f);
  EXPECT_EQ(Floats(extended.range, 4), std::vector<float>(4, 0.0f));
  EXPECT_EQ(float{extended.values_col52[5]}, 5.0f * float{*kColumnScale});
  EXPECT_EQ(std::vector<uint8_t>(extended.trailer_bytes, extended.trailer_bytes + 3),
            (std::vector<uint8_t>{100, 0, 1}));
}

TEST_F(TemplateRowsTest, RowsOutsideTheTableLeaveTheRecordUntouched) {
  const uint32_t holder = Holder(TemplateTable(52, {{}, {}}));
  // With rows 0 and 1 present, 2 is the first outside, and 0xFFFFFFFF is the -1 of a failed lookup
  // passed on as an unsigned row.
  for (const uint32_t row : {2u, 0xFFFFFFFFu}) {
    EXPECT_EQ(ReadTemplateRow(holder, row, record_.address()), 0u) << row;
    // The fill bytes are still there, so the record keeps its old content after a failed read;
    // callers must go by the return value.
    EXPECT_EQ(record_.as<TemplateRecord>()->name, 0xEEEEEEEEu);
  }
}

TEST_F(TemplateRowsTest, KeyedReadsFindTheSetsTemplates) {
  const uint32_t t1 = Keep("t1");
  // Without a template table the keyed read fails and reports the address of the key text.
  EXPECT_EQ(LoadTableRowByKey(SetAddress(), t1, record_.address()), 0u);
  ASSERT_EQ(gSeenReports.size(), 1u);
  EXPECT_EQ(gSeenReports[0].text, Text(kTextNoTemplateTable));
  EXPECT_EQ(gSeenReports[0].value1, t1);

  gSeenReports.clear();
  // The rows differ in column 1, so kind 1 proves that the key "t1" led to the second row and not
  // to the first.
  Set().template_table = Holder(TemplateTable(87, {{{1, 0}}, {{1, 1}}}));
  ASSERT_EQ(LoadTableRowByKey(SetAddress(), t1, record_.address()), 1u);
  EXPECT_EQ(GuestRecord<const char>(record_.as<TemplateRecord>()->name), std::string("t1"));
  EXPECT_EQ(record_.as<TemplateRecord>()->kind, 1u);
  // Clears the good read, which would otherwise make an untouched record look like a filled one.
  Spoil();
  // With a table in place, an unknown key is an ordinary miss: it returns 0, leaves the record
  // alone and makes no report.
  EXPECT_EQ(LoadTableRowByKey(SetAddress(), Keep("nothing"), record_.address()), 0u);
  EXPECT_EQ(record_.as<TemplateRecord>()->name, 0xEEEEEEEEu);
  EXPECT_TRUE(gSeenReports.empty());
}

}  // namespace
}  // namespace korvend::soundengine::test
