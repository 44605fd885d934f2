// Parsing a sound data file into a table set's holders and objects, the
// release of everything parsed, and the measure of a file image.

#include "soundengine/params/curve_sets.h"
#include "soundengine/sounds/table_set_parse.h"
#include "soundengine/sounds/table_set_texts.h"
#include "tests/soundengine/table_set_fixture.h"

#include <algorithm>

namespace korvend::soundengine::test {
namespace {

class TableSetParseTest : public TableSetTest {
 protected:
  // A new set whose image is the file, placed at the end of the image room.
  uint32_t SetOver(const std::vector<uint8_t>& file) {
    const uint32_t set = NewSet();
    Set(set).image = Place(file);
    Set(set).image_length = static_cast<uint32_t>(file.size());
    return set;
  }
  // Looks at the directory, the five table holders and the object array with its count, so it
  // suits a set whose parse failed as well as one whose tables were released.
  static bool NoTables(const SoundTableSet& s) {
    return s.directory == 0u && s.definition_table == 0u && s.template_table == 0u && s.wave_table == 0u &&
           s.id_table == 0u && s.object_table == 0u && s.objects == 0u && s.object_count == 0u;
  }
  // One failure may be reported at more than one level, so the text is looked for among all the
  // reports instead of being compared with a single one.
  bool Reported(const GuestGlobalBase& text) const {
    const std::vector<std::string> texts = ReportTexts();
    return std::find(texts.begin(), texts.end(), Text(text)) != texts.end();
  }
};

TEST_F(TableSetParseTest, TablesListedByTheirNamesAreHeldAndTheOthersStayAbsent) {
  // "waves?" differs from a known name by one character and so has to be passed over: the wave
  // table stays 0 while the two exact names are held.
  const uint32_t set = SetOver(SoundFile({{"waves?", DefinitionTable({"x"})},
                                          {"definitions", DefinitionTable({"b", "a", "c"})},
                                          {"ids", IdTable()}}));
  const int32_t before = HeapUsed();
  ASSERT_EQ(ParseTableSet(set), 1u);
  const SoundTableSet& s = Set(set);
  EXPECT_NE(s.directory, 0u);
  ASSERT_NE(s.definition_table, 0u);
  EXPECT_EQ(Rows(s.definition_table), 3u);
  ASSERT_NE(s.id_table, 0u);
  EXPECT_EQ(Rows(s.id_table), 2u);
  EXPECT_EQ(s.template_table, 0u);
  EXPECT_EQ(s.wave_table, 0u);
  EXPECT_EQ(s.object_table, 0u);
  // The definition table is searched through its name index.
  const uint32_t table = GuestRecord<TableHolder>(s.definition_table)->table;
  EXPECT_EQ(GuestRecord<ColumnTable>(table)->index[0].column, 0);
  // The names are b, a, c in file order, so "c" is row 2: the search through the index must give
  // back the row's number in the table.
  EXPECT_EQ(FindColumnTableRow(table, 0, Key("c")), 2);
  EXPECT_TRUE(gSeenReports.empty());
  ReleaseTables(set);
  EXPECT_TRUE(NoTables(s));
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(TableSetParseTest, ADirectoryOfNoKnownNameParsesWithEveryTableAbsent) {
  const uint32_t set = SetOver(SoundFile({{"sounds", IdTable()}}));
  ASSERT_EQ(ParseTableSet(set), 1u);
  EXPECT_NE(Set(set).directory, 0u);
  // The directory is held even when nothing in it is known; clearing the word lets NoTables check
  // all the rest.
  Set(set).directory = 0u;
  EXPECT_TRUE(NoTables(Set(set)));
}

TEST_F(TableSetParseTest, AnEmptyObjectTableGivesAHolderAndNoArray) {
  const uint32_t set = SetOver(SoundFile({{"objects", ObjectTable({})}}));
  ASSERT_EQ(ParseTableSet(set), 1u);
  EXPECT_NE(Set(set).object_table, 0u);
  EXPECT_EQ(Set(set).object_count, 0u);
  EXPECT_EQ(Set(set).objects, 0u);
}

TEST_F(TableSetParseTest, EachObjectRowBecomesACurveSetReleasedWithTheTables) {
  const uint32_t set = SetOver(SoundFile({{"objects", ObjectTable({0, 0})}}));
  const int32_t before = HeapUsed();
  ASSERT_EQ(ParseTableSet(set), 1u);
  ASSERT_EQ(Set(set).object_count, 2u);
  for (uint32_t i = 0; i < 2; ++i) {
    const uint32_t object = GuestRecord<be_u32>(Set(set).objects)[i];
    ASSERT_NE(object, 0u);
    const ParameterCurveSet& curves = *GuestRecord<ParameterCurveSet>(object);
    EXPECT_EQ(HostText(curves.name), "var" + std::to_string(i));
    EXPECT_EQ(HostText(curves.secondName), "set" + std::to_string(i));
    // The row holds 250, and the expected 0.25 is that byte times 0.001.
    EXPECT_FLOAT_EQ(curves.level, 0.25f);
  }
  ReleaseTables(set);
  EXPECT_TRUE(NoTables(Set(set)));
  EXPECT_EQ(HeapUsed(), before);
}

// A directory whose only row names a table by a block past the file's end.
std::vector<uint8_t> FileWithTablePastItsEnd() {
  tools::ColumnTableSpec spec{"directory", 1, {TextColumn({"ids"}), IntegerColumn(0, {0}), {11, "", true, {}, {}}}};
  // The reference claims 4096 bytes, more than the whole small file holds, so parsing has to check
  // offset plus length and not just the offset, which is 0.
  spec.columns[2].rows.push_back(tools::TableDataReference(0, 4096));
  return tools::WriteColumnTable(spec);
}

// An object table whose curve-set block lies past the file's end.
std::vector<uint8_t> ObjectPastTheFilesEnd() {
  tools::TableColumn curves{11, "", true, {}, {}};
  // Here it is the offset, 0x10000, that lies outside, and one level further down: the directory
  // and the object table open before the curve-set block is refused.
  curves.rows.push_back(tools::TableDataReference(0x10000, 64));
  return tools::WriteColumnTable(
      {"objects", 1, {TextColumn({"var"}), TextColumn({"set"}), IntegerColumn(0, {0}), curves, IntegerColumn(0, {0})}});
}

TEST_F(TableSetParseTest, AFailedParseLeavesNothingBehind) {
  std::vector<uint8_t> damaged = DefinitionTable({"a"});
  // With its first byte flipped the table no longer opens. The same bytes serve as a nested table
  // that fails and as a file without a directory.
  damaged[0] ^= 0xFF;
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    const GuestGlobalBase& report;
  } cases[] = {
      // The objects already made go with the rest.
      {"a third object of kind 1", SoundFile({{"ids", IdTable()}, {"objects", ObjectTable({0, 0, 1})}}),
       kTextObjectKind},
      {"a listed table that does not open", SoundFile({{"ids", IdTable()}, {"templates", damaged}}),
       kTextParseTemplateTable},
      {"no directory", damaged, kTextParseNoDirectory},
      {"a nested table past the file's end", FileWithTablePastItsEnd(), kTextNestedOutside},
      {"a curve set past the file's end", SoundFile({{"objects", ObjectPastTheFilesEnd()}}), kTextNestedOutside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gSeenReports.clear();
    const uint32_t set = SetOver(c.file);
    // Measured after the set was made, so it counts the set itself. A failed parse must give back
    // everything it took, such as the two curve sets made before the third row's kind 1 was
    // refused.
    const int32_t before = HeapUsed();
    EXPECT_EQ(ParseTableSet(set), 0u);
    EXPECT_TRUE(NoTables(Set(set)));
    EXPECT_EQ(HeapUsed(), before);
    EXPECT_TRUE(Reported(c.report));
  }
}

TEST_F(TableSetParseTest, AHolderWhoseIndexCannotBeBuiltClosesItsTable) {
  std::vector<std::string> names;
  for (int i = 0; i < 200; ++i) names.push_back("cue" + std::to_string(i));
  const std::vector<uint8_t> table = DefinitionTable(names);
  const uint32_t image = Place(table);
  const auto length = static_cast<uint32_t>(table.size());
  const uint32_t held = CreateDefinitionTableHolder(heap_, image, length);
  ASSERT_NE(held, 0u);
  const int32_t needed = HeapUsed();
  ReleaseTableHolder(held);
  // A heap with room for the holder and the table but not the index's 800
  // bytes of rows.
  constexpr int32_t kShort = 400;
  GuestStackScratch room(static_cast<uint32_t>(needed) + 8u);
  // 200 rows take 200 * 4 = 800 bytes of index. A heap 400 bytes short of `needed` therefore has
  // room for the holder and the table and runs out at the index, which is the step under test.
  const uint32_t tight = CreateEngineHeapInBuffer((room.address() + 7u) & ~7u, needed - kShort);
  const int32_t empty = GuestRecord<EngineHeap>(tight)->used;
  EXPECT_EQ(CreateDefinitionTableHolder(tight, image, length), 0u);
  // The holder and the table taken before the index failed must both be given back.
  EXPECT_EQ(GuestRecord<EngineHeap>(tight)->used, empty);
  EXPECT_NE(CreateIdTableHolder(tight, image, length), 0u) << "a holder without an index fits";
}

TEST_F(TableSetParseTest, ASecondParseFailsAndKeepsTheFirstTables) {
  const uint32_t set = SetOver(PlainFile());
  ASSERT_EQ(ParseTableSet(set), 1u);
  // A copy, not a reference: otherwise a change made by the second parse would show on both sides
  // of the comparisons below.
  const SoundTableSet first = Set(set);
  const int32_t used = HeapUsed();
  EXPECT_EQ(ParseTableSet(set), 0u);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextParseTwice)});
  EXPECT_EQ(Set(set).directory, first.directory);
  EXPECT_EQ(Set(set).definition_table, first.definition_table);
  EXPECT_EQ(Set(set).id_table, first.id_table);
  EXPECT_EQ(HeapUsed(), used);
}

