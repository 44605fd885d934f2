#pragma once
// Title-image data of the result boards: the tally ratio's scale and the
// graders' limit rows (row = 2 x key group + column, six limits a row).

#include "generated/default/be.h"
#include "generated/default/guest_global.h"

#include <array>

namespace korvend::figures {

inline constexpr int32_t kGradeLimitCount = 6;
using TallyLimitRow = std::array<be_u32, kGradeLimitCount>;
using TimeLimitRow = std::array<be_i32, kGradeLimitCount>;

extern ImageConstant<be_f32> kTallyRatioScale;
// Tallies at or above limit i get grade i.
extern ImageConstant<std::array<TallyLimitRow, 6>> kActivityTallyAThresholds;
extern ImageConstant<std::array<TallyLimitRow, 6>> kActivityTallyBThresholds;
// Times in seconds, scaled to frames: times below limit i get grade i; rows 4, 5 serve
// key 5 while the stage event's word B is 0, rows 6, 7 while it is not.
extern ImageConstant<std::array<TimeLimitRow, 8>> kActivityTimeLimits;

// The stage-result board: its delay and display time (seconds) and the
// ratio thresholds (A one player on a plain stage and two on a flagged
// one, B two players on a plain stage, C one player on a flagged one).
extern ImageConstant<be_f32> kStageResultDelayTime;
extern ImageConstant<be_f32> kStageResultDisplayTime;
extern ImageConstant<be_f32> kStageResultThresholdA;
extern ImageConstant<be_f32> kStageResultThresholdB;
extern ImageConstant<be_f32> kStageResultThresholdC;

}  // namespace korvend::figures
