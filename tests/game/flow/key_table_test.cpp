// The replacement-id table: off while the frame record's flag is clear, the
// fixed answer for 0x70002, unlisted ids unchanged.

#include "game/flow/image_constants_lights.h"
#include "game/flow/key_table.h"
#include "game/render/frame_record_access.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::flow {
namespace {

// Checks the lookup that swaps one id for another, which works only while the language flag of the
// frame record is set. The table and the flag are shared by the whole program, so the fixture
// copies the table before each test and afterwards puts it back and clears the flag.
constexpr uint32_t kFixedId = 0x70002;

class KeyTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override { saved_ = *KeyReplacementTable; }
  void TearDown() override {
    *KeyReplacementTable = saved_;
    render::SetFrameRecordLanguageFlag(0);
  }
  std::array<KeyReplacement, kKeyReplacementCount> saved_;
};

TEST_F(KeyTableTest, RepliesFollowTheFrameRecordFlag) {
  (*KeyReplacementTable)[0].replacement = 0x70099u;
  struct Row {
    int32_t flag;
    uint32_t id, answer;
  };
  // The flag counts as set for any non-zero value, as the row with -1 shows.
  const Row rows[] = {
      {0, kFixedId, kFixedId},   {0, 0x60001, 0x60001}, {1, kFixedId, 0x70099},
      {1, 0x60001, 0x60001},     {-1, kFixedId, 0x70099},
      {1, kKeyReplacementEnd, kKeyReplacementEnd},  // the end marker's id is no entry
  };
  for (const Row& row : rows) {
    render::SetFrameRecordLanguageFlag(row.flag);
    EXPECT_EQ(LookupKeyTable(row.id), row.answer) << "flag " << row.flag << " id 0x" << std::hex << row.id;
  }
}

TEST_F(KeyTableTest, AuthoredTableStartsWithTheFixedIdAndEnds) {
  const auto& table = *KeyReplacementTable;
  EXPECT_EQ(KeyReplacementTable.address(), 0x8201ED28u);
  EXPECT_EQ(table[0].id, kFixedId);
  EXPECT_EQ(table[kKeyReplacementCount - 1].id, kKeyReplacementEnd);
  render::SetFrameRecordLanguageFlag(1);
  // The flag is on and the id is listed, yet the answer is the id itself, because the authored
  // entry names it as its own replacement.
  EXPECT_EQ(LookupKeyTable(kFixedId), kFixedId) << "no id is replaced yet";
}

}  // namespace
}  // namespace korvend::flow
