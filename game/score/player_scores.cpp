/*
 * Changes the score records during play: points, chain hits, run resets and a few stored results.
 * All points go through AddPlayerScore, which caps the total and the run score and then awards
 * items for the new total; the kind, scaled and chain scores only work out an amount for it.
 * MarkScoreBoardEntryDone sets run_frozen, which holds the run score still until
 * ResetScoreBoardEventFields clears it, while the total keeps growing.
 */
#include "game/score/player_scores.h"

#include "game/flow/game_state.h"
#include "game/nodes/node_kinds.h"
#include "game/player/player_record_queries.h"
#include "game/player/player_records.h"
#include "game/player/player_steps.h"
#include "game/player/player_vector_queries.h"
#include "game/score/image_constants_score.h"
#include "game/score/score_board_task.h"
#include "game/settings/user_settings_io.h"
#include "game/ui/front_end_mode.h"
#include "game/ui/unlock_items.h"
#include "generated/default/guest_pointer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvend::score {
namespace {

constexpr uint32_t kChainUserBit = 2;
constexpr uint32_t kChainUserBitCount = 50;
constexpr int32_t kAnyUser = -1;

// For example, 9999990 plus 50 gives 9999999.
uint32_t CappedSum(uint32_t value, uint32_t amount) {
  return static_cast<uint32_t>(std::min<uint64_t>(uint64_t{value} + amount, kScoreCap));
}

// The bonus a chain pays when it reaches `count` hits.
uint32_t ChainBonus(uint32_t count) {
  // The milestones spread out as the chain grows: every 10 hits up to 60, every 20 from 80 to 200,
  // every 50 from 250 to 950. Counts between the bands, such as 70 or 220, pay nothing.
  if (count == kChainLimit) return 100000;
  if (count >= 250 && count <= 950 && count % 50 == 0) return 50000;
  if (count >= 80 && count <= 200 && count % 20 == 0) return 15000;
  if (count >= 10 && count <= 60 && count % 10 == 0) return 5000;
  return 0;
}

// v - threshold truncated toward zero into 64 bits, saturating (NaN: 0).
int64_t SaturatingTruncate(float v) {
  if (std::isnan(v)) return 0;
  // The bound is 2^63, which a float holds exactly. Converting a value at or above it to int64_t
  // is undefined, so it has to be clamped before the cast.
  if (v >= 9.2233720368547758e18f) return std::numeric_limits<int64_t>::max();
  if (v <= -9.2233720368547758e18f) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

}  // namespace

void AddPlayerScore(int32_t player, uint32_t amount) {
  ScoreRecord* r = ChangeableRecord(player);
  if (r == nullptr) return;
  r->total_score = CappedSum(r->total_score, amount);
  if (r->run_frozen == 0) r->run_score = CappedSum(r->run_score, amount);
  ui::AwardScoreItems(r->total_score);
}

void AddScoreForKind(int32_t player, int32_t kind) {
  if (kind < 0) return;
  AddPlayerScore(player, static_cast<uint32_t>(GuestRecord<nodes::NodeKindEntry>(nodes::GetTask7TableEntry(kind))->score.get()));
}

void AddScaledScore(int32_t player) {
  const float s = player::PlayerGetScalarB();
  if (player::PlayerIdMatches(player) == 0u) return;
  const float v = *kScaledScoreFactor * (s + *kScaledScoreBias);
  // The negated comparison also returns for a NaN, which a plain "v <= threshold" test would let
  // through.
  if (!(v > *kScaledScoreThreshold)) return;
  const int64_t n = SaturatingTruncate(v - *kScaledScoreThreshold);
  // An excess of 37.9 truncates to 37 and pays 3 + 1 = 4 points.
  AddPlayerScore(player, static_cast<uint32_t>(n) / 10u + 1u);
}

void UpdateScoreBoardEntry(int32_t player, int32_t feed_gauge) {
  ScoreRecord* r = ChangeableRecord(player);
  if (r == nullptr) return;
  uint32_t count = r->chain_count + 1u;
  // The test is for equality, so the award comes on the 50th hit of a chain and is not repeated on
  // the hits after it.
  if (count == kChainUserBitCount && ui::FrontEndIsInactive() != 0u) settings::AwardUserBit(kChainUserBit, kAnyUser);
  r->chain_timer = *kChainTime;
  // Hit 1000 is held at 999, so ChainBonus below sees 999 again. The timer drops to the floor
  // instead of restarting, the same value ResetScoreBoardTimer uses to end a chain.
  if (count > kChainLimit) {
    count = kChainLimit;
    r->chain_timer = *kChainTimerFloor;
  }
  r->chain_count = count;
  // Between milestones this adds 0, which leaves the scores alone but still runs the item award
  // for the current total.
  AddPlayerScore(player, ChainBonus(count));
  if (feed_gauge == 0 || count < 2u) return;
  if (player::PlayerGetStatusFlag() != 0u) {
    player::PlayerAddTally(*kChainGaugeAmount);
  } else {
    player::AddPlayerGauge(*kChainGaugeAmount);
  }
}

void ResetScoreBoardTimer() {
  const ScoreBoardEntryPtr entry = GetScoreBoardEntry(kCurrentPlayer);
  if (entry && entry->record) entry->record->chain_timer = *kChainTimerFloor;
}

void MarkScoreBoardEntryDone(int32_t player) {
  if (ScoreRecord* r = ChangeableRecord(player)) r->run_frozen = 1;
}

void ResetScoreBoardEventFields(int32_t player) {
  ScoreRecord* r = ChangeableRecord(player);
  if (r == nullptr) return;
  // Only element 0 of each pair is cleared. The total score and the chain count and timer are not
  // touched here.
  r->run_score = 0;
  r->run_tally = 0;
  r->pair_a[0] = 0;
  r->pair_b[0] = 0;
  r->run_frozen = 0;
  r->run_peak_level = flow::GetGameLevelSetting();
}

uint32_t SetRecordExtraValue(int32_t player, int32_t value) {
  if (ScoreRecord* r = ChangeableRecord(player)) r->extra_value = value;
  return 1;
}

void StoreScoreBoardTimeGrade(int32_t player, int32_t grade) {
  if (ScoreRecord* r = ChangeableRecord(player)) r->time_grade = grade;
}

int32_t FindScoreBoardLeader() {
  if (flow::IsGameFlag23() == 0u || flow::CheckRosterGateA() == 0u) return player::PlayerGetId();
  const ScoreBoardEntryPtr a = GetScoreBoardEntry(0);
  const ScoreBoardEntryPtr b = GetScoreBoardEntry(1);
  // A missing entry or record counts as 0, so 0 against 300 still answers player 1.
  const uint32_t run_a = a && a->record ? uint32_t{a->record->run_score} : 0u;
  const uint32_t run_b = b && b->record ? uint32_t{b->record->run_score} : 0u;
  if (run_a == 0u && run_b == 0u) return player::PlayerGetId();
  return run_b > run_a ? 1 : 0;
}

}  // namespace korvend::score
