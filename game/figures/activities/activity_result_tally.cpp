/*
 * Fills the two columns of a result board's body from the current score and stage-event values;
 * the body's mode decides which columns get the full set. Stat D is the yardstick: it is read
 * first and handed to the column filler, which works out the percentage against it. Nothing is
 * kept between calls, so the columns hold the values of the moment of the call.
 */
#include "game/figures/activities/activity_result_tally.h"

#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/core/float_truncation.h"
#include "game/score/record_accessors.h"
#include "game/stage_events/stage_event_accessors.h"

namespace korvend::figures {
namespace {

constexpr int32_t kBothPlayersMode = 2;

uint32_t StatD(int32_t player) { return static_cast<uint32_t>(score::GetRecordPairARun(player)); }

// Stat A against the reference, times the scale, truncated; 0 without a
// reference.
uint32_t Ratio(uint32_t stat_a, uint32_t reference) {
  if (reference == 0u) return 0u;
  // Both counts become floats before the division, since an integer one would drop the fraction: 2
  // against 3 gives 66.67, cut to 66 and not rounded up.
  const float ratio = static_cast<float>(stat_a) / static_cast<float>(reference) * kTallyRatioScale->get();
  return static_cast<uint32_t>(core::TruncateSaturating<int32_t>(ratio));
}

void FillColumn(be_u32 (&column)[kActivityColumnWords], int32_t c, uint32_t reference) {
  column[kColumnTotal] = static_cast<uint32_t>(score::GetPlayerBlockTens(c));
  column[kColumnScore] = static_cast<uint32_t>(score::GetScoreBoardScoreTens(c));
  column[kColumnStatA] = static_cast<uint32_t>(score::GetScoreBoardStatA(c));
  column[kColumnStatB] = static_cast<uint32_t>(score::GetScoreBoardStatB(c));
  column[kColumnStatC] = static_cast<uint32_t>(score::GetScoreBoardStatC(c));
  column[kColumnTime] = static_cast<uint32_t>(stage_events::GetStageEventWordC());
  column[kColumnReference] = reference;
  // Reads stat A back from the column, so it must come after that word's store.
  column[kColumnRatio] = Ratio(column[kColumnStatA], reference);
}

}  // namespace

void TallyActivityResults(uint32_t body) {
  ActivityBody& b = *GuestRecord<ActivityBody>(body);
  if (b.mode == kBothPlayersMode) {
    // The larger stat D, read again by its index (player 1's when equal).
    const int32_t larger = StatD(0) > StatD(1) ? 0 : 1;
    const uint32_t reference = StatD(larger);
    for (int32_t c = 0; c < 2; ++c) FillColumn(b.columns[c], c, reference);
    return;
  }
  for (int32_t c = 0; c < 2; ++c) {
    if (c == b.player) {
      FillColumn(b.columns[c], c, StatD(c));
    } else {
      // The other seven words of this column are not cleared and keep what the body held.
      b.columns[c][kColumnReference] = StatD(b.player);
    }
  }
}

}  // namespace korvend::figures
