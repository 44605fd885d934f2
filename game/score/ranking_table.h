#pragma once
// The two ranking tables of save block B (the save image's block 2): the
// one-player table at block offset 0 and the two-player table at offset
// 800, 20 entries each, best (highest unsigned score) first.

#include "game/settings/image_constants_save.h"
#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::score {

inline constexpr int kRankingNameBytes = 8;
inline constexpr uint32_t kRankingNameLength = 7;
inline constexpr int kRankingTitleSlots = 5;
inline constexpr uint8_t kNoTitle = 0xFF;
inline constexpr int kTitleCount = 73;

struct RankingEntry {
  char first_name[kRankingNameBytes];   // the leading player's short text
  char second_name[kRankingNameBytes];  // the other player's, two-player entries only
  be_u32 score;                         // a multiple of ten
  uint8_t player_count;                 // 1 or 2
  uint8_t title_count;                  // 0..5
  uint8_t titles[kRankingTitleSlots];   // 0..72, kNoTitle for an empty slot
  uint8_t zero_27[3];
  uint8_t first_look;   // type | variant << 4
  uint8_t second_look;  // zero in one-player entries
  be_u32 tally;
  be_u32 zero_36;
};
KORVEND_RECORD_SIZE(RankingEntry, 40);
KORVEND_FIELD_AT(RankingEntry, score, 16);
KORVEND_FIELD_AT(RankingEntry, player_count, 20);
KORVEND_FIELD_AT(RankingEntry, titles, 22);
KORVEND_FIELD_AT(RankingEntry, first_look, 30);
KORVEND_FIELD_AT(RankingEntry, tally, 32);

inline constexpr int kRankingEntries = 20;
struct RankingTable {
  RankingEntry entries[kRankingEntries];
};
KORVEND_RECORD_SIZE(RankingTable, 800);

// Block 2 as the tables fill it, behind its checksum word.
struct RankingBlock {
  be_u32 crc;
  RankingTable one_player;
  RankingTable two_player;
};
KORVEND_RECORD_SIZE(RankingBlock, sizeof(settings::SaveBlock2));

// The look byte of a player's type and variant.
inline uint8_t PackLook(int32_t type, int32_t variant) {
  return static_cast<uint8_t>((type & 0xF) | ((variant & 0xF) << 4));
}

}  // namespace korvend::score
