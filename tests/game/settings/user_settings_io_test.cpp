/*
 * Runs user settings through loads and saves that only start a content task; FinishContentTask
 * then carries it out, so checks before and after that call see different stages. Block B is lent
 * to the second user: a load claims it at once, and a failed read or the start of a save gives it
 * back. The remaining tests cover awarding bits and the byte order helpers.
 */
#include "game/services/save/save_storage_start.h"
#include "game/services/save/save_storage_task.h"
#include "game/settings/input_settings.h"
#include "game/settings/user_settings_io.h"
#include "platform/xam/user_content.h"
#include "tests/game/settings/user_settings_fixture.h"
#include "tests/support/log_recorder.h"
#include "tools/save_file_writer.h"

namespace korvend::settings {
namespace {

TEST_F(UserSettingsTest, SaveOfBlockAWithTheFlagNeedsSavingEnabled) {
  gSettingsBlockA->save_enabled = 0;
  SaveUserSettings(1, 0);
  EXPECT_TRUE(services::IsContentTaskIdle());
  // Without the flag the cleared save_enabled does not matter, and a user of -1 ends up saving
  // user 0's file.
  SaveUserSettings(0, -1);
  EXPECT_FALSE(IsSettingsContentIdle());
  ASSERT_TRUE(korvend::test::FinishContentTask());
  EXPECT_TRUE(std::filesystem::exists(SavePath(0)));
}

TEST_F(UserSettingsTest, UsersWhoAreNotSignedInOrOwnNoBlockSaveNothing) {
  SaveUserSettings(0, 2);  // not signed in
  LoadUserSettings(0, 0, 3);
  SaveUserSettings(0, 1);  // signed in, owns no block
  EXPECT_TRUE(services::IsContentTaskIdle());
  EXPECT_EQ(gSettingsState->owner_b, kNoUser);
}

// Ownership changes before any data arrives, so during the read user 1's record is already block
// B, still without the loaded values.
TEST_F(UserSettingsTest, SecondUserTakesBlockBBeforeTheReadAndLosesItOnFailure) {
  LoadUserSettings(0, 0, 1);
  EXPECT_EQ(gSettingsState->owner_b, 1);
  EXPECT_EQ(GetUserSettingsRecord(1), GuestPtrTo(&gSettingsBlockB->input));
  EXPECT_EQ(services::gSaveStorageTask->extra_content_callback, GuestAddressOf<&IsArgumentFour>());
  ASSERT_TRUE(korvend::test::FinishContentTask());  // no save for user 1
  EXPECT_EQ(gSettingsState->owner_b, kNoUser);
  EXPECT_EQ(GetUserSettingsRecord(1), GuestPtrTo(&gSettingsBlockA->input));
}

TEST_F(UserSettingsTest, SecondUsersBlockLoadsAndIsReleasedOnceItsSaveStarts) {
  WriteFile(1, tools::BuildSaveFile(tools::SaveFileKind::kPlayed));
  LoadUserSettings(0, 0, 1);
  ASSERT_TRUE(korvend::test::FinishContentTask());
  EXPECT_EQ(gSettingsState->owner_b, 1);
  EXPECT_EQ(gSettingsState->b_loaded, 1);
  EXPECT_EQ(gSettingsBlockB->award_bits, 0x25u);

  // One more bit than the planted file's 0x25, so the saved bytes can be told from the old ones.
  gSettingsBlockB->award_bits = 0x27;
  SaveUserSettings(1, 1);  // an auto-save on the device the load confirmed
  // The block is given up when the save starts, not when it finishes; from here on a lookup for
  // user 1 answers block A again.
  EXPECT_EQ(gSettingsState->owner_b, kNoUser);
  ASSERT_TRUE(korvend::test::FinishContentTask());
  std::optional<tools::SaveBytes> saved = ReadSave(1);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->size(), tools::kSaveFrameBytes + tools::kSettingsBlockBytes);
  EXPECT_NE(saved, tools::BuildSaveFile(tools::SaveFileKind::kPlayed)) << "block B as it is now was written";
}

TEST_F(UserSettingsTest, AwardPublishesOnceAndOnlyForALoadedBlock) {
  test::LogRecorder log;
  AwardUserBit(5, 0);
  // The bit is already set, so no second line is logged.
  AwardUserBit(5, -1);
  EXPECT_EQ(gSettingsBlockA->award_bits, 1u << 5);
  EXPECT_EQ(Publishes(log), 1u);

  gSettingsState->a_loaded = 0;
  AwardUserBit(6, 0);
  EXPECT_EQ(gSettingsBlockA->award_bits, 1u << 5);
  AwardUserBit(6, 1);  // owns no block
  AwardUserBit(6, 4);  // not a user
  EXPECT_EQ(Publishes(log), 1u);

  gSettingsState->a_loaded = 1;
  AwardUserBit(37, 0);
  EXPECT_EQ(gSettingsBlockA->award_bits, 1u << 5) << "bits 32..63 set nothing";
}

TEST_F(UserSettingsTest, ByteOrderHelpers) {
  uint32_t area = GuestPtrTo(gSaveLoadBuffer->data()).address();
  uint8_t* bytes = gSaveLoadBuffer->data();
  const uint8_t pair[] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::memcpy(bytes, pair, sizeof(pair));
  SwapWordPairBytes(area);
  const uint8_t swapped[] = {4, 3, 2, 1, 8, 7, 6, 5};
  EXPECT_EQ(0, std::memcmp(bytes, swapped, sizeof(swapped)));

  // Header {count, records} at +0, records from +16; each case starts from a
  // counting pattern and compares with its expected conversion.
  for (int32_t count : {0, -3, 2}) {
    SCOPED_TRACE(count);
    // The conversion works in place, so the pattern has to be written anew for each count.
    for (uint32_t i = 0; i < 64; ++i) bytes[16 + i] = static_cast<uint8_t>(i);
    *GuestRecord<be_i32>(area) = count;
    *GuestRecord<be_u32>(area + 4) = area + 16;
    ConvertRecordArray(area);
    // The sign is tested before the cast, as -3 would turn into a huge length. Records are 16
    // bytes, so a count of 2 converts 32 bytes and the other 32 must stay as they were.
    uint32_t converted = count > 0 ? 16u * static_cast<uint32_t>(count) : 0u;
    for (uint32_t i = 0; i < 64; ++i) {
      // Mirrors a byte within its word of four: for i = 5 this is 4 + 3 - 1 = 6.
      uint32_t expected = i < converted ? (i & ~3u) + 3 - (i & 3u) : i;
      ASSERT_EQ(bytes[16 + i], expected) << "byte " << i;
    }
  }
  // The second argument alone decides: a 4 in first place does not count.
  EXPECT_EQ(IsArgumentFour(7, 4), 1u);
  EXPECT_EQ(IsArgumentFour(4, 3), 0u);
}

}  // namespace
}  // namespace korvend::settings
