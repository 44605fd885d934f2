// The stage-event table's lookups, over the authored table and over tables
// a test fills.

#include "game/stage_events/stage_event_query.h"
#include "game/stage_events/stage_event_table.h"

#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::stage_events {
namespace {

// The tests check the lookups in both directions: from row and variant to a stage, from a stage to
// its flat index, and from a flat index back to row and column. Most of them first overwrite the
// global table with a few small rows whose flat indices can be counted by hand. SetUp saves the
// table and TearDown puts it back, so the test of the authored rows sees the image's own data
// whatever ran before it.
constexpr uint32_t kEnd = kStageEventTableEnd;

StageEventRow Row(uint32_t word, int32_t a, int32_t b, int32_t c) {
  // The last column is stored unsigned, so a -1 given here is kept as 0xFFFFFFFF.
  return StageEventRow{be_u32{word}, be_i32{a}, be_i32{b}, be_u32{static_cast<uint32_t>(c)}};
}

class StageEventsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override { saved_ = *StageEventTable; }
  void TearDown() override { *StageEventTable = saved_; }

  // Rows 0..n-1 as given, every later row an end row.
  static void Fill(std::initializer_list<StageEventRow> rows) {
    size_t r = 0;
    for (const StageEventRow& row : rows) (*StageEventTable)[r++] = row;
    // The rest must be overwritten too: authored rows left behind would add their columns to the
    // flat count and could answer for a stage that the test expects to be absent.
    for (; r < kStageEventRowCount; ++r) (*StageEventTable)[r] = Row(kEnd, -1, -1, -1);
  }

  StageEventRows saved_{};
  GuestThreadContext thread_;
};

