// The stage-event table's row lookups over a table a test fills.

#include "game/play/stage_events.h"

#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::play {
namespace {

class StageEventsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    // The table is shared with everything else that uses the image, so all of it is copied here
    // and put back in TearDown.
    saved_ = *StageEventTable;
    (*StageEventTable)[0] = StageEventRow{be_u32{0}, be_i32{4}, be_i32{9}, be_u32{0}};
  }
  void TearDown() override { *StageEventTable = saved_; }

  StageEventRows saved_{};
};

TEST_F(StageEventsTest, TheVariantChoosesTheStageWord) {
  struct Case {
    int32_t row;
    int32_t variant;
    int32_t expected;
  };
  // With 4 and 9 in row 0, variants -1 and 0 give the first word and 1 the second, while 2 and -2
  // give -1.
  const Case cases[] = {{0, -1, 4}, {0, 0, 4}, {0, 1, 9}, {0, 2, -1}, {0, -2, -1}, {1, 0, -1}, {-1, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(FindStageEventIndex(c.row, c.variant), c.expected) << "row " << c.row << ", variant " << c.variant;
  }
}

TEST_F(StageEventsTest, TheRowOfAStageIsFoundByEitherWord) {
  // Either word leads back to row 0; stage 5 matches no row and gives -1.
  EXPECT_EQ(FindStageEventRow(4), 0);
  EXPECT_EQ(FindStageEventRow(9), 0);
  EXPECT_EQ(FindStageEventRow(5), -1);
}

}  // namespace
}  // namespace korvend::play