TEST_F(TableSetParseTest, ASetStillInUseWarnsAndIsReleasedAllTheSame) {
  const uint32_t set = SetOver(PlainFile());
  const int32_t before = HeapUsed();
  ASSERT_EQ(ParseTableSet(set), 1u);
  Set(set).use_count_b = 1;
  // The nonzero count brings exactly one report and changes nothing else: tables and memory go as
  // usual.
  ReleaseTables(set);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{Text(kTextReleaseInUse)});
  EXPECT_TRUE(NoTables(Set(set)));
  EXPECT_EQ(HeapUsed(), before);
}

TEST_F(TableSetParseTest, TheMeasureIsTheTablesLengthOrZeroForNoTable) {
  const uint32_t set = NewSet();
  const std::vector<uint8_t> file = PlainFile();
  std::vector<uint8_t> padded = file;
  // The 24 bytes of 0xEE after the table must not count: the answer is the table's own length,
  // file.size(), and not that of the image passed in.
  padded.resize(file.size() + 24, 0xEE);
  const int32_t before = HeapUsed();
  EXPECT_EQ(MeasureTableImage(set, Place(padded), static_cast<uint32_t>(padded.size())), file.size());
  EXPECT_EQ(HeapUsed(), before);
  std::vector<uint8_t> rejected = file;
  // One changed bit in the second byte is enough for the table to be refused; the answer 0 then
  // comes with a report.
  rejected[1] ^= 0x01;
  EXPECT_EQ(MeasureTableImage(set, Place(rejected), static_cast<uint32_t>(rejected.size())), 0u);
  EXPECT_TRUE(Reported(kTextMeasureRefused));
  EXPECT_EQ(HeapUsed(), before);
}

}  // namespace
}  // namespace korvend::soundengine::test
