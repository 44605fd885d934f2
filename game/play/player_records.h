#pragma once
// The two player records and the current-record word, as far as the
// name-entry screen and the roster use them: the record's index, its short
// name and its score block. The player module's other fields come with it.
//
// Record selection: -1 is the current record (record 0 while the current
// word is 0), 0 and every other negative value record 0, above 0 record 1.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::play {

// The per-player score block (the score board's record of the player).
struct PlayerScoreBlock {
  uint8_t pad_0[8];
  be_i32 total_score;  // read rounded down to tens
  uint8_t pad_12[92];
  be_i32 flag;   // +104
  be_i32 value;  // +108: place in the saved table
  uint8_t pad_112[8];
  be_i32 word_c;       // +120
  uint8_t bytes[8];    // +124..+131
  uint8_t byte_count;  // +132
  uint8_t pad_133[3];
};
KORVEND_RECORD_SIZE(PlayerScoreBlock, 136);
KORVEND_FIELD_AT(PlayerScoreBlock, total_score, 8);
KORVEND_FIELD_AT(PlayerScoreBlock, flag, 104);
KORVEND_FIELD_AT(PlayerScoreBlock, value, 108);
KORVEND_FIELD_AT(PlayerScoreBlock, word_c, 120);
KORVEND_FIELD_AT(PlayerScoreBlock, bytes, 124);
KORVEND_FIELD_AT(PlayerScoreBlock, byte_count, 132);

inline constexpr uint32_t kPlayerShortTextLength = 7;

struct PlayerRecord {
  be_i32 index;  // 0 or 1
  uint8_t pad_4[4];
  be_u32 state_flags;  // 0 while nobody plays this record (see AnyPlayerJoined)
  char short_text[8];  // up to 7 characters, zero at +19
  uint8_t pad_20[16];
  be_i32 state;  // +36: 3 and 4 end the play step (see PlayerGetModeSign)
  uint8_t pad_40[4];
  be_i32 word_44;   // +44
  be_i32 category;  // +48
  be_i32 type;      // +52: the figure's type (0, 1, 2)
  be_i32 variant;   // +56
  uint8_t pad_60[20];
  be_u32 flags_80;  // +80: 0x200000 see PlayerSetBothFlag21, 0x04000000 see PlayerGetStatusFlag
  uint8_t pad_84[24];
  be_f32 position[3];  // +108; +116 is the depth
  uint8_t pad_120[936];
  PlayerScoreBlock score_block;  // +1056
  uint8_t pad_1192[4852];
};
KORVEND_RECORD_SIZE(PlayerRecord, 6044);
KORVEND_FIELD_AT(PlayerRecord, index, 0);
KORVEND_FIELD_AT(PlayerRecord, state_flags, 8);
KORVEND_FIELD_AT(PlayerRecord, short_text, 12);
KORVEND_FIELD_AT(PlayerRecord, state, 36);
KORVEND_FIELD_AT(PlayerRecord, word_44, 44);
KORVEND_FIELD_AT(PlayerRecord, category, 48);
KORVEND_FIELD_AT(PlayerRecord, type, 52);
KORVEND_FIELD_AT(PlayerRecord, variant, 56);
KORVEND_FIELD_AT(PlayerRecord, flags_80, 80);
KORVEND_FIELD_AT(PlayerRecord, position, 108);
KORVEND_FIELD_AT(PlayerRecord, score_block, 1056);

extern GuestGlobal<GuestPtr<PlayerRecord>> gCurrentPlayerRecord;  // 0x84ABC410, 0 = none
extern GuestGlobal<PlayerRecord> gPlayerRecord0;                  // 0x84ABC418
extern GuestGlobal<PlayerRecord> gPlayerRecord1;                  // 0x84ABDBB4

// The record a player argument names (see the rule above); never null.
PlayerRecord* SelectPlayerRecord(int32_t player);

// Word +0 of the current record; 0 while no record is current.
int32_t PlayerGetId();
// 1 when id is -1, when no record is current or when id is its word +0.
uint32_t PlayerIdMatches(int32_t id);
// Copies at most 7 characters of `text` into the record's short text
// (zero-padded like strncpy) and ends it with a zero at +19.
void PlayerCopyShortText(int32_t player, GuestPtr<char> text);
// Guest address of the record's score block.
uint32_t PlayerGetBlock(int32_t player);
// Copies the current record's position to out (nothing for a null out).
void PlayerGetPosition(GuestPtr<be_f32> out);

}  // namespace korvend::play
