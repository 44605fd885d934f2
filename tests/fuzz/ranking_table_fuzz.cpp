// A ranking table as a peer might send it, merged into a local one: only a
// table that passes the received-entry checks is merged, and the merge of
// two valid tables gives a valid table (in unsigned score order when both
// were) and takes at most 20 entries.
//
// Input: 1,600 bytes, the local table then the received one (shorter
// inputs are padded with zeros).

#include "game/player/player_module_flags.h"
#include "game/score/ranking_merge.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <cstdlib>
#include <cstring>

using namespace korvend;

namespace {

bool IsOrdered(const score::RankingTable& table) {
  for (int k = 1; k < score::kRankingEntries; ++k) {
    if (table.entries[k].score.get() > table.entries[k - 1].score.get()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static GuestThreadContext* thread = [] {
    InstallGuestFunctionTable(LoadTitleImage().functions);
    player::InitPlayerModuleHeader();
    return new GuestThreadContext();
  }();
  (void)thread;
  uint8_t bytes[2 * sizeof(score::RankingTable)] = {};
  std::memcpy(bytes, data, size < sizeof(bytes) ? size : sizeof(bytes));
  score::RankingTable local, received;
  std::memcpy(static_cast<void*>(&local), bytes, sizeof(local));
  std::memcpy(static_cast<void*>(&received), bytes + sizeof(local), sizeof(received));
  if (!score::IsValidRankingTable(local) || !score::IsValidRankingTable(received)) return 0;
  const bool ordered = IsOrdered(local) && IsOrdered(received);
  const int32_t taken = score::MergeRankingTables(local, received);
  if (taken < 0 || taken > score::kRankingEntries) std::abort();
  if (!score::IsValidRankingTable(local)) std::abort();
  if (ordered && !IsOrdered(local)) std::abort();
  return 0;
}
