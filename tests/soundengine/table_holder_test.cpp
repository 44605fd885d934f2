// The table holder over written tables: opening and closing, the two row
// shapes and the keyed read, the template record's reset, the logarithmic
// position; and the three text-line routines.

#include "soundengine/core/allocator.h"
#include "soundengine/objects/engine_object.h"
#include "soundengine/tables/table_constants.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tables/text_lines.h"
#include "tests/soundengine/table_fixture.h"

#include <cmath>

namespace korvend::soundengine::test {
namespace {

using tools::ColumnTableSpec;
using tools::TableInteger;
using tools::TableText;

// Writes small column tables, opens them through a holder kept in the engine heap and compares the
// rows copied into guest records; the text-line tests further down need only a scratch room. The
// holder comes from the same heap that serves the table, so HeapUsed covers both. OpenHolder puts
// the image at the end of the image room while Key writes its text at the start of that room, so a
// keyed read needs an image that leaves the start free.
class TableHolderTest : public TableTest {
 protected:
  TableHolderTest() : holder_(AllocTaggedBlock(sizeof(TableHolder), heap_, kAllocKindLow, 0u, 8)) {
    GuestRecord<TableHolder>(holder_)->table_class = kTableHolderTable.address();
  }
  TableHolder& Holder() { return *GuestRecord<TableHolder>(holder_); }
  uint32_t OpenHolder(const std::vector<uint8_t>& image) {
    return OpenTableHolder(holder_, heap_, Place(image), static_cast<uint32_t>(image.size()));
  }

