// What the playback mode asks of the player records: the joining test.

#include "game/player/player_join.h"
#include "game/player/player_records.h"

#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::player {
namespace {

// One joined record is enough. A play state counts when it is nonzero and lacks 0x40: 0x41 does
// not, while 0x41 beside 2 gives 1 through the second record.
TEST(PlayerJoinTest, AJoinedRecordHasAStateWithoutTheNotJoinedBit) {
  LoadTitleImage();
  struct Case {
    uint32_t first;
    uint32_t second;
    uint32_t expected;
  };
  const Case cases[] = {
      {0, 0, 0}, {1, 0, 1}, {0, 8, 1}, {0x40, 0, 0}, {0x41, 0x48, 0}, {0x41, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.first << " " << c.second);
    PlayerRecordAt(0)->play_state = c.first;
    PlayerRecordAt(1)->play_state = c.second;
    EXPECT_EQ(AnyPlayerJoined(), c.expected);
  }
  // Cleared again because the records outlive this test.
  PlayerRecordAt(0)->play_state = 0;
  PlayerRecordAt(1)->play_state = 0;
}

}  // namespace
}  // namespace korvend::player
