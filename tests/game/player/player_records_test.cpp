// The player records as the name-entry screen and the roster see them:
// record selection, the current id, the short text and the score block.

#include "game/player/player_records.h"
#include "game/player/player_vector_queries.h"

#include "game/memory/heap_set.h"
#include "game/memory/memory_api.h"
#include "game/score/record_accessors.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvend::player {
namespace {

// Exercises record selection, the current id, the short text, the score block readers and the
// position query on player records 0 and 1. SetUp builds the heap, zeroes both records, gives each
// its own index and leaves no record current, so a test picks the current one itself. Guest memory
// taken during a test goes into a list that TearDown frees.
class PlayerRecordsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    core::InitHeapSet();
    std::memset(static_cast<void*>(PlayerRecordAt(0)), 0, sizeof(PlayerRecord));
    std::memset(static_cast<void*>(PlayerRecordAt(1)), 0, sizeof(PlayerRecord));
    PlayerRecordAt(0)->index = 0;
    PlayerRecordAt(1)->index = 1;
    gPlayerModuleState->current = GuestPtr<PlayerRecord>();
  }

  // A guest copy of `text`, freed with the test.
  GuestPtr<char> GuestText(const std::string& text) {
    // The extra byte is for the terminator, which c_str supplies to the copy below.
    const uint32_t address = core::OperatorNew(static_cast<uint32_t>(text.size() + 1));
    std::memcpy(GuestRecord<char>(address), text.c_str(), text.size() + 1);
    blocks_.push_back(address);
    return GuestPtr<char>(address);
  }
  void TearDown() override {
    for (uint32_t block : blocks_) core::OperatorDelete(block);
  }

  GuestThreadContext thread_;
  std::vector<uint32_t> blocks_;
};

TEST_F(PlayerRecordsTest, SelectionRule) {
  struct Case {
    bool record1_current;
    int32_t player;
    PlayerRecord* expected;
  };
  // Only -1 asks for the current record, falling back to record 0 when there is none. Other
  // negative numbers give record 0 even while record 1 is current, and numbers above 1 give record
  // 1, as -7 and 42 show.
  const Case cases[] = {
      {false, -1, PlayerRecordAt(0)}, {true, -1, PlayerRecordAt(1)}, {true, 0, PlayerRecordAt(0)},
      {true, -7, PlayerRecordAt(0)},  {false, 1, PlayerRecordAt(1)}, {false, 42, PlayerRecordAt(1)},
  };
  for (const Case& c : cases) {
    gPlayerModuleState->current = c.record1_current ? GuestPtrTo(PlayerRecordAt(1)) : GuestPtr<PlayerRecord>();
    EXPECT_EQ(SelectPlayerRecord(c.player), c.expected) << c.record1_current << " " << c.player;
  }
}

TEST_F(PlayerRecordsTest, IdIsZeroWithoutACurrentRecord) {
  // The 5 shows that the id does not fall back to record 0 as the record selection does: without a
  // current record it is plain 0.
  PlayerRecordAt(0)->index = 5;
  EXPECT_EQ(PlayerGetId(), 0);
  gPlayerModuleState->current = GuestPtrTo(PlayerRecordAt(1));
  EXPECT_EQ(PlayerGetId(), 1);
}

TEST_F(PlayerRecordsTest, ShortTextKeepsSevenCharactersAndPadsWithZeros) {
  gPlayerModuleState->current = GuestPtrTo(PlayerRecordAt(1));
  // The field is filled with a visible character first, so a byte the copy fails to write would
  // still read as x.
  std::memset(PlayerRecordAt(1)->short_text, 'x', sizeof(PlayerRecordAt(1)->short_text));
  PlayerRecordAt(1)->prepared = 0x77;

  PlayerCopyShortText(-1, GuestText("ABCDEFGHIJKL"));
  // The explicit length of 8 keeps the embedded zeros in the comparison. Twelve characters are cut
  // to seven and a terminator.
  EXPECT_EQ(std::string(PlayerRecordAt(1)->short_text, 8), std::string("ABCDEFG\0", 8));
  PlayerCopyShortText(-1, GuestText("XY_"));
  // The shorter text follows a longer one, so D to G must be replaced by zeros and not left
  // behind.
  EXPECT_EQ(std::string(PlayerRecordAt(1)->short_text, 8), std::string("XY_\0\0\0\0\0", 8));
  EXPECT_EQ(PlayerRecordAt(1)->prepared, 0x77);  // nothing past +19
  EXPECT_EQ(PlayerRecordAt(0)->short_text[0], '\0');
}

