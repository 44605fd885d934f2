#pragma once
// The leaderboard reads of the online operation service: the enumerators of
// a page or of the friends, the rows they leave and their conversion.

#include "game/services/online/online_operation_service.h"

#include <cstdint>

namespace korvend::services {

struct SortEntry {
  int64_t key;
  uint32_t value;
};

// Steps 11, 12, 13: the enumerator of the state and its first XEnumerate.
uint32_t StartLeaderboardRead(OnlineOperationService& service);
// After a read by XUID or by rank: the rows of the page (at most
// kLeaderboardRows), the own row and the leader row.
void FillLeaderboardRows(OnlineOperationService& service);
// After the friends enumeration: the own XUID, then every friend without a
// pending state.
void BuildFriendXuidList(OnlineOperationService& service);
// After the friends' ratings: the rated rows, highest rating first (at most
// kLeaderboardRows); success when there is one.
void FillFriendLeaderboardRows(OnlineOperationService& service);
// Copies the platform row at `row` (its columns checked by the caller) into
// `destination`, with the attachment offer the viewer may have.
void ConvertLeaderboardRow(OnlineOperationService& service, LeaderboardRow& destination, uint32_t row);
// Ascending keys; equal keys in no set order.
void SortByKey(SortEntry* entries, uint32_t count);

}  // namespace korvend::services
