#include "game/figures/activities/image_constants_results.h"

namespace korvend::figures {
namespace {

constexpr TallyLimitRow TallyRow(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e) {
  return {be_u32{a}, be_u32{b}, be_u32{c}, be_u32{d}, be_u32{e}, be_u32{0}};
}
constexpr TimeLimitRow TimeRow(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
  return {be_i32{a}, be_i32{b}, be_i32{c}, be_i32{d}, be_i32{e}, be_i32{0x7FFFFFFF}};
}

}  // namespace

ImageConstant<be_f32> kTallyRatioScale{"kTallyRatioScale", be_f32{100.0f}};

// Column 0 (one player) and column 1 (two) of the panel boards' keys 1 and
// 2 and of the score rank's key 5.
ImageConstant<std::array<TallyLimitRow, 6>> kActivityTallyAThresholds{
    "kActivityTallyAThresholds",
    {TallyRow(200, 150, 100, 60, 30), TallyRow(160, 120, 80, 50, 20), TallyRow(300, 220, 150, 90, 40),
     TallyRow(240, 180, 120, 70, 30), TallyRow(600, 450, 300, 180, 80), TallyRow(480, 360, 240, 140, 60)}};
ImageConstant<std::array<TallyLimitRow, 6>> kActivityTallyBThresholds{
    "kActivityTallyBThresholds",
    {TallyRow(40, 30, 20, 10, 5), TallyRow(32, 24, 16, 8, 4), TallyRow(60, 45, 30, 15, 8),
     TallyRow(48, 36, 24, 12, 6), TallyRow(120, 90, 60, 30, 15), TallyRow(96, 72, 48, 24, 12)}};
// Seconds (the frame factor is the frames a second).
ImageConstant<std::array<TimeLimitRow, 8>> kActivityTimeLimits{
    "kActivityTimeLimits",
    {TimeRow(60, 80, 100, 130, 160), TimeRow(70, 90, 110, 140, 170), TimeRow(90, 120, 150, 180, 210),
     TimeRow(100, 130, 160, 190, 220), TimeRow(300, 360, 420, 480, 600), TimeRow(330, 390, 450, 510, 630),
     TimeRow(360, 420, 480, 540, 660), TimeRow(390, 450, 510, 570, 690)}};

ImageConstant<be_f32> kStageResultDelayTime{"kStageResultDelayTime", be_f32{0.5f}};
ImageConstant<be_f32> kStageResultDisplayTime{"kStageResultDisplayTime", be_f32{4.0f}};
ImageConstant<be_f32> kStageResultThresholdA{"kStageResultThresholdA", be_f32{0.5f}};
ImageConstant<be_f32> kStageResultThresholdB{"kStageResultThresholdB", be_f32{0.4f}};
ImageConstant<be_f32> kStageResultThresholdC{"kStageResultThresholdC", be_f32{0.6f}};

}  // namespace korvend::figures
