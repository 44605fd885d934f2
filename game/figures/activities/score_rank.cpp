/*
 * Fills in the score rank's part of the body when the activity starts: lifetime, rank class and
 * leader, worked out from the column totals. The mode, player and totals must already be in the
 * body. The lookup runs on a stack copy of the saved ranking block; front-end mode 1 skips it, so
 * the rank class stays -1 and ranked_score is not written.
 */
#include "game/figures/activities/score_rank.h"

#include "game/figures/activities/activity_result_tally.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/score/ranking_table.h"
#include "game/settings/save_image.h"
#include "game/ui/front_end_mode.h"
#include "generated/default/guest_thread.h"

#include <algorithm>

namespace korvend::figures {
namespace {

constexpr int32_t kOverlayFrontEndMode = 1;
constexpr int32_t kComparedMode = 2;
constexpr int32_t kLastRankClass = 3;

// The first place whose score is not above `score`, or -1.
int32_t PlaceOf(const score::RankingTable& table, uint32_t score) {
  for (int32_t k = 0; k < score::kRankingEntries; ++k) {
    // An equal score takes the entry's place: 500 against 900, 500, 300 gives 1. This relies on
    // entries running from high to low.
    if (!(table.entries[k].score.get() > score)) return k;
  }
  return -1;
}

}  // namespace

void ComputeScoreRank(uint32_t body) {
  ActivityBody& b = *GuestRecord<ActivityBody>(body);
  b.lifetime = kScoreRankFrames;
  b.ending = 0;
  b.rank_class = -1;
  const uint32_t s0 = b.columns[0][kColumnTotal].get(), s1 = b.columns[1][kColumnTotal].get();
  if (ui::GetFrontEndMode() != kOverlayFrontEndMode) {
    GuestStackScratch scratch(sizeof(score::RankingBlock));
    settings::CopySaveBlockB(scratch.address());
    const score::RankingBlock& block = *scratch.as<score::RankingBlock>();
    const bool paired = b.mode.get() == 1 || b.mode.get() == kComparedMode;
    const uint32_t score = paired ? s0 + s1 : b.columns[b.player.get()][kColumnTotal].get();
    b.ranked_score = static_cast<int32_t>(score);
    const int32_t place = PlaceOf(paired ? block.two_player : block.one_player, score);
    // Places 0, 1 and 2 are kept as they are; 3 and beyond share class 3.
    if (place >= 0) b.rank_class = std::min(place, kLastRankClass);
  }
  b.leader = -1;
  // Equal totals leave the leader at -1.
  if (b.mode.get() == kComparedMode && s0 != s1) b.leader = s1 < s0 ? 0 : 1;
}

}  // namespace korvend::figures
