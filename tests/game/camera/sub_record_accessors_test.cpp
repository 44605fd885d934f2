/*
 * Checks the small readers over the live save sub-record, along with the configured level and the
 * startup flag. Each test starts from a reset record and then writes single bytes by record
 * offset; the readers answer from those bytes at once, with no resealing needed.
 */
#include "game/camera/state/current_save_sub_record.h"
#include "game/camera/state/option_forwards.h"
#include "game/camera/state/startup_flag.h"
#include "game/camera/state/sub_record_accessors.h"

#include "game/data/crc32.h"
#include "game/memory/memory_api.h"
#include "game/settings/settings_block.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korvend::camera {
namespace {

class SubRecordAccessorTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    // The checksum tables are set up before the reset, which seals the record with a checksum.
    data::InitCrcTables();
    ResetImageSubRecord();
  }
  // Offsets count from the start of the record, not of its body, so offset 14 here is body index
  // 6.
  uint8_t& Byte(uint32_t offset) { return GuestRecord<uint8_t>(gCurrentSaveSubRecord.address())[offset]; }

  GuestThreadContext thread_;
};

TEST_F(SubRecordAccessorTest, ResetClearsTheLiveRecordToItsSealedDefaults) {
  // Everything after the first word is filled with junk, so defaults found afterwards must have
  // been written by the reset.
  for (uint32_t offset = 4; offset < sizeof(data::SaveSubRecord); ++offset) Byte(offset) = 0xA5;
  ResetImageSubRecord();
  EXPECT_EQ(gCurrentSaveSubRecord->version, data::kSaveSubRecordVersion);
  EXPECT_TRUE(data::VerifyImageSubRecord(GuestPtrTo(gCurrentSaveSubRecord.get())));
  EXPECT_EQ(IsSubRecordByteFourteenTwo(), 1u);  // the defaults' three-way setting
  EXPECT_EQ(IsSceneFlagSet(), 0u);
  EXPECT_EQ(IsSceneByteSet(), 0u);
  EXPECT_EQ(GetSubRecordByteTwentyFive(), 0u);
}

TEST_F(SubRecordAccessorTest, EachAccessorReadsItsOwnByte) {
  Byte(10) = 7;
  EXPECT_EQ(IsSceneFlagSet(), 1u);
  // 1 is nonzero but not 2, and the reader answers 1 for 2 alone.
  Byte(14) = 1;
  EXPECT_EQ(IsSubRecordByteFourteenTwo(), 0u);
  // Only the top bit is set, so a reader that looked at bit 0 would miss it.
  Byte(24) = 0x80;
  EXPECT_EQ(IsSceneByteSet(), 1u);
  Byte(25) = 0xFE;
  EXPECT_EQ(GetSubRecordByteTwentyFive(), 0xFEu);
  EXPECT_EQ(IsSceneFlagSet() + IsSceneByteSet(), 2u);
  Byte(10) = 0;
  Byte(24) = 0;
  EXPECT_EQ(IsSceneFlagSet(), 0u);
  EXPECT_EQ(IsSceneByteSet(), 0u);
}

TEST_F(SubRecordAccessorTest, WordsCopySixteenBytesFromEightAndToleratesNull) {
  // Each byte holds its own offset, so destination byte i must read 8 + i, giving 8 to 23. The
  // last four destination bytes guard against writing too far.
  for (uint32_t offset = 4; offset < sizeof(data::SaveSubRecord); ++offset) Byte(offset) = static_cast<uint8_t>(offset);
  uint32_t dest = core::OperatorNew(20);
  std::memset(GuestRecord<uint8_t>(dest), 0xEE, 20);
  GetSubRecordWords(GuestPtr<uint8_t>(dest));
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(GuestRecord<uint8_t>(dest)[i], 8 + i) << i;
  EXPECT_EQ(GuestRecord<uint8_t>(dest)[16], 0xEE);
  GetSubRecordWords(GuestPtr<uint8_t>());
  core::OperatorDelete(dest);
}

TEST_F(SubRecordAccessorTest, LevelIsTwoInFrontEndModeOneElseTheSettingsWord) {
  *settings::GetSettingsRecordA() = 5u;
  *ui::gFrontEndMode = 1;
  EXPECT_EQ(GetConfiguredLevel(), 2);
  *ui::gFrontEndMode = 0;
  EXPECT_EQ(GetConfiguredLevel(), 5);
  *ui::gFrontEndMode = -1;
  // -1 is nonzero yet still gives the settings word, so only mode 1 forces level 2.
  EXPECT_EQ(GetConfiguredLevel(), 5);
}

TEST_F(SubRecordAccessorTest, StartupFlagIsSetOnceAndItsAddressFollowsTheSubRecord) {
  *gStartupFlag = 0;
  uint32_t first = GetStartupFlagByte();
  uint32_t second = GetStartupFlagByte();
  EXPECT_EQ(first, second);
  // The call returns the flag's guest address, not its value, and that address is the first byte
  // past the record.
  EXPECT_EQ(first, gCurrentSaveSubRecord.address() + sizeof(data::SaveSubRecord));
  EXPECT_EQ(*gStartupFlag, 1);
}

}  // namespace
}  // namespace korvend::camera
