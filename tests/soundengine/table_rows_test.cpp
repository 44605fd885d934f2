// The wave, object and id rows, the set's lookups by name, alternate key and
// row number, the wave data's bounds, the object search by second name and
// the copy of one text line.

#include "soundengine/params/curve_sets.h"
#include "soundengine/sounds/table_row_constants.h"
#include "soundengine/sounds/table_rows.h"
#include "tests/soundengine/set_rows_fixture.h"

namespace korvend::soundengine::test {
namespace {

using tools::ColumnTableSpec;
using tools::TableColumn;
using tools::TableInteger;
using tools::TableText;

// Two definition rows with 3 to 5 columns: a count of 4 adds the extra text, 5 the flags as well.
// Names and keys both fall from row 0 to row 1 ("shot" before "boom", 0x10073 before 0x1001A), so
// a lookup cannot count on ascending rows.
ColumnTableSpec Definitions(uint32_t columns) {
  ColumnTableSpec spec{"definitions", 2, {}};
  spec.columns.push_back({kColumnText, "name", true, std::nullopt, {TableText("shot"), TableText("boom")}});
  spec.columns.push_back({kColumnU32, "key", true, std::nullopt, {TableInteger(0x10073), TableInteger(0x1001A)}});
  spec.columns.push_back({kColumnText, "template", true, std::nullopt, {TableText("t1"), TableText("t2")}});
  if (columns > 3) spec.columns.push_back({kColumnText, "extra", true, std::nullopt, {TableText("e1"), TableText("e2")}});
  if (columns > 4) spec.columns.push_back({kColumnU8, "flags", true, std::nullopt, {TableInteger(1), TableInteger(0)}});
  return spec;
}

// One wave whose data block holds `data`; `columns` 6 leaves out the length.
ColumnTableSpec Waves(uint32_t columns, std::vector<uint8_t> data) {
  ColumnTableSpec spec{"waves", 1, {}};
  spec.columns.push_back({kColumnText, "name", true, std::nullopt, {TableText("blip")}});
  spec.columns.push_back({kColumnData, "data", true, std::nullopt, {tools::TableData(std::move(data))}});
  spec.columns.push_back({kColumnU8, "kind", true, std::nullopt, {TableInteger(2)}});
  spec.columns.push_back({kColumnU8, "channels", true, std::nullopt, {TableInteger(1)}});
  spec.columns.push_back({kColumnU8, "by id", true, std::nullopt, {TableInteger(1)}});
  spec.columns.push_back({kColumnU32, "rate", true, std::nullopt, {TableInteger(44100)}});
  if (columns > 6) spec.columns.push_back({kColumnU32, "length", true, std::nullopt, {TableInteger(6615)}});
  return spec;
}

ColumnTableSpec Objects(uint32_t columns) {
  ColumnTableSpec spec{"objects", 1, {}};
  spec.columns.push_back({kColumnText, "variable", true, std::nullopt, {TableText("distance")}});
  spec.columns.push_back({kColumnText, "name", true, std::nullopt, {TableText("fade")}});
  spec.columns.push_back({kColumnU8, "kind", true, std::nullopt, {TableInteger(0)}});
  spec.columns.push_back({kColumnData, "curves", true, std::nullopt, {tools::TableData({1, 2, 3, 4, 5})}});
  if (columns > 4) spec.columns.push_back({kColumnU8, "level", true, std::nullopt, {TableInteger(250)}});
  return spec;
}

ColumnTableSpec Ids() {
  ColumnTableSpec spec{"ids", 2, {}};
  spec.columns.push_back({kColumnText, "name", true, std::nullopt, {TableText("low"), TableText("high")}});
  spec.columns.push_back({kColumnU32, "id", true, std::nullopt, {TableInteger(7), TableInteger(0x12345678)}});
  return spec;
}

// Gives the tests one 64-byte guest buffer into which the row lookups write their records,
// whatever the type. Spoil fills it with 0xEE, so a field that a call left alone reads 0xEEEEEEEE,
// while a field written as zero reads 0. Got views the same bytes as the record type asked for, so
// a reference from it shows the newest call's output and not a copy of an earlier one.
class TableRowsTest : public SetRowsTest {
 protected:
  TableRowsTest() : record_(64) { Spoil(); }
  void Spoil() { std::memset(record_.as<uint8_t>(), 0xEE, 64); }
  template <typename Record>
  const Record& Got() { return *record_.as<Record>(); }
  uint32_t Out() const { return record_.address(); }
  // Pairs each report's text with its first value, in the order seen. The lookups put the key or
  // row number they were given in that value, so a comparison with the whole list checks the
  // wording, the key, the order and that nothing else was reported.
  std::vector<std::pair<std::string, uint32_t>> Reports() const {
    std::vector<std::pair<std::string, uint32_t>> out;
    for (const SeenReport& r : gSeenReports) out.push_back({r.text, r.value1});
    return out;
  }
  GuestStackScratch record_;
};

TEST_F(TableRowsTest, RowReadersFillTheirRecordsOnlyInsideTheTable) {
  const uint32_t waves = Holder(Waves(7, {9, 8, 7}));
  ASSERT_EQ(ReadWaveRow(waves, 0, Out()), 1u);
  // `w` refers to the shared buffer, so its checks have to stand before the next read, which
  // overwrites it.
  const WaveRow& w = Got<WaveRow>();
  EXPECT_EQ(HostText(w.name), "blip");
  EXPECT_EQ(*GuestRecord<uint8_t>(w.location[0]), 9u);
  EXPECT_EQ(w.location[1], 3u);
  EXPECT_EQ(w.wave_kind, 2u);
  EXPECT_EQ(w.byte_col3, 1u);
  EXPECT_EQ(w.byte_col4, 1u);
  EXPECT_EQ(w.value_col5, 44100u);
  EXPECT_EQ(w.value_col6, 6615u);
  ASSERT_EQ(ReadWaveRow(Holder(Waves(6, {1})), 0, Out()), 1u);
  // The buffer still held 6615 here from the seven-column row, so the 0 shows that the reader
  // writes the field even without its column.
  EXPECT_EQ(Got<WaveRow>().value_col6, 0u);

  ASSERT_EQ(ReadObjectRow(Holder(Objects(5)), 0, Out()), 1u);
  const CurveSetDescriptor& o = Got<CurveSetDescriptor>();
  EXPECT_EQ(HostText(o.name), "distance");
  EXPECT_EQ(HostText(o.secondName), "fade");
  EXPECT_EQ(o.kind, 0u);
  EXPECT_EQ(*GuestRecord<uint8_t>(o.tableData), 1u);
  EXPECT_EQ(o.tableSize, 5u);
  EXPECT_EQ(float{o.level}, 250.0f * float{*kArrayScale});
  ASSERT_EQ(ReadObjectRow(Holder(Objects(4)), 0, Out()), 1u);
  EXPECT_EQ(float{Got<CurveSetDescriptor>().level}, float{*kFloatDefaultA});

  const uint32_t ids = Holder(Ids());
  ASSERT_EQ(FindIdRow(ids, Keep("high"), Out()), 1u);
  EXPECT_EQ(HostText(Got<IdRow>().name), "high");
  EXPECT_EQ(Got<IdRow>().id_value, 0x12345678u);

  Spoil();
  const uint32_t objects = Holder(Objects(5));
  // Each table has one row, so 1 is the first number past the end, and 0xFFFFFFFF, which is -1 as
  // a signed number, would slip under a signed upper-bound test.
  for (const uint32_t row : {1u, 0xFFFFFFFFu}) {
    EXPECT_EQ(ReadWaveRow(waves, row, Out()), 0u);
    EXPECT_EQ(ReadObjectRow(objects, row, Out()), 0u);
  }
  EXPECT_EQ(FindIdRow(ids, Keep("middle"), Out()), 0u);
  EXPECT_EQ(Got<IdRow>().name, 0xEEEEEEEEu);
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(TableRowsTest, DefinitionsAreFoundByNameAltKeyAndNumber) {
  Set().definition_table = Holder(Definitions(5));
  ASSERT_EQ(FindRowRecordByName(SetAddress(), Keep("boom"), Out()), 1u);
  EXPECT_EQ(Got<RowRecord>().alt_key, 0x1001Au);
  EXPECT_EQ(HostText(Got<RowRecord>().template_name), "t2");
  ASSERT_EQ(FindRowRecordByAltKey(SetAddress(), 0x10073, Out()), 1u);
  EXPECT_EQ(HostText(Got<RowRecord>().name), "shot");
  EXPECT_EQ(Got<RowRecord>().flags, 1u);
  ASSERT_EQ(GetRowRecordByIndex(SetAddress(), 1, Out()), 1u);
  EXPECT_EQ(HostText(Got<RowRecord>().extra_text), "e2");

  // Keys not found are silent; a row number out of range is reported.
  Spoil();
  EXPECT_EQ(FindRowRecordByName(SetAddress(), Keep("hiss"), Out()), 0u);
  EXPECT_EQ(FindRowRecordByAltKey(SetAddress(), 0x10099, Out()), 0u);
  EXPECT_TRUE(gSeenReports.empty());
  EXPECT_EQ(GetRowRecordByIndex(SetAddress(), 2, Out()), 0u);
  EXPECT_EQ(GetRowRecordByIndex(SetAddress(), 0xFFFFFFFF, Out()), 0u);
  EXPECT_EQ(Got<RowRecord>().name, 0xEEEEEEEEu);
  const std::string outside = Text(kTextDefinitionRowOutside);
  EXPECT_EQ(Reports(), (std::vector<std::pair<std::string, uint32_t>>{{outside, 2}, {outside, 0xFFFFFFFF}}));

  // A three-column table has no extra text.
  Set().definition_table = Holder(Definitions(3));
  ASSERT_EQ(FindRowRecordByName(SetAddress(), Keep("shot"), Out()), 1u);
  // Both zeros have to be written by the lookup; without that the fields would still hold the 0xEE
  // fill.
  EXPECT_EQ(Got<RowRecord>().extra_text, 0u);
  EXPECT_EQ(Got<RowRecord>().flags, 0u);
}

// No table is put in the set here. A missing definition, wave or id table is reported with the key
// asked for, while FindObjectByName answers 0 without a report, so its call adds nothing to the
// expected list.
TEST_F(TableRowsTest, LookupsOnAbsentTablesReportTheirKey) {
  const uint32_t name = Keep("shot");
  // Name 0 is settled before the id table is looked at: the answer is kNoIdName and the missing
  // table goes unreported.
  EXPECT_EQ(GetIdValue(SetAddress(), 0), kNoIdName);
  EXPECT_TRUE(gSeenReports.empty());
  EXPECT_EQ(FindRowRecordByName(SetAddress(), name, Out()), 0u);
  EXPECT_EQ(FindRowRecordByAltKey(SetAddress(), 0x10073, Out()), 0u);
  EXPECT_EQ(GetRowRecordByIndex(SetAddress(), 4, Out()), 0u);
  EXPECT_EQ(FindWaveRow(SetAddress(), name, Out()), 0u);
  EXPECT_EQ(GetIdValue(SetAddress(), name), 0u);
  EXPECT_EQ(FindObjectByName(SetAddress(), name), 0u);
  const std::string definitions = Text(kTextNoDefinitionTable);
  EXPECT_EQ(Reports(), (std::vector<std::pair<std::string, uint32_t>>{{definitions, name},
                                                                      {definitions, 0x10073},
                                                                      {definitions, 4},
                                                                      {Text(kTextNoWaveTable), name},
                                                                      {Text(kTextNoIdTable), name}}));
}

TEST_F(TableRowsTest, IdValuesComeFromTheIdTable) {
  Set().id_table = Holder(Ids());
  EXPECT_EQ(GetIdValue(SetAddress(), Keep("low")), 7u);
  EXPECT_EQ(GetIdValue(SetAddress(), Keep("high")), 0x12345678u);
  // An unknown name answers 0, the same as a missing id table does; what tells the two apart is
  // that the missing table is reported.
  EXPECT_EQ(GetIdValue(SetAddress(), Keep("none")), 0u);
  EXPECT_EQ(GetIdValue(SetAddress(), 0), kNoIdName);
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(TableRowsTest, WaveRowsWhoseDataLeavesTheFileAreNotFound) {
  Set().wave_table = Holder(Waves(7, {1, 2, 3, 4}));
  const uint32_t blip = Keep("blip");
  ASSERT_EQ(FindWaveRow(SetAddress(), blip, Out()), 1u);
  const uint32_t data = Got<WaveRow>().location[0];
  EXPECT_EQ(FindWaveRow(SetAddress(), Keep("hiss"), Out()), 0u);
  EXPECT_TRUE(gSeenReports.empty());

  // The same table in a file that ends one byte before the data does.
  const SoundTableSet whole = Set();
  struct Bounds {
    uint32_t image, length;
    uint32_t found;
  };
  // The four data bytes fit when data + 4 is no further than image + length. If the data lay 0x40
  // bytes into the file, a length of 0x44 would pass and 0x43 would fail. In the last case three
  // of the bytes lie inside the file, yet the row is refused because its first byte comes before
  // the start.
  const Bounds cases[] = {
      {whole.image, data + 4u - whole.image, 1},  // the data ends with the file
      {whole.image, data + 3u - whole.image, 0},  // one byte short
      {data + 1u, 0x100, 0},                      // the file starts after the data
  };
  for (const Bounds& c : cases) {
    gSeenReports.clear();
    Spoil();
    // Just the set's idea of the file moves; the table holder stays as it was, so the row is still
    // found by name and the bounds alone decide the answer.
    Set().image = c.image;
    Set().image_length = c.length;
    EXPECT_EQ(FindWaveRow(SetAddress(), blip, Out()), c.found) << c.length;
    if (c.found == 0u) {
      EXPECT_EQ(Got<WaveRow>().name, 0xEEEEEEEEu);
      EXPECT_EQ(Reports(), (std::vector<std::pair<std::string, uint32_t>>{{Text(kTextWaveDataOutside), blip}}));
    }
  }
}

TEST_F(TableRowsTest, ObjectsAreFoundByTheirSecondName) {
  GuestStackScratch objects(3 * 16 + 3 * 4);
  const uint32_t array = objects.address() + 48;
  const char* names[] = {"near", nullptr, "far"};
  for (uint32_t i = 0; i < 3; ++i) {
    // Word 3, at byte offset 12, is the second name the search compares. The middle object has
    // none, so its 0 has to be passed over.
    GuestRecord<be_u32>(objects.address() + i * 16)[3] = names[i] != nullptr ? Keep(names[i]) : 0u;
    GuestRecord<be_u32>(array)[i] = objects.address() + i * 16;
  }
  GuestRecord<be_u32>(array)[0] = 0u;  // an empty slot of a failed load
  EXPECT_EQ(FindObjectByName(SetAddress(), Keep("far")), 0u);  // no objects yet
  Set().objects = array;
  Set().object_count = 3;
  // "far" is the object at 2 * 16 = 32, reached past an empty slot and an object without a name.
  // "near" is not found, since clearing slot 0 took its record out of the array.
  EXPECT_EQ(FindObjectByName(SetAddress(), Keep("far")), objects.address() + 32);
  EXPECT_EQ(FindObjectByName(SetAddress(), Keep("near")), 0u);
  EXPECT_EQ(FindObjectByName(SetAddress(), Keep("fa")), 0u);
  EXPECT_EQ(FindObjectByName(SetAddress(), Keep("farther")), 0u);
  // A count of 2 ends the search before slot 2, although the array still holds "far" there.
  Set().object_count = 2;
  EXPECT_EQ(FindObjectByName(SetAddress(), Keep("far")), 0u);
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(TableRowsTest, TextLinesAreCopiedUpToTheirCapacity) {
  const std::string long_line(200, 'x');
  struct Case {
    std::string text;
    uint32_t line;
    uint32_t found;
    std::string copied;
  };
  const Case cases[] = {
      {"a", 0, 1, "a"},
      {"a", 1, 0, ""},
      {"", 0, 0, ""},
      {"ab\ncd\nef", 1, 1, "cd"},
      {"ab\ncd\nef", 2, 1, "ef"},
      {"ab\ncd\n", 2, 0, ""},
      {"ab\n\ncd", 1, 1, "\ncd"},  // an empty line starts with its own line feed
      {long_line + "\nz", 0, 1, long_line.substr(0, kTextLineCapacity)},
      {"z\n" + long_line, 1, 1, long_line.substr(0, kTextLineCapacity)},
  };
  GuestStackScratch out(kTextLineCapacity + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12) + " " + std::to_string(c.line));
    // The fill is not zero, so the copy has to bring its own terminator, which is what the extra
    // byte is for. A line that is not found must leave an empty string as well, since `copied` is
    // compared in those cases too.
    std::memset(out.as<uint8_t>(), 0x55, kTextLineCapacity + 1);
    EXPECT_EQ(GetTextLine(Keep(c.text), c.line, out.address()), c.found);
    EXPECT_EQ(std::string(out.as<const char>()), c.copied);
  }
}

}  // namespace
}  // namespace korvend::soundengine::test
