#pragma once
// Reads of the online ranking as the ranking screen makes them: the request
// (the friends list, rows around the player, rows from a rank), the results
// record the finished read leaves and the stop of a read.
//
// Built only as far as the ranking screen needs: there is no online layer
// and no online sign-in, so a request is accepted and its read fails at the
// first poll of the online operation (stats_writes.h); no results record
// exists. Tests can script a board whose
// reads succeed, fail, or find no entry for the player.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <vector>

namespace korvend::services {

// Request kinds of the ranking list: rows around the player, rows from a
// rank (the friends list takes kind 0).
inline constexpr int32_t kLeaderboardRowsAroundPlayer = 19;
inline constexpr int32_t kLeaderboardRowsFromRank = 10;
// Flag bit of a friends-list request.
inline constexpr uint32_t kLeaderboardFriendsFlag = 0x20000;

struct LeaderboardRow {
  be_u32 rank;
  uint8_t pad_04[4];
  be_u64 player_id;
  char name[16];  // zero-terminated unless all 16 bytes are used
  be_u64 value;
  be_u32 category;  // 0..2
  uint8_t pad_2c[28];
};
KORVEND_RECORD_SIZE(LeaderboardRow, 72);
KORVEND_FIELD_AT(LeaderboardRow, player_id, 8);
KORVEND_FIELD_AT(LeaderboardRow, name, 16);
KORVEND_FIELD_AT(LeaderboardRow, value, 32);
KORVEND_FIELD_AT(LeaderboardRow, category, 40);

// The rows a results record holds at most.
inline constexpr int32_t kLeaderboardRowCapacity = 100;

struct LeaderboardResults {
  be_u32 total;      // entries of the whole board
  be_i16 row_count;  // rows returned
  be_i16 own_row;    // the player's row in a read around the player; negative: none
  LeaderboardRow rows[kLeaderboardRowCapacity];
};
KORVEND_RECORD_SIZE(LeaderboardResults, 8 + 72 * kLeaderboardRowCapacity);
KORVEND_FIELD_AT(LeaderboardResults, row_count, 4);
KORVEND_FIELD_AT(LeaderboardResults, own_row, 6);
KORVEND_FIELD_AT(LeaderboardResults, rows, 8);

struct LeaderboardRequest {
  uint32_t flags;
  int32_t kind;
  int32_t argument;
};

// 1 when the read started.
uint32_t RequestLeaderboard(uint32_t flags, int32_t kind, int32_t argument);
// The guest address of the last finished read's results record, or 0.
uint32_t GetLeaderboardResults();
// Ends a running read; its results are gone.
void StopOnlineOperation();

// For tests: the requests made, the stops, whether
// requests are accepted (they are by default), a reset to all that.
const std::vector<LeaderboardRequest>& LeaderboardRequests();
uint32_t LeaderboardStops();
void SetLeaderboardAccepts(bool accepts);
void ResetLeaderboardRequests();

// For tests: a board of `total` entries with the player at `own_rank` (0:
// the player has none) and `friends` rows of friends. Reads of it succeed
// and fill the results record: the friends list, up to 19 rows around the
// player (nine before, nine after), or up to 10 rows from a rank.
// `own_row_override` >= 0 replaces the player's row index in the record.
struct ScriptedBoard {
  uint32_t total = 0;
  uint32_t own_rank = 0;
  int32_t friends = 0;
  int32_t own_row_override = -1;
  bool fails = false;  // every read fails
};
void ScriptLeaderboard(const ScriptedBoard& board);

extern GuestGlobal<LeaderboardResults> gLeaderboardResults;

}  // namespace korvend::services
