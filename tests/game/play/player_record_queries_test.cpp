// The flag-word, state and category questions about the player records.

#include "game/play/player_record_queries.h"

#include "game/play/player_records.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::play {
namespace {

// Asks the flag, state and category questions of player record 1, either by number or through the
// current-record pointer. Before each test both records are zeroed and the pointer is cleared, so
// the test values sit in record 1 alone and an answer taken from record 0 shows up as zero.
class PlayerRecordQueriesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    std::memset(static_cast<void*>(gPlayerRecord0.get()), 0, sizeof(PlayerRecord));
    std::memset(static_cast<void*>(gPlayerRecord1.get()), 0, sizeof(PlayerRecord));
    *gCurrentPlayerRecord = GuestPtr<PlayerRecord>();
  }
};

TEST_F(PlayerRecordQueriesTest, FlagWordQuestionsByRecord) {
  struct Case {
    uint32_t flags;
    uint32_t clear_of_40;
    uint32_t has_6;
  };
  // The first answer is 1 for a word that is not zero and has 0x40 clear, so 0x8 passes while 0x0
  // and 0x41 do not. The second needs either bit of 0x6 and ignores 0x40, as 0x46 shows.
  const Case cases[] = {
      {0x0, 0, 0}, {0x1, 1, 0}, {0x40, 0, 0}, {0x41, 0, 0}, {0x2, 1, 1}, {0x4, 1, 1}, {0x46, 0, 1}, {0x8, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    gPlayerRecord1->state_flags = c.flags;
    EXPECT_EQ(PlayerFlagWordClearOf40(1), c.clear_of_40);
    EXPECT_EQ(PlayerFlagWordHas6(1), c.has_6);
    EXPECT_EQ(PlayerFlagWordHas6(0), 0u) << "record 0 keeps its own word";
    // -1 asks the current record: record 0 while none is current.
    *gCurrentPlayerRecord = GuestPtr<PlayerRecord>();
    EXPECT_EQ(PlayerFlagWordClearOf40(-1), 0u);
    *gCurrentPlayerRecord = GuestPtrTo(gPlayerRecord1.get());
    EXPECT_EQ(PlayerFlagWordClearOf40(-1), c.clear_of_40);
    EXPECT_EQ(PlayerFlagWordHas6(-1), c.has_6);
  }
}

TEST_F(PlayerRecordQueriesTest, ModeSignAndCategoryOfTheCurrentRecord) {
  // State and category are filled in before the record is made current, so the zeros below come
  // from the missing record.
  gPlayerRecord1->state = 3;
  gPlayerRecord1->category = 6;
  EXPECT_EQ(PlayerGetModeSign(), 0) << "no current record";
  EXPECT_EQ(PlayerGetCategory(), 0);
  *gCurrentPlayerRecord = GuestPtrTo(gPlayerRecord1.get());
  for (auto [state, sign] : {std::pair{3, 1}, {4, -1}, {0, 0}, {5, 0}}) {
    gPlayerRecord1->state = state;
    EXPECT_EQ(PlayerGetModeSign(), sign) << "state " << state;
  }
  EXPECT_EQ(PlayerGetCategory(), 6);
}

TEST_F(PlayerRecordQueriesTest, StatusFlagIsBit26OfTheCurrentRecordsStatusWord) {
  gPlayerRecord1->flags_80 = 0x04000000;
  EXPECT_EQ(PlayerGetStatusFlag(), 0u) << "no current record";
  *gCurrentPlayerRecord = GuestPtrTo(gPlayerRecord1.get());
  EXPECT_NE(PlayerGetStatusFlag(), 0u);
  // Every bit except bit 26, so no other bit can raise the answer.
  gPlayerRecord1->flags_80 = ~0x04000000u;
  EXPECT_EQ(PlayerGetStatusFlag(), 0u);
}

}  // namespace
}  // namespace korvend::play
