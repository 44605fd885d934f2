// The play-state, flag and word questions about the player records.

#include "game/player/player_record_queries.h"

#include "game/player/player_records.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::player {
namespace {

// Checks the small read-only questions about a player record, asked by record number or through
// the module's current record. The title image is loaded once before any record is touched, and
// each test starts with records 0 and 1 zeroed and no current record. Tests then give the two
// records different contents, so the answer shows which one was read.
class PlayerRecordQueriesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord));
    std::memset(static_cast<void*>(PlayerRecordAt(1)), 0, sizeof(PlayerRecord));
    gPlayerModuleState->current = GuestPtr<PlayerRecord>();
  }
};

TEST_F(PlayerRecordQueriesTest, FlagWordQuestionsByRecord) {
  struct Case {
    uint32_t flags;
    uint32_t clear_of_40;
    uint32_t has_6;
  };
  // The first answer is 1 when the word is non-zero and bit 0x40 is clear, so 0x0 and 0x41 both
  // give 0. The second is 1 when bit 0x2 or 0x4 is set, so 0x46 gives 0 and then 1.
  const Case cases[] = {
      {0x0, 0, 0}, {0x1, 1, 0}, {0x40, 0, 0}, {0x41, 0, 0}, {0x2, 1, 1}, {0x4, 1, 1}, {0x46, 0, 1}, {0x8, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    PlayerRecordAt(1)->play_state = c.flags;
    EXPECT_EQ(PlayerFlagWordClearOf40(1), c.clear_of_40);
    EXPECT_EQ(PlayerFlagWordHas6(1), c.has_6);
    EXPECT_EQ(PlayerFlagWordHas6(0), 0u) << "record 0 keeps its own word";
    // -1 asks the current record: record 0 while none is current.
    gPlayerModuleState->current = GuestPtr<PlayerRecord>();
    // Record 0's word is zero, so the answer stays 0 even in rows where record 1 would give 1.
    EXPECT_EQ(PlayerFlagWordClearOf40(-1), 0u);
    gPlayerModuleState->current = GuestPtrTo(PlayerRecordAt(1));
    EXPECT_EQ(PlayerFlagWordClearOf40(-1), c.clear_of_40);
    EXPECT_EQ(PlayerFlagWordHas6(-1), c.has_6);
  }
}

TEST_F(PlayerRecordQueriesTest, AccessorsWithoutAPlayerReadRecordZeroWhileNoneIsCurrent) {
  PlayerRecordAt(0)->result_mode = 4;
  PlayerRecordAt(0)->continue_choice = 2;
  PlayerRecordAt(0)->flags = kPlayerStatus;
  PlayerRecordAt(1)->result_mode = 3;
  PlayerRecordAt(1)->continue_choice = 6;
  EXPECT_EQ(PlayerGetModeSign(), -1);
  EXPECT_EQ(PlayerGetCategory(), 2);
  EXPECT_EQ(PlayerGetStatusFlag(), 1u);
  gPlayerModuleState->current = GuestPtrTo(PlayerRecordAt(1));
  // Mode 3 gives 1 and mode 4 gives -1; the neighbours 2 and 5 give 0.
  for (auto [mode, sign] : {std::pair{3, 1}, {4, -1}, {2, 0}, {5, 0}}) {
    PlayerRecordAt(1)->result_mode = mode;
    EXPECT_EQ(PlayerGetModeSign(), sign) << "mode " << mode;
  }
  EXPECT_EQ(PlayerGetCategory(), 6);
  EXPECT_EQ(PlayerGetStatusFlag(), 0u);
  // With the other bits all set and the status bit clear, a test of the wrong bit would give 1
  // here.
  PlayerRecordAt(1)->flags = ~kPlayerStatus;
  EXPECT_EQ(PlayerGetStatusFlag(), 0u);
  PlayerRecordAt(1)->flags = kPlayerStatus;
  EXPECT_EQ(PlayerGetStatusFlag(), 1u) << "0 or 1, not the bit";
}

}  // namespace
}  // namespace korvend::player
