/*
 * Turns the tallied columns of a stage-result body into its frame timing, its leader and at most
 * one score-board request. The ratio made from the columns is compared with a threshold picked by
 * mode and stage flag. The columns must be filled before PrepareStageResult runs, since it only
 * reads them.
 */
#include "game/figures/activities/stage_result_preparation.h"

#include "game/figures/activities/activity_result_tally.h"
#include "game/figures/activities/image_constants_results.h"
#include "game/figures/activities/keyed_activity_records.h"
#include "game/flow/game_state.h"
#include "game/score/level_requests.h"
#include "game/tasks/frame_timer.h"

#include <algorithm>

namespace korvend::figures {
namespace {

constexpr int32_t kTopLevel = 6;
constexpr int32_t kBothPlayersMode = 2;
constexpr int32_t kNoLeader = -1;
constexpr int32_t kReachedRequest = 1;
constexpr int32_t kMissedAtTopRequest = 2;

uint32_t Word(const ActivityBody& b, int32_t c, ResultColumnWord w) { return b.columns[c][w].get(); }

int32_t LeaderOf(const ActivityBody& b) {
  if (b.mode != kBothPlayersMode) return kNoLeader;
  const uint32_t s0 = Word(b, 0, kColumnScore), s1 = Word(b, 1, kColumnScore);
  // Both comparisons are strict, so equal scores such as 500 and 500 give kNoLeader.
  if (s1 < s0) return 0;
  return s0 < s1 ? 1 : kNoLeader;
}

// Threshold A serves two cases: mode 0 when the stage flag is 0, and the other modes when it is
// not.
float ThresholdOf(int32_t mode) {
  const bool one_player = mode == 0;
  if (flow::GetStageTableFlag(flow::GetStageNumber()) == 0u) {
    return one_player ? kStageResultThresholdA->get() : kStageResultThresholdB->get();
  }
  return one_player ? kStageResultThresholdC->get() : kStageResultThresholdA->get();
}

}  // namespace

void PrepareStageResult(uint32_t body) {
  ActivityBody& b = *GuestRecord<ActivityBody>(body);
  const int32_t level = std::min(flow::GetGameLevelSetting(), kTopLevel);
  const int32_t p = b.player;
  // Mode 2 sums both players' stat A but still divides by one player's reference: 30 + 20 over 100
  // gives 0.5.
  const uint32_t numerator = b.mode == kBothPlayersMode ? Word(b, 0, kColumnStatA) + Word(b, 1, kColumnStatA)
                                                        : Word(b, p, kColumnStatA);
  const uint32_t denominator = Word(b, p, kColumnReference);
  b.delay = tasks::ScaleByFrameFactorToInt(kStageResultDelayTime->get());
  // The lifetime includes the delay, so b.delay must be set first: 30 and 120 frames give 150.
  b.lifetime = tasks::ScaleByFrameFactorToInt(kStageResultDisplayTime->get()) + b.delay;
  b.ending = 0;
  b.leader = LeaderOf(b);
  // A zero total counts as ratio 0 and is never divided by.
  const float ratio = denominator == 0u ? 0.0f : static_cast<float>(numerator) / static_cast<float>(denominator);
  const float threshold = ThresholdOf(b.mode);
  if (ratio >= threshold) score::SetScoreBoardLeadEntries(kReachedRequest, 1);
  if (level == kTopLevel && ratio < threshold) score::SetScoreBoardLeadEntries(kMissedAtTopRequest, 1);
}

}  // namespace korvend::figures
