#pragma once
// A leaderboard on the scripted online backend, and user 0 signed in online
// on a connected console, so that the online operation service runs it.

#include "game/core/app_state.h"
#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "platform/xam/online_backend.h"
#include "platform/xam/user.h"

#include <cstdint>
#include <string>

namespace korvend::test {

inline constexpr uint64_t kBoardFirstXuid = 0x0009000000000000ull;

inline uint64_t OwnXuid() { return xam::SignedInXuid(0).value_or(0); }

// `total` rows of ratings falling with the rank, the player at `own_rank`
// (0: no row), and `friends` friends at ranks 1, 4, 7, ...
inline xam::ScriptedOnline ScriptedBoard(uint32_t total, uint32_t own_rank, uint32_t friends) {
  xam::ScriptedOnline script;
  for (uint32_t rank = 1; rank <= total; ++rank) {
    const bool own = rank == own_rank;
    script.board.push_back({own ? OwnXuid() : kBoardFirstXuid + rank, rank, 100000 - int64_t{rank} * 1000,
                            own ? "Player" : "Pilot " + std::to_string(rank), static_cast<int32_t>(rank % 3), 0});
  }
  for (uint32_t i = 0; i < friends; ++i) {
    const uint32_t rank = 3 * i + 1;
    script.friends.push_back({kBoardFirstXuid + rank, "Pilot " + std::to_string(rank), 0});
  }
  return script;
}

inline void SignInOnline() {
  xam::SetSigninState(0, xam::kSignedInOnline);
  *core::gActivePadIndex = 0;
  core::gAppState->signed_in_mask = core::gAppState->signed_in_mask | 1u;
  core::gAppState->online_mask = core::gAppState->online_mask | 1u;
  core::gSystemState->online_connection = 1;
}

// The board scripted and user 0 online.
inline void ScriptBoard(uint32_t total, uint32_t own_rank, uint32_t friends) {
  SignInOnline();
  xam::ScriptOnline(ScriptedBoard(total, own_rank, friends));
}

inline void LeaveOnline() {
  xam::RemoveScriptedOnline();
  xam::RestoreDefaultSignins();
  core::gAppState->online_mask = 0;
  core::gSystemState->online_connection = 0;
}

}  // namespace korvend::test
