#pragma once
// Requests on the platform's user-query service, as the ranking screen makes
// them.
//
// Built only as far as the ranking screen's request needs: there is no
// online layer, so every request is recorded and refused unless a test
// accepts them.

#include <cstdint>
#include <vector>

namespace korvend::services {

struct LeaderboardRequest {
  uint32_t flags;
  int32_t kind;
  int32_t argument;
};

// 1 when the request was accepted.
uint32_t RequestLeaderboard(uint32_t flags, int32_t kind, int32_t argument);

// For tests: the requests made, the answer given, and a reset.
const std::vector<LeaderboardRequest>& LeaderboardRequests();
void SetLeaderboardAccepts(bool accepts);
void ResetLeaderboardRequests();

}  // namespace korvend::services
