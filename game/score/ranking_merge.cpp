/*
 * Merges two rankings, each already sorted best first, into one of 20 entries, and checks that a
 * table's entries are well formed. MergeRankingTables walks both tables with an index each, puts
 * the better of the two current entries into the next output slot and folds a matching pair into
 * one. IsValidRankingTable only reads; the merge does not call it, so the caller has to run it
 * first.
 */
#include "game/score/ranking_merge.h"

#include "game/player/player_records.h"

#include <cstddef>
#include <cstring>

namespace korvend::score {
namespace {

// The identity fields: both names up to their NUL, then title count, the
// five titles, the three zero bytes and both looks (bytes 21..31).
bool SameEntry(const RankingEntry& a, const RankingEntry& b) {
  // player_count (byte 20) and tally (from byte 32) lie outside the compared range, and the caller
  // compares the score. The names use strncmp because bytes behind their NUL may differ.
  constexpr size_t kFrom = offsetof(RankingEntry, title_count);
  constexpr size_t kTo = offsetof(RankingEntry, second_look) + 1;
  return std::strncmp(a.first_name, b.first_name, kRankingNameBytes) == 0 &&
         std::strncmp(a.second_name, b.second_name, kRankingNameBytes) == 0 &&
         std::memcmp(reinterpret_cast<const uint8_t*>(&a) + kFrom, reinterpret_cast<const uint8_t*>(&b) + kFrom,
                     kTo - kFrom) == 0;
}

bool IsAllZero(const void* bytes, size_t size) {
  const auto* p = static_cast<const uint8_t*>(bytes);
  for (size_t i = 0; i < size; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}

bool IsTerminated(const char (&name)[kRankingNameBytes]) { return std::memchr(name, 0, kRankingNameBytes) != nullptr; }

bool IsValidEntry(const RankingEntry& e) {
  // An empty entry has player_count 0, which the checks below would reject, so it is settled
  // first.
  if (e.score == 0) return IsAllZero(&e, sizeof(e));
  if (!IsTerminated(e.first_name) || !IsTerminated(e.second_name)) return false;
  if (e.player_count != 1 && e.player_count != 2) return false;
  if (e.title_count > kRankingTitleSlots) return false;
  for (uint8_t title : e.titles) {
    if (title >= kTitleCount && title != kNoTitle) return false;
  }
  return IsAllZero(e.zero_27, sizeof(e.zero_27)) && e.zero_36 == 0;
}

}  // namespace

int32_t MergeRankingTables(RankingTable& local, const RankingTable& received) {
  // Built apart, because local is still being read while the slots fill.
  RankingTable merged{};
  int i = 0, j = 0;
  int32_t taken = 0, duplicates = 0;
  // With id 0 the local entry goes first on a tie, otherwise the received one. Peers with ids 0
  // and 1 that merge each other's tables thus put two tied entries in the same order.
  const bool local_wins_ties = player::PlayerGetId() == 0;
  for (RankingEntry& out : merged.entries) {
    if (i >= kRankingEntries) {
      out = received.entries[j++];
      ++taken;
      continue;
    }
    if (j >= kRankingEntries) {
      out = local.entries[i++];
      continue;
    }
    const RankingEntry& a = local.entries[i];
    const RankingEntry& b = received.entries[j];
    const uint32_t sa = a.score, sb = b.score;
    if (sa == sb && SameEntry(a, b)) {
      out = a;
      // Counted in both totals, so a shared entry cancels out of the answer. Two empty entries
      // also match here.
      ++i, ++j, ++taken, ++duplicates;
    } else if (sa > sb || (sa == sb && local_wins_ties)) {
      out = a;
      ++i;
    } else {
      out = b;
      ++j, ++taken;
    }
  }
  local = merged;
  return taken - duplicates;
}

bool IsValidRankingTable(const RankingTable& table) {
  for (const RankingEntry& entry : table.entries) {
    if (!IsValidEntry(entry)) return false;
  }
  return true;
}

}  // namespace korvend::score
