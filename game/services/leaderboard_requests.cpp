/*
 * Answers ranking reads without an online layer: a request is logged, then fails or is filled from
 * a scripted board into one shared results record. The return value tells whether the request was
 * accepted, the online operation's result byte whether the read succeeded. The address of the
 * record is given out only while the has-results flag is set; an accepted request clears the flag
 * before it is answered, and a stop clears it too.
 */
#include "game/services/leaderboard_requests.h"

#include "game/services/stats_writes.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>

namespace korvend::services {

GuestGlobal<LeaderboardResults> gLeaderboardResults{"LeaderboardResults"};

namespace {

// The last requests only: a running program keeps no history.
constexpr size_t kKeptRequests = 64;
constexpr int32_t kRowsBeforePlayer = 9;
constexpr uint64_t kFirstPlayerId = 0x0009000000000000ull;

struct LeaderboardState {
  std::vector<LeaderboardRequest> requests;
  uint32_t stops = 0;
  bool accepts = true;
  bool has_results = false;
  std::optional<ScriptedBoard> board;
};

LeaderboardState& State() {
  static LeaderboardState state;
  return state;
}

// Derives the whole row from its rank: rank 4 gives value 96000 and category 1. The clearing
// leaves the padding and the tail of the name zero.
void PutRow(LeaderboardResults& out, int32_t index, uint32_t rank, bool own) {
  LeaderboardRow& row = out.rows[index];
  std::memset(static_cast<void*>(&row), 0, sizeof(row));
  row.rank = rank;
  row.player_id = kFirstPlayerId + rank;
  std::snprintf(row.name, sizeof(row.name), own ? "Player" : "Pilot %u", rank);
  row.value = uint64_t{100000} - uint64_t{rank} * 1000u;
  row.category = rank % 3;
}

// The rows of ranks first..last (clamped to the board and the capacity).
void FillRanks(LeaderboardResults& out, const ScriptedBoard& board, int64_t first, int64_t last) {
  // With own rank 5 the caller asks for -4..14; the clamp leaves 1..14 on a long enough board, and
  // the player lands in row 4.
  first = std::max<int64_t>(first, 1);
  last = std::min<int64_t>(last, board.total);
  int32_t count = 0;
  out.own_row = -1;
  for (int64_t rank = first; rank <= last && count < kLeaderboardRowCapacity; ++rank, ++count) {
    const bool own = static_cast<uint32_t>(rank) == board.own_rank;
    if (own) out.own_row = static_cast<int16_t>(count);
    PutRow(out, count, static_cast<uint32_t>(rank), own);
  }
  out.row_count = static_cast<int16_t>(count);
}

void AnswerScripted(const ScriptedBoard& board, uint32_t flags, int32_t kind, int32_t argument) {
  LeaderboardResults& out = *gLeaderboardResults;
  out.total = board.total;
  if ((flags & kLeaderboardFriendsFlag) != 0u) {
    const int32_t rows = std::min(board.friends, kLeaderboardRowCapacity);
    // Friends take every third rank: 1, 4, 7 and so on.
    for (int32_t i = 0; i < rows; ++i) PutRow(out, i, static_cast<uint32_t>(3 * i + 1), false);
    out.row_count = static_cast<int16_t>(rows);
    out.own_row = -1;
  } else if (kind == kLeaderboardRowsAroundPlayer && argument == -1) {
    if (board.own_rank == 0) {
      out.row_count = 0;
      out.own_row = -1;
    } else {
      // The 64-bit bounds let the lower one go below zero until FillRanks clamps it.
      FillRanks(out, board, int64_t{board.own_rank} - kRowsBeforePlayer, int64_t{board.own_rank} + kRowsBeforePlayer);
    }
  } else {
    // The kind doubles as the row count here: kind 10 from rank 11 covers 11..20.
    FillRanks(out, board, argument, int64_t{argument} + kind - 1);
  }
  if (board.own_row_override >= 0) out.own_row = static_cast<int16_t>(board.own_row_override);
}

}  // namespace

uint32_t RequestLeaderboard(uint32_t flags, int32_t kind, int32_t argument) {
  LeaderboardState& state = State();
  // Logging comes before the acceptance test, so refused requests are kept too; at 64 entries the
  // oldest makes room.
  if (state.requests.size() == kKeptRequests) state.requests.erase(state.requests.begin());
  state.requests.push_back({flags, kind, argument});
  if (!state.accepts) return 0;
  state.has_results = false;
  if (!state.board) {
    VELA_LOG("io", spdlog::level::debug, "ranking read of kind {} from {}: no online sign-in, it will fail", kind,
             argument);
    SetOnlineOperationResultByte(0);
    return 1;
  }
  if (!state.board->fails) {
    AnswerScripted(*state.board, flags, kind, argument);
    state.has_results = true;
  }
  // A failed read still returns 1 below; this byte and the absent results tell it from a good one.
  SetOnlineOperationResultByte(state.has_results ? 1 : 0);
  return 1;
}

uint32_t GetLeaderboardResults() { return State().has_results ? gLeaderboardResults.address() : 0u; }

void StopOnlineOperation() {
  ++State().stops;
  State().has_results = false;
  SetOnlineOperationResultByte(0);
  SetOnlineOperationBusy(false);
}

const std::vector<LeaderboardRequest>& LeaderboardRequests() { return State().requests; }
uint32_t LeaderboardStops() { return State().stops; }
void SetLeaderboardAccepts(bool accepts) { State().accepts = accepts; }
void ResetLeaderboardRequests() {
  // Also drops the scripted board and accepts requests again.
  State() = LeaderboardState{};
  // The results record lies outside the state, so it needs its own clearing.
  std::memset(static_cast<void*>(gLeaderboardResults.get()), 0, sizeof(LeaderboardResults));
}
void ScriptLeaderboard(const ScriptedBoard& board) { State().board = board; }

}  // namespace korvend::services
