// The stage-event table's row lookups over a table a test fills.

#include "game/stage_events/stage_event_query.h"
#include "game/stage_events/stage_event_table.h"

#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::stage_events {
namespace {

class StageEventsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    saved_ = *StageEventTable;
    (*StageEventTable)[0] = StageEventRow{be_u32{0}, be_i32{4}, be_i32{9}, be_u32{0}};
  }
  void TearDown() override { *StageEventTable = saved_; }

  StageEventRows saved_{};
  GuestThreadContext thread_;
};

TEST_F(StageEventsTest, TheVariantChoosesTheStageWord) {
  struct Case {
    int32_t row;
    int32_t variant;
    int32_t expected;
  };
  const Case cases[] = {{0, -1, 4}, {0, 0, 4}, {0, 1, 9}, {0, 2, -1}, {0, -2, -1}, {1, 0, -1}, {15, 1, -1}, {16, 0, -1}, {-1, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(FindStageEventIndex(c.row, c.variant), c.expected) << "row " << c.row << ", variant " << c.variant;
  }
}

TEST_F(StageEventsTest, TheRowOfAStageIsFoundByEitherWord) {
  EXPECT_EQ(FindStageEventRow(4), 0);
  EXPECT_EQ(FindStageEventRow(9), 0);
  EXPECT_EQ(FindStageEventRow(5), -1);
  EXPECT_EQ(FindStageEventRow(-1), -1) << "the rows after the end are not searched";
}

TEST_F(StageEventsTest, FlatIndicesCountTheColumnsUpToTheTablesEnd) {
  (*StageEventTable)[0].word12 = kStageEventTableEnd;  // two columns in row 0
  EXPECT_EQ(FindStageEventColumn(9), 1);
  EXPECT_EQ(FindStageEventColumn(5), 2) << "the used columns, none after the end row";
  GuestStackScratch out(8);
  auto* words = out.as<be_i32>();
  EXPECT_EQ(QueryStageEvent(1, out.address(), out.address() + 4), 1u);
  EXPECT_EQ(words[0].get(), 0);
  EXPECT_EQ(words[1].get(), 1);
  EXPECT_EQ(QueryStageEvent(2, out.address(), out.address() + 4), 0u);
}

}  // namespace
}  // namespace korvend::stage_events
