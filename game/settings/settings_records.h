#pragma once
// The per-user settings block (two copies, A for the active user and B for a
// second signed-in user), the game options inside it, the small owner state
// after the two blocks and the play run's remaining-use count. Other areas
// and the save payload rely on this exact layout.

#include "game/core/save_image_check.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::settings {

constexpr uint32_t kOptionByteCount = 16;
constexpr uint32_t kOptionCounterCount = 10;
constexpr uint32_t kInputMappingCount = 10;
constexpr uint32_t kInputValueCount = 4;

// What the front end edits and the gameplay code tests.
struct GameOptions {
  uint8_t bytes[kOptionByteCount];  // small choice numbers, 0 = default
  be_u32 unlocked_low;              // items 0..31, bit n = item n
  be_u32 unlocked_high;             // items 32..34, bit n - 32
  be_u32 seen_bits[2];              // the unlock bits as the player last saw them
  be_u32 counters[kOptionCounterCount];  // progress counters that unlock items
};
KORVEND_RECORD_SIZE(GameOptions, 72);
KORVEND_FIELD_AT(GameOptions, bytes, 0);
KORVEND_FIELD_AT(GameOptions, unlocked_low, 16);
KORVEND_FIELD_AT(GameOptions, unlocked_high, 20);
KORVEND_FIELD_AT(GameOptions, seen_bits, 24);
KORVEND_FIELD_AT(GameOptions, counters, 32);

// One result entry of a stage; key -1 is an empty entry.
struct ResultEntry {
  be_i32 key;
  be_u32 value;
  be_u32 third;
};
KORVEND_RECORD_SIZE(ResultEntry, 12);

inline constexpr int32_t kResultValueCount = 9;
inline constexpr int32_t kResultEntryCount = 15;
inline constexpr int32_t kResultEventWordCount = 21;
// Values from this index on are -1 when unset.
inline constexpr int32_t kResultUnsetFirstValue = 6;

// A stage's results, and in the settings block the best of them (record B):
// nine values (value 3, index 2, ranks a record; values 7..9 are -1 when
// unset), fifteen entries, the best entry value per stage-event item, the
// collected items' mask and a second mask (in the game overlay's record the
// saved items when the stage began; in record B the items already shown).
struct ResultRecord {
  be_u32 values[kResultValueCount];
  ResultEntry entries[kResultEntryCount];
  be_u32 event_words[kResultEventWordCount];
  be_u32 item_mask;
  be_u32 second_mask;
};
KORVEND_RECORD_SIZE(ResultRecord, 308);
KORVEND_FIELD_AT(ResultRecord, values, 0);
KORVEND_FIELD_AT(ResultRecord, entries, 36);
KORVEND_FIELD_AT(ResultRecord, event_words, 216);
KORVEND_FIELD_AT(ResultRecord, item_mask, 300);
KORVEND_FIELD_AT(ResultRecord, second_mask, 304);

// Two words of the save-content code.
struct SettingsRecordC {
  be_u32 words[2];
};
KORVEND_RECORD_SIZE(SettingsRecordC, 8);

struct SoundLevels {
  be_u32 first;  // not applied; only tested
  be_i32 level1;
  be_i32 level2;
  be_i32 level3;
};
KORVEND_RECORD_SIZE(SoundLevels, 16);

// The 60-byte unit that callers hand to the input-settings update.
struct UserInputRecord {
  be_u32 preset;
  be_u32 values[kInputValueCount];
  be_u32 mapping[kInputMappingCount];
};
KORVEND_RECORD_SIZE(UserInputRecord, 60);
KORVEND_FIELD_AT(UserInputRecord, values, 4);
KORVEND_FIELD_AT(UserInputRecord, mapping, 20);

struct SettingsBlock {
  be_u32 award_bits;  // bit n = award n earned by this block's owner
  be_u32 word_04;
  be_u32 record_a;  // system-derived
  be_u32 word_0c;
  SoundLevels sound;
  be_u32 save_enabled;
  UserInputRecord input;
  GameOptions options;
  ResultRecord record_b;
  SettingsRecordC record_c;
  core::SaveImage save_image;
};
KORVEND_RECORD_SIZE(SettingsBlock, 16868);
KORVEND_FIELD_AT(SettingsBlock, award_bits, 0);
KORVEND_FIELD_AT(SettingsBlock, record_a, 8);
KORVEND_FIELD_AT(SettingsBlock, sound, 16);
KORVEND_FIELD_AT(SettingsBlock, save_enabled, 32);
KORVEND_FIELD_AT(SettingsBlock, input, 36);
KORVEND_FIELD_AT(SettingsBlock, options, 96);
KORVEND_FIELD_AT(SettingsBlock, record_b, 168);
KORVEND_FIELD_AT(SettingsBlock, record_c, 476);
KORVEND_FIELD_AT(SettingsBlock, save_image, 484);

constexpr int32_t kNoUser = -1;

struct SettingsState {
  be_i32 owner_a;  // controller slot 0..3 owning block A; kNoUser none
  be_i32 owner_b;  // second user owning block B; kNoUser none
  uint8_t a_loaded;  // while set, award bits may be added to A and are published
  uint8_t b_loaded;
  uint8_t pad_0a[2];
  be_u32 word_0c;
  be_u32 word_10;
  uint8_t soundtrack_flag;  // last seen system soundtrack flag
};
KORVEND_RECORD_SIZE(SettingsState, 21);
KORVEND_FIELD_AT(SettingsState, owner_b, 4);
KORVEND_FIELD_AT(SettingsState, a_loaded, 8);
KORVEND_FIELD_AT(SettingsState, b_loaded, 9);
KORVEND_FIELD_AT(SettingsState, word_0c, 12);
KORVEND_FIELD_AT(SettingsState, word_10, 16);
KORVEND_FIELD_AT(SettingsState, soundtrack_flag, 20);

extern GuestGlobal<SettingsBlock> gSettingsBlockA;
extern GuestGlobal<SettingsBlock> gSettingsBlockB;
extern GuestGlobal<SettingsState> gSettingsState;
// Uses left in the current play run while they are not unlimited.
extern GuestGlobal<be_i32> gRemainingCount;

}  // namespace korvend::settings