TEST_F(StageEventsTest, TheVariantChoosesTheStageWord) {
  Fill({Row(0, 4, 9, -1)});
  struct Case {
    int32_t row;
    int32_t variant;
    int32_t expected;
  };
  // Variants -1 and 0 both pick the first column and 1 picks the second. Row 15 is the last row of
  // the table; rows 16 and -1 lie outside it and give -1, as an end row does.
  const Case cases[] = {{0, -1, 4}, {0, 0, 4}, {0, 1, 9}, {0, 2, -1}, {0, -2, -1}, {1, 0, -1}, {15, 1, -1}, {16, 0, -1}, {-1, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(FindStageEventIndex(c.row, c.variant), c.expected) << "row " << c.row << ", variant " << c.variant;
  }
}

TEST_F(StageEventsTest, FlatIndicesCountTheUsedColumnsRowByRow) {
  // Row 0's key is -1 and is not read; row 1 lists stage 7 twice; a -1
  // column ends its row (the 8 after it is never read).
  Fill({Row(kEnd, 4, 9, -1), Row(0, 7, -1, 8), Row(0, 7, 5, 6)});
  struct Case {
    int32_t stage;
    int32_t flat;
  };
  // Counting goes 4 and 9 at 0 and 1, the first 7 at 2, the second 7 at 3, then 5 and 6 at 4 and
  // 5. A stage that is not listed gives 6, the number of used columns, and so does -1, which is
  // not matched against an empty column.
  const Case cases[] = {{4, 0}, {9, 1}, {7, 2}, {5, 4}, {6, 5}, {8, 6}, {3, 6}, {-1, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(FindStageEventRow(c.stage), c.flat) << "stage " << c.stage;
  }
}

TEST_F(StageEventsTest, QueriesAnswerRowAndColumnWithOptionalOutputs) {
  Fill({Row(kEnd, 4, 9, -1), Row(0, 7, -1, 8), Row(0, 7, 5, 6)});
  // Eight bytes hold the two output words, the first at the scratch address and the second four
  // bytes on.
  GuestStackScratch out(8);
  auto* words = out.as<be_i32>();
  struct Case {
    int32_t flat;
    uint32_t found;
    int32_t row;
    int32_t column;
  };
  // Flat 3 is row 2's 7, which is found at its first place (flat 2): no
  // column answers 3.
  const Case cases[] = {{0, 1, 0, 0}, {1, 1, 0, 1}, {2, 1, 1, 0}, {4, 1, 2, 1}, {5, 1, 2, 2}, {3, 0, 0, 0}, {6, 0, 0, 0}};
  for (const Case& c : cases) {
    // The 99s show that a failed query still writes: both outputs must come back as 0, so callers
    // need the return value to tell a miss from row 0, column 0.
    words[0] = 99;
    words[1] = 99;
    EXPECT_EQ(QueryStageEvent(c.flat, out.address(), out.address() + 4), c.found) << "flat " << c.flat;
    EXPECT_EQ(words[0].get(), c.row) << "flat " << c.flat;
    EXPECT_EQ(words[1].get(), c.column) << "flat " << c.flat;
    words[0] = 99;
    words[1] = 99;
    EXPECT_EQ(QueryStageEventSwapped(c.flat, out.address(), out.address() + 4), c.found) << "flat " << c.flat;
    EXPECT_EQ(words[0].get(), c.column) << "swapped, flat " << c.flat;
    EXPECT_EQ(words[1].get(), c.row) << "swapped, flat " << c.flat;
    // An output address of 0 means that the word is not wanted, and the answer must not depend on
    // it.
    EXPECT_EQ(QueryStageEvent(c.flat, 0, 0), c.found) << "no outputs, flat " << c.flat;
    EXPECT_EQ(QueryStageEventSwapped(c.flat, 0, out.address()), c.found) << "one output, flat " << c.flat;
  }
}

TEST_F(StageEventsTest, TheAuthoredSequenceOffersStagesOneAndThirteenAfterStageZerosFirstEventAndEnds) {
  const StageEventRows& rows = *StageEventTable;
  EXPECT_EQ(rows[1].word0.get(), kStageEventRowChoose);
  EXPECT_EQ(rows[2].word0.get(), kStageEventRowFirstDetour | kStageEventRowSecondDetour);
  EXPECT_EQ(rows[3].word0.get(), kStageEventRowEarlyEnd);
  EXPECT_EQ(rows[4].word0.get(), kEnd);
  for (int32_t r : {0, 2, 3}) EXPECT_EQ(FindStageEventIndex(r, 0), 0) << "row " << r;
  EXPECT_EQ(FindStageEventIndex(1, 0), 1) << "the choice row's first column: stage 1";
  EXPECT_EQ(FindStageEventIndex(1, 1), 13) << "the choice row's second column: stage 13, cleared on key 2's board";
  EXPECT_EQ(FindStageEventRow(0), 0);
  EXPECT_EQ(FindStageEventRow(1), 1) << "stage 1's column follows stage 0's";
  EXPECT_EQ(FindStageEventRow(13), 2) << "and stage 13's stage 1's";
  // Stage 2 is not in the table, so the lookup gives the total: one column in row 0, two in row 1,
  // and one each in rows 2 and 3.
  EXPECT_EQ(FindStageEventRow(2), 5) << "the five used columns";
}

TEST_F(StageEventsTest, RowAddressesStayInsideTheTable) {
  const uint32_t base = StageEventTable.address();
  EXPECT_EQ(StageEventRowAddress(3, "test"), base + 48);
  EXPECT_EQ(StageEventRowAddress(16, "test"), 0u);
  EXPECT_EQ(StageEventRowAddress(-1, "test"), 0u);
  EXPECT_EQ(StageEventRowIndex(base + 48), 3);
  // A row is 16 bytes, so base + 50 falls inside row 3 but not at its start, and base + 256 is
  // just past row 15. Neither is a row address.
  EXPECT_EQ(StageEventRowIndex(base + 50), -1);
  EXPECT_EQ(StageEventRowIndex(base + 256), -1);
  EXPECT_EQ(StageEventRowAt(0), nullptr);
}

}  // namespace
}  // namespace korvend::stage_events