TEST_F(PlayerRecordsTest, ScoreBlockReaders) {
  PlayerScoreBlock& block = PlayerRecordAt(1)->score_block;
  block.total_score = 12345;
  block.result_mode = 3;
  block.place = -1;
  block.result_tally = 0x10203;
  block.result_score = 5678;
  // The block is handed out as a guest address, 1056 bytes into the record, so moving fields ahead
  // of it breaks this.
  EXPECT_EQ(PlayerGetBlock(1), GuestPtrTo(PlayerRecordAt(1)).address() + 1056);
  // The last digit is dropped, not rounded: 12345 gives 12340, and the result score 5678 below
  // gives 5670.
  EXPECT_EQ(score::GetPlayerBlockTens(1), 12340);
  EXPECT_EQ(score::GetPlayerBlockFlag(1), 3);
  EXPECT_EQ(score::GetPlayerBlockValue(1), -1);
  EXPECT_EQ(score::GetPlayerBlockWordC(1), 0x10203);
  EXPECT_EQ(score::GetResultScoreTens(1), 5670);
  EXPECT_EQ(score::GetPlayerBlockTens(0), 0);
}

TEST_F(PlayerRecordsTest, BlockBytesCopyEightAndReturnTheCount) {
  PlayerScoreBlock& block = PlayerRecordAt(0)->score_block;
  for (uint8_t i = 0; i < 8; ++i) block.titles[i] = static_cast<uint8_t>(0xF0 + i);
  // A count above 127 would come back negative or huge if the byte were sign-extended; the reader
  // must return 254.
  block.title_count = 0xFE;
  const uint32_t buffer = core::OperatorNew(12);
  // This block does not come from GuestText, so it is added to the list by hand for TearDown to
  // free.
  blocks_.push_back(buffer);
  std::memset(GuestRecord<uint8_t>(buffer), 0x55, 12);

  EXPECT_EQ(score::CopyPlayerBlockBytes(0, GuestPtr<uint8_t>(buffer)), 0xFEu);
  EXPECT_EQ(std::memcmp(GuestRecord<uint8_t>(buffer), block.titles, 8), 0);
  // The buffer is longer than the copy, and its ninth byte must keep the fill value.
  EXPECT_EQ(GuestRecord<uint8_t>(buffer)[8], 0x55);
  // A null buffer gives 0 and not the stored count of 254.
  EXPECT_EQ(score::CopyPlayerBlockBytes(0, GuestPtr<uint8_t>()), 0u);
}

TEST_F(PlayerRecordsTest, IdMatchesAcceptsAnyIdWithoutACurrentRecord) {
  struct Case {
    bool record1_current;
    int32_t id;
    uint32_t expected;
  };
  // Without a current record each id matches. With record 1 current, -1 still matches as a
  // wildcard and other ids must equal its index, so 1 passes while 0 and 2 fail.
  const Case cases[] = {{false, 5, 1}, {false, -1, 1}, {true, -1, 1}, {true, 1, 1}, {true, 0, 0}, {true, 2, 0}};
  for (const Case& c : cases) {
    gPlayerModuleState->current = c.record1_current ? GuestPtrTo(PlayerRecordAt(1)) : GuestPtr<PlayerRecord>();
    EXPECT_EQ(PlayerIdMatches(c.id), c.expected) << c.record1_current << " " << c.id;
  }
}

TEST_F(PlayerRecordsTest, PositionIsTheCurrentRecordsOrRecordZeros) {
  for (int i = 0; i < 3; ++i) {
    PlayerRecordAt(0)->position[i] = 1.0f + i;
    PlayerRecordAt(1)->position[i] = -1.0f - i;
  }
  // Twelve bytes hold the three four-byte floats of one position.
  GuestStackScratch out(12);
  const GuestPtr<be_f32> v(out.address());
  auto read = [&] { return std::vector<float>{v[0], v[1], v[2]}; };

  PlayerGetPosition(v);
  EXPECT_EQ(read(), (std::vector<float>{1.0f, 2.0f, 3.0f}));
  gPlayerModuleState->current = GuestPtrTo(PlayerRecordAt(1));
  PlayerGetPosition(v);
  EXPECT_EQ(read(), (std::vector<float>{-1.0f, -2.0f, -3.0f}));
  PlayerGetPosition(GuestPtr<be_f32>());  // a null destination is ignored
}

}  // namespace
}  // namespace korvend::player
