#include "game/services/leaderboard_requests.h"

#include <cstddef>

namespace korvend::services {
namespace {

// The last requests only: a running program keeps no history.
constexpr size_t kKeptRequests = 64;

struct LeaderboardState {
  std::vector<LeaderboardRequest> requests;
  bool accepts = false;
};

LeaderboardState& State() {
  static LeaderboardState state;
  return state;
}

}  // namespace

uint32_t RequestLeaderboard(uint32_t flags, int32_t kind, int32_t argument) {
  std::vector<LeaderboardRequest>& requests = State().requests;
  if (requests.size() == kKeptRequests) requests.erase(requests.begin());
  requests.push_back({flags, kind, argument});
  return State().accepts ? 1u : 0u;
}

const std::vector<LeaderboardRequest>& LeaderboardRequests() { return State().requests; }
void SetLeaderboardAccepts(bool accepts) { State().accepts = accepts; }
void ResetLeaderboardRequests() { State() = LeaderboardState{}; }

}  // namespace korvend::services
