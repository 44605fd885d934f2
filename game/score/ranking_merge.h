#pragma once
// Merging a peer's two-player ranking table into the local one, and the
// checks a received table passes before it is merged.

#include "game/score/ranking_table.h"

#include <cstdint>

namespace korvend::score {

// The best 20 of both tables over the local one, by unsigned score; an entry
// equal to a local one of the same score counts once. Answers the entries
// taken from the received table minus the duplicates.
int32_t MergeRankingTables(RankingTable& local, const RankingTable& received);

// True when every entry is one the ranking code could have stored: names
// terminated within their bytes, one or two players, at most five titles
// each 0..72 or empty, the zero bytes zero, and an entry of score 0 all
// zero. Entries outside these index tables downstream.
bool IsValidRankingTable(const RankingTable& table);

}  // namespace korvend::score