  uint32_t holder_;
};

ColumnTableSpec Definitions(bool with_extra) {
  ColumnTableSpec spec{"definitions", 2, {}};
  spec.columns.push_back({kColumnText, "name", true, std::nullopt, {TableText("shot"), TableText("boom")}});
  spec.columns.push_back({kColumnU32, "key", true, std::nullopt, {TableInteger(11), TableInteger(22)}});
  spec.columns.push_back({kColumnText, "template", true, std::nullopt, {TableText("t1"), TableText("t2")}});
  if (with_extra) {
    spec.columns.push_back({kColumnText, "extra", true, std::nullopt, {TableText("e1"), TableText("e2")}});
    spec.columns.push_back({kColumnU8, "flags", true, std::nullopt, {TableInteger(3), TableInteger(4)}});
  }
  return spec;
}

TEST_F(TableHolderTest, RowRecordsReadTheFiveColumns) {
  // Taken with the holder allocated but no table open. Ending below this figure shows that the
  // holder's own block was freed too; closing the table could not bring the heap lower than this.
  const int32_t used = HeapUsed();
  ASSERT_EQ(OpenHolder(tools::WriteColumnTable(Definitions(true))), 1u);
  EXPECT_EQ(Holder().row_count, 2u);
  GuestStackScratch room(sizeof(RowRecord));
  const RowRecord& r = *room.as<RowRecord>();
  ASSERT_EQ(ReadRowRecord(holder_, 1, room.address()), 1u);
  EXPECT_EQ(HostText(r.name), "boom");
  EXPECT_EQ(r.alt_key, 22u);
  EXPECT_EQ(HostText(r.template_name), "t2");
  EXPECT_EQ(HostText(r.extra_text), "e2");
  EXPECT_EQ(r.flags, 4u);
  EXPECT_EQ(ReadRowRecord(holder_, 2, room.address()), 0u);
  ReleaseTableHolder(holder_);  // closes the table and frees the holder
  EXPECT_LT(HeapUsed(), used);
  // The old block is gone, so a new one is allocated and stored in holder_ within the call. With 0
  // as the second argument the block can still be read afterwards, and its class is now the root
  // table.
  DeleteTableHolder(holder_ = AllocTaggedBlock(sizeof(TableHolder), heap_, kAllocKindLow, 0u, 8), 0);
  EXPECT_EQ(Holder().table_class, kEngineObjectRootTable.address());
}

TEST_F(TableHolderTest, AThreeColumnTableHasNoExtraText) {
  ASSERT_EQ(OpenHolder(tools::WriteColumnTable(Definitions(false))), 1u);
  GuestStackScratch room(sizeof(RowRecord));
  // With this fill, the zeros checked below must come from the read itself, which sets the two
  // fields that have no column.
  std::memset(GuestRecord<uint8_t>(room.address()), 0xEE, sizeof(RowRecord));
  ASSERT_EQ(ReadRowRecord(holder_, 0, room.address()), 1u);
  EXPECT_EQ(room.as<RowRecord>()->extra_text, 0u);
  EXPECT_EQ(room.as<RowRecord>()->flags, 0u);
  CloseTableHolder(holder_);
  EXPECT_EQ(Holder().row_count, 0u);
}

TEST_F(TableHolderTest, AFailedOpenLeavesTheHolderClosedAndReadsAnswerZero) {
  std::vector<uint8_t> image = tools::WriteColumnTable(Definitions(true));
  image[0] = 0;
  EXPECT_EQ(OpenHolder(image), 0u);
  EXPECT_EQ(Holder().table, 0u);
  EXPECT_EQ(Holder().row_count, 0u);
  // Only the last report is compared, since the open may report more than once on its way out.
  EXPECT_EQ(ReportTexts().back(), Text(kTextHolderOpen) + ": " + EngineTextAt(ResultCodeNameOf(kEngineErrorMemory)));
  GuestStackScratch room(sizeof(DirectoryRow));
  EXPECT_EQ(ReadRowRecord(holder_, 0, room.address()), 0u);
  EXPECT_EQ(ReadDirectoryRow(holder_, 0, room.address()), 0u);
  EXPECT_EQ(ReadDirectoryRowByKey(holder_, Key("shot"), room.address()), 0u);
}

TEST_F(TableHolderTest, DirectoryRowsTakeTheSecondHalfOfTheWideValue) {
  ColumnTableSpec spec{"directory", 2, {}};
  spec.columns.push_back({kColumnText, "name", true, std::nullopt, {TableText("bank0"), TableText("bank1")}});
  spec.columns.push_back({kColumnU16, "kind", true, std::nullopt, {TableInteger(0x1234), TableInteger(0x0102)}});
  spec.columns.push_back({kColumnU64, "where", true, std::nullopt, {TableInteger(0x1111222233334444ull), TableInteger(0x55556666AAAABBBBull)}});
  ASSERT_EQ(OpenHolder(tools::WriteColumnTable(spec)), 1u);
  GuestStackScratch room(sizeof(DirectoryRow));
  const DirectoryRow& d = *room.as<DirectoryRow>();
  ASSERT_EQ(ReadDirectoryRowByKey(holder_, Key("bank1"), room.address()), 1u);
  EXPECT_EQ(HostText(d.name), "bank1");
  // The 16-bit 0x0102 comes back as its low byte, and the 64-bit value as two words, high half
  // first.
  EXPECT_EQ(d.byte_word, 0x02u);
  EXPECT_EQ(d.value[0], 0x55556666u);
  EXPECT_EQ(d.value[1], 0xAAAABBBBu);
  EXPECT_EQ(ReadDirectoryRowByKey(holder_, Key("bank9"), room.address()), 0u);
  CloseTableHolder(holder_);
}

TEST_F(TableHolderTest, ResetClearsOnlyItsElevenFields) {
  GuestStackScratch room(sizeof(TemplateRecord));
  // Fields that the reset skips keep 0x11. Six text words and five arrays of eight make up the
  // eleven cleared fields, so a reset record must not be taken for an all-zero one.
  std::memset(GuestRecord<uint8_t>(room.address()), 0x11, sizeof(TemplateRecord));
  ResetParameterRecord(room.address());
  const TemplateRecord& r = *room.as<TemplateRecord>();
  EXPECT_EQ(r.name, 0u);
  EXPECT_EQ(r.body_text, 0u);
  EXPECT_EQ(r.variables_text, 0u);
  EXPECT_EQ(r.text_col20, 0u);
  EXPECT_EQ(r.text_col21, 0u);
  EXPECT_EQ(r.text_col30, 0u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(float{r.array_col22[i]}, 0.0f);
    EXPECT_EQ(float{r.array_col58[i]}, 0.0f);
    EXPECT_EQ(float{r.array_col31[i]}, 0.0f);
    EXPECT_EQ(float{r.array_col66[i]}, 0.0f);
    EXPECT_EQ(r.texts_col39[i], 0u);
  }
  EXPECT_EQ(r.kind, 0x11111111u);
  EXPECT_EQ(r.reserved_word, 0x11111111u);
  EXPECT_EQ(r.trailer_bytes[2], 0x11u);
}

TEST_F(TableHolderTest, LogPositionsRunFromTheLowBoundToTheHigh) {
  const float low = *kMapLow;
  const float high = *kMapHigh;
  EXPECT_EQ(MapToLogPosition(low), 0.0f);
  EXPECT_EQ(MapToLogPosition(1.0f), 0.0f);
  EXPECT_EQ(MapToLogPosition(-5.0f), 0.0f);
  EXPECT_EQ(MapToLogPosition(high), 1.0f);
  EXPECT_EQ(MapToLogPosition(1.0e6f), 1.0f);
  // On a logarithmic scale the geometric mean of the bounds lies halfway. By the same rule, 200 at
  // one third means that high / low is the cube of 200 / low.
  EXPECT_NEAR(MapToLogPosition(std::sqrt(low * high)), 0.5f, 1e-5f);
  EXPECT_NEAR(MapToLogPosition(200.0f), 1.0f / 3.0f, 1e-5f);
}

class TextLinesTest : public EngineTest {
 protected:
  // The input text starts at 0, the first output at 256 and the second at 384. Input is thus
  // limited to 255 characters and an end byte, and the default capacity of 128 fills one output
  // area exactly.
  TextLinesTest() : room_(512) {}
  uint32_t Put(const std::string& text) {
    std::memcpy(room_.as<char>(), text.c_str(), text.size() + 1);
    return room_.address();
  }
  std::string Line(const std::string& text, uint32_t line, uint32_t capacity = 128) {
    CopyTextLine(Put(text), line, room_.address() + 256, capacity);
    return GuestRecord<const char>(room_.address() + 256);
  }
  std::pair<std::string, std::string> Split(const std::string& line, uint32_t capacity = 128) {
    TakeTokenBeforeColon(Put(line), room_.address() + 256, capacity, room_.address() + 384, capacity);
    return {GuestRecord<const char>(room_.address() + 256), GuestRecord<const char>(room_.address() + 384)};
  }
  GuestStackScratch room_;
};

TEST_F(TextLinesTest, LinesAreCountedCopiedAndSplit) {
  EXPECT_EQ(CountTextLines(0), 0u);
  // A newline ends a line instead of opening another, so "ab" counts 1 with or without one after
  // it, and a lone newline is one empty line. A carriage return is ordinary text.
  const std::pair<std::string, uint32_t> counts[] = {
      {"", 0}, {"ab", 1}, {"ab\n", 1}, {"ab\ncd", 2}, {"\n", 1}, {"\n\n", 2}, {"ab\n\n", 2}, {"a\rb", 1}};
  for (const auto& [text, count] : counts) EXPECT_EQ(CountTextLines(Put(text)), count) << text;

  EXPECT_EQ(Line("ab\ncd\nef", 0), "ab");
  EXPECT_EQ(Line("ab\ncd\nef", 1), "cd");
  EXPECT_EQ(Line("ab\ncd\nef", 2), "ef");
  EXPECT_EQ(Line("ab\ncd\nef", 3), "");
  EXPECT_EQ(Line("", 0), "");
  EXPECT_EQ(Line("ab\n", 1), "");

  using Pair = std::pair<std::string, std::string>;
  // A run of colons acts as one separator, and the second token stops at the next colon, so
  // "ab:cd:ef" loses its "ef".
  const std::pair<std::string, Pair> splits[] = {
      {"ab:cd", {"ab", "cd"}}, {"ab::cd", {"ab", "cd"}}, {"ab:cd:ef", {"ab", "cd"}}, {":cd", {"", "cd"}},
      {"ab", {"ab", ""}},      {"ab:", {"ab", ""}},      {"", {"", ""}},
  };
  for (const auto& [line, expected] : splits) EXPECT_EQ(Split(line), expected) << line;
  EXPECT_TRUE(gSeenReports.empty());
}

TEST_F(TextLinesTest, CopiesAreCutAtTheCapacity) {
  EXPECT_EQ(Line("abcdefgh\nx", 0, 5), "abcd");
  EXPECT_EQ(Line("abcd", 0, 5), "abcd");
  EXPECT_EQ(Split("name:value", 3), (std::pair<std::string, std::string>{"na", "va"}));
  // The capacity includes the end byte, so "abcd" fits in 5 and reports nothing. The three reports
  // are one for the cut line and one for either half of "name:value".
  EXPECT_EQ(ReportTexts(), std::vector<std::string>(3, Text(kTextTextLineCut)));
}

}  // namespace
}  // namespace korvend::soundengine::test
