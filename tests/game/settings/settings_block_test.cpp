/*
 * Exercises the two settings blocks through the functions that reset them, fill them from system
 * values and pass them on to the sound player and the input map. The tests share global state: the
 * blocks A and B, the owner words in gSettingsState and the system values. A test plants raw
 * values there, calls the function and reads the globals back. The fixture's reset before each
 * test gives the starting values that several expectations rely on.
 */
#include "game/audio/sound_levels.h"
#include "game/audio/sound_player_record.h"
#include "game/math/image_constants_math.h"
#include "game/settings/image_constants_settings.h"
#include "game/settings/input_settings.h"
#include "game/settings/sound_settings.h"
#include "game/tasks/image_constants_input.h"
#include "game/tasks/input_map.h"
#include "tests/game/settings/settings_fixture.h"

#include <array>

namespace korvend::settings::test {
namespace {

using SettingsBlockTest = SettingsFixture;

// Reads the action words from the game's own preset table, so expectations follow that table
// instead of repeating literals. The preset is used as an index without a check and must name an
// existing row.
std::array<uint32_t, kInputMappingCount> PresetMapping(int32_t preset) {
  std::array<uint32_t, kInputMappingCount> words{};
  for (uint32_t i = 0; i < kInputMappingCount; ++i) words[i] = (*tasks::kInputPresetTable)[preset][i].actions.get();
  return words;
}

std::array<uint32_t, kInputMappingCount> MappingOf(const SettingsBlock& block) {
  std::array<uint32_t, kInputMappingCount> words{};
  for (uint32_t i = 0; i < kInputMappingCount; ++i) words[i] = block.input.mapping[i].get();
  return words;
}

// Values are dirtied in A and in B first, since a reset that skipped either block would otherwise
// go unnoticed.
TEST_F(SettingsBlockTest, ResetGivesBothBlocksTheDefaultsAndNoOwners) {
  A().options.bytes[3] = 2;
  A().save_image.block1[0] = 0x55;
  B().award_bits = 0xFFu;
  ResetAllSettings();
  for (const SettingsBlock* block : {&A(), &B()}) {
    EXPECT_EQ(block->award_bits.get(), 0u);
    EXPECT_EQ(block->record_a.get(), 2u);
    EXPECT_EQ(block->sound.level1.get(), 5);
    EXPECT_EQ(block->sound.level2.get(), 15);
    EXPECT_EQ(block->sound.level3.get(), 15);
    EXPECT_EQ(block->save_enabled.get(), 1u);
    EXPECT_EQ(block->input.values[0].get(), 1u);
    EXPECT_EQ(block->input.values[3].get(), 1u);
    EXPECT_EQ(MappingOf(*block), PresetMapping(0));
    EXPECT_EQ(block->options.bytes[3], 0);
    EXPECT_EQ(block->record_b.entries[0].key.get(), -1);
    EXPECT_EQ(block->record_b.entries[14].key.get(), -1);
    EXPECT_EQ(block->record_b.entries[13].third.get(), 0u);
    EXPECT_EQ(block->record_c.words[0].get(), 1u);
    EXPECT_EQ(block->record_c.words[1].get(), 0u);
    EXPECT_EQ(block->save_image.block1[0], 0);
  }
  // After a reset block A counts as loaded although nobody owns it, while B has neither an owner
  // nor loaded data.
  EXPECT_EQ(gSettingsState->owner_a.get(), kNoUser);
  EXPECT_EQ(gSettingsState->owner_b.get(), kNoUser);
  EXPECT_EQ(gSettingsState->a_loaded, 1);
  EXPECT_EQ(gSettingsState->b_loaded, 0);
}

// InitSettingsBlock clears less than ResetAllSettings: option byte 14 and the save image survive
// it. The fill value 7 differs from the default 0, so a kept byte can be told from a cleared one.
TEST_F(SettingsBlockTest, BlockDefaultsKeepOptionByteFourteenAndTheImage) {
  for (uint8_t& byte : A().options.bytes) byte = 7;
  A().options.counters[9] = 12u;
  A().save_image.block2[5] = 0x42;
  InitSettingsBlock(GuestPtrTo(gSettingsBlockA.get()));
  for (uint32_t i = 0; i < kOptionByteCount; ++i) EXPECT_EQ(A().options.bytes[i], i == 14 ? 7 : 0) << "byte " << i;
  EXPECT_EQ(A().options.counters[9].get(), 0u);
  EXPECT_EQ(A().save_image.block2[5], 0x42);
}

TEST_F(SettingsBlockTest, SecondUsersRecordIsBlockBOnlyWhileItIsOwned) {
  struct Case {
    int32_t user;
    int32_t owner_b;
    bool expect_b;
  };
  // User 1 gets block B as soon as owner_b holds a user, even 0 or 3. Users 0, 2 and -1 get block
  // A, and user 2 does so even when owner_b is 2.
  const Case cases[] = {{1, kNoUser, false}, {1, 0, true}, {1, 3, true}, {0, 2, false}, {2, 2, false}, {-1, 1, false}};
  for (const Case& c : cases) {
    gSettingsState->owner_b = c.owner_b;
    const SettingsBlock& expected = c.expect_b ? B() : A();
    // Addresses are compared, not contents, because both blocks hold equal defaults after the
    // reset.
    EXPECT_EQ(GetUserSettingsRecord(c.user).get(), &expected.input) << "user " << c.user << " owner_b " << c.owner_b;
  }
}

TEST_F(SettingsBlockTest, SystemValuesMapIntoTheSignedInUsersBlock) {
  struct Case {
    uint32_t value_a;
    uint32_t value_b;
    uint8_t flag_b;
    uint32_t record_a;
    uint32_t input_value4;
  };
  // Value A maps 1 to 0, 2 to 4 and the others tried to 2; value B maps 1 to 0, 2 to 2 and the
  // others to 1. The third case follows one that stored 4 and 2, so its 2 and 1 cannot be
  // leftovers of the reset.
  const Case cases[] = {{1, 1, 0, 0, 0}, {2, 2, 1, 4, 2}, {0, 0, 1, 2, 1}, {3, 7, 0, 2, 1}};
  core::ClaimActivePad(0);
  for (const Case& c : cases) {
    core::gSystemState->profile_control_value = c.value_a;
    core::gSystemState->profile_second_value = c.value_b;
    core::gSystemState->profile_flag = c.flag_b;
    InitSettingsFromSystem();
    EXPECT_EQ(A().record_a.get(), c.record_a) << "system value A " << c.value_a;
    EXPECT_EQ(A().input.values[3].get(), c.input_value4) << "system value B " << c.value_b;
    EXPECT_EQ(A().input.values[0].get(), c.flag_b);
  }
}

// The fixture leaves no active pad. A system value of 2 would give 4 in record_a, so the 2 seen
// here is the default left alone, and option byte 1 shows that the block is not initialised again
// either.
TEST_F(SettingsBlockTest, WithoutAnActiveUserTheSystemValuesAreNotApplied) {
  core::gSystemState->profile_control_value = 2u;
  A().options.bytes[1] = 3;
  InitSettingsFromSystem();
  EXPECT_EQ(A().record_a.get(), 2u);
  EXPECT_EQ(A().options.bytes[1], 3);
}

TEST_F(SettingsBlockTest, SoundtrackReplacesLevelTwoUntilTheSystemStopsIt) {
  A().sound.level1 = 3;
  A().sound.level2 = 9;
  A().sound.level3 = 12;
  const float scale = kSoundLevelScale->get();
  core::gSystemState->option_source = 1;
  RefreshSettingsOwner();
  const audio::SoundPlayer& player = *audio::gSoundPlayer;
  EXPECT_FLOAT_EQ(audio::GetSoundLevelA(), 3.0f * scale);
  EXPECT_EQ(float{player.music_option_volume}, math::kZero->get());
  EXPECT_FLOAT_EQ(float{player.stream_volume}, 12.0f * scale);
  // The stored level 2 was never overwritten while the player was muted, so clearing the source
  // brings back 9 times the scale without setting the level again.
  core::gSystemState->option_source = 0;
  RefreshSettingsOwner();
  EXPECT_FLOAT_EQ(float{player.music_option_volume}, 9.0f * scale);
}

TEST_F(SettingsBlockTest, FirstSoundWordCountsAsClearOnlyWhileTheSystemFlagIsSet) {
  struct Case {
    uint8_t system_flag;
    uint32_t first_word;
    uint32_t clear;
  };
  // The result is 1 just for a set flag with a zero word; a zero word under a clear flag still
  // answers 0.
  for (const Case& c : {Case{1, 0, 1}, Case{1, 2, 0}, Case{0, 0, 0}}) {
    core::gSystemState->ready = c.system_flag;
    A().sound.first = c.first_word;
    EXPECT_EQ(IsFirstSoundWordClear(), c.clear) << "flag " << int{c.system_flag} << " word " << c.first_word;
  }
}

TEST_F(SettingsBlockTest, OwnerFollowsTheActiveUserEveryFrame) {
  core::ClaimActivePad(2);
  RefreshSettingsOwner();
  EXPECT_EQ(gSettingsState->owner_a.get(), 2);
}

TEST_F(SettingsBlockTest, FixedWordsOfPresetThreeAreNotMergedAndAnEmptyMappingFallsBack) {
  A().input.preset = 3u;
  tasks::SetInputDefaults(GuestPtrTo(&A().input.mapping[0]), 3);
  // A copy by value, so clearing its mapping leaves block A's own words in place for the merge to
  // act on.
  UserInputRecord src = A().input;
  for (be_u32& word : src.mapping) word = 0u;
  // Words 4 and 5 are the fixed ones of preset 3. Their values must neither reach block A nor keep
  // the mapping from counting as empty.
  src.mapping[4] = 0xAAAAu;
  src.mapping[5] = 0xBBBBu;
  GuestPtr<UserInputRecord> record = GuestPtrTo(&B().input);  // B is free scratch while nobody owns it
  *record = src;

  UpdateUserInputSettings(0, record);
  EXPECT_EQ(MappingOf(A()), PresetMapping(3)) << "all eight merged words empty: preset 3's defaults";

  // One merged word that is not zero is enough to stop the fallback: the zeros around it are now
  // copied as they are, and 4 and 5 keep the preset's words.
  record->mapping[0] = 0x1234u;
  EXPECT_EQ(UpdateUserInputSettings(0, record), 1u);
  std::array<uint32_t, kInputMappingCount> expected{};
  expected[0] = 0x1234u;
  expected[4] = PresetMapping(3)[4];
  expected[5] = PresetMapping(3)[5];
  EXPECT_EQ(MappingOf(A()), expected);
  EXPECT_EQ(UpdateUserInputSettings(0, record), 0u) << "nothing left to change";
}

TEST_F(SettingsBlockTest, InputUpdateForAnUnknownUserOrNoRecordChangesNothing) {
  UserInputRecord src = A().input;
  src.values[1] = 1u;
  GuestPtr<UserInputRecord> record = GuestPtrTo(&B().input);
  *record = src;
  // GetUserSettingsRecord answers block A for user 2, so falling through to that record here would
  // change another user's settings.
  EXPECT_EQ(UpdateUserInputSettings(2, record), 0u);
  EXPECT_EQ(UpdateUserInputSettings(0, GuestPtr<UserInputRecord>()), 0u);
  EXPECT_EQ(A().input.values[1].get(), 0u);
  EXPECT_EQ(UpdateUserInputSettings(0, record), 1u);
  EXPECT_EQ(A().input.values[1].get(), 1u);
}

TEST_F(SettingsBlockTest, InputUpdateReachesThePlayersSourceAndAnUnknownPresetFallsBack) {
  A().input.values[0] = 1u;
  A().input.values[2] = 0u;
  A().input.preset = 1u;
  tasks::SetInputDefaults(GuestPtrTo(&A().input.mapping[0]), 1);
  A().input.mapping[2] = 0x777u;
  // An empty record merges nothing, yet the call still copies the block's current preset and
  // mapping to the player's input source.
  UpdateUserInputSettings(0, GuestPtr<UserInputRecord>());
  const tasks::InputSource& source = tasks::gInputMap->sources[0];
  EXPECT_EQ(source.preset.get(), 1);
  EXPECT_EQ(source.mappings[2].actions.get(), 0x777u);
  EXPECT_EQ(source.vibration_allowed, 1);
  EXPECT_EQ(source.first_axis_option, 0);

  // A damaged save may carry any preset; the source must not read past the table.
  A().input.preset = 0xFFFFFFF0u;
  // As a signed number this preset is -16, so a check against the upper end alone would let it
  // through. The source gets preset 0, while its mapping still comes from the block.
  UpdateUserInputSettings(0, GuestPtr<UserInputRecord>());
  EXPECT_EQ(source.preset.get(), 0);
  EXPECT_EQ(source.mappings[2].actions.get(), 0x777u);
}

}  // namespace
}  // namespace korvend::settings::test
