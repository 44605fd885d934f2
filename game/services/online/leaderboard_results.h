#pragma once
// The rows of the last leaderboard read, as the ranking screen shows them.

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::services {

struct LeaderboardRow {
  be_u32 rank;  // -1 in an empty slot
  uint8_t pad_04[4];
  be_u64 player_id;  // the player's XUID
  char name[16];     // the gamertag; zero-terminated unless all 16 bytes are used
  be_u64 value;      // the rating
  be_u32 category;   // the value of statistics column 1
  be_u32 attachment_size;  // 0 unless the row's attachment may be offered
  be_u32 spare[5];
  uint8_t pad_44[4];
};
KORVEND_RECORD_SIZE(LeaderboardRow, 72);
KORVEND_FIELD_AT(LeaderboardRow, player_id, 8);
KORVEND_FIELD_AT(LeaderboardRow, name, 16);
KORVEND_FIELD_AT(LeaderboardRow, value, 32);
KORVEND_FIELD_AT(LeaderboardRow, category, 40);
KORVEND_FIELD_AT(LeaderboardRow, attachment_size, 44);

// 100 friends and the player.
inline constexpr uint32_t kLeaderboardRows = 101;

struct LeaderboardResults {
  be_u32 total;      // rows of the whole view; -1 after a reset
  be_i16 row_count;  // valid rows
  be_i16 own_row;    // the player's row; -1: not present
  LeaderboardRow rows[kLeaderboardRows];
  LeaderboardRow leader;  // the rank-1 row when a read met it; rank -1 otherwise
};
KORVEND_RECORD_SIZE(LeaderboardResults, 7352);
KORVEND_FIELD_AT(LeaderboardResults, row_count, 4);
KORVEND_FIELD_AT(LeaderboardResults, own_row, 6);
KORVEND_FIELD_AT(LeaderboardResults, rows, 8);
KORVEND_FIELD_AT(LeaderboardResults, leader, 7280);

// Total -1, no rows, no own row; every row cleared, the first 100 with rank
// -1 and XUID 0, the leader row with rank -1.
void ResetLeaderboardResults(uint32_t results);

}  // namespace korvend::services
